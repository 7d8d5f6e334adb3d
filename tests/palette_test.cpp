// Both palettes' inks against every fill each is drawn on, by the WCAG 2
// contrast ratio; no display needed.
#include "palette.h"
#include "sudoku_ui.h"

#include <gtest/gtest.h>

#include <iomanip>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

std::string Rgb(const wxColour& c) {
    return std::to_string(int(c.Red())) + "," + std::to_string(int(c.Green())) + "," + std::to_string(int(c.Blue()));
}

struct fill {
    std::string name;
    wxColour colour;
};

struct pairing {
    std::string ink_name;
    wxColour ink;
    fill on;
};

// Plain fill k under every tint; the cursor's fills take no tint.
std::vector<fill> Tints(const palette& p, std::size_t k) {
    std::vector<fill> out;
    for (std::uint8_t tint = 0; tint < tint_count; ++tint)
        out.push_back({"count " + std::to_string(k) + " tint " + std::to_string(tint), Tinted(p.fills[k], tint, p)});
    return out;
}

// What the board draws on which fills: digits on solved cells, candidates
// and counts on open ones (0 is a cell left without a candidate), discs
// under single candidates, frames and rings over cells.
std::vector<pairing> InksOnFills(const palette& p) {
    const fill cursor{"cursor", p.fills[cursor_fill]};
    const fill solved_cursor{"solved cursor", p.fills[solved_cursor_fill]};
    const std::vector<fill> discs = {{"digit disc", p.digit_disc}, {"placed disc", p.placed_disc}};
    std::vector<fill> solved = Tints(p, 1);
    std::vector<fill> open = {cursor};
    for (std::size_t k : {0, 2, 3, 4, 5, 6, 7, 8, 9})
        for (const fill& f : Tints(p, k)) open.push_back(f);
    std::vector<fill> every = open;
    every.insert(every.end(), solved.begin(), solved.end());
    every.push_back(solved_cursor);

    std::vector<pairing> out;
    auto add = [&out](const std::string& name, const wxColour& ink, const std::vector<fill>& fills) {
        for (const fill& f : fills) out.push_back({name, ink, f});
    };
    add("given", p.given, solved);
    add("digit", p.digit, solved);
    add("cursor digit", p.cursor_digit, {cursor, solved_cursor});
    for (const fill& f : open) out.push_back({"candidate", InkOn(f.colour), f});
    add("candidate on disc", p.disc_text, discs);
    if (p.shows_count) {
        add("count", p.count, open);
        add("count", p.count, discs);
    }
    add("ring", p.ring, solved);
    add("ring", p.ring, {cursor, solved_cursor});
    add("conflict", p.conflict, every);
    add("hint frame", p.hint_frame, every);
    return out;
}

}  // namespace

TEST(HighContrastPalette, EveryInkReadsAtLeastFourAndAHalfToOneOnEveryFillItIsDrawnOn) {
    const std::vector<pairing> pairs = InksOnFills(HighContrastPalette());
    ASSERT_GT(pairs.size(), 100u);
    for (const pairing& p : pairs)
        EXPECT_GE(ContrastRatio(p.ink, p.on.colour), 4.5)
            << p.ink_name << " " << Rgb(p.ink) << " on " << p.on.name << " " << Rgb(p.on.colour);
}

// The standard palette stays as it always was; its weakest pairs are
// recorded here, not held to the high-contrast bar.
TEST(StandardPalette, KeepsItsColoursAndItsRecordedContrast) {
    const palette& p = StandardPalette();
    for (std::size_t k = 0; k < plain_fill_count; ++k) EXPECT_EQ(Rgb(colors[k]), Rgb(p.fills[k])) << "fill " << k;
    EXPECT_FALSE(p.shows_count);

    std::map<std::string, pairing> weakest;
    for (const pairing& pair : InksOnFills(p)) {
        auto [at, fresh] = weakest.emplace(pair.ink_name, pair);
        if (!fresh && ContrastRatio(pair.ink, pair.on.colour) < ContrastRatio(at->second.ink, at->second.on.colour))
            at->second = pair;
    }
    const std::map<std::string, double> recorded = {
        {"given", 2.102}, {"digit", 2.102}, {"cursor digit", 1.403}, {"candidate", 4.613},
        {"candidate on disc", 6.815}, {"ring", 1.108}, {"conflict", 1.030}, {"hint frame", 1.013},
    };
    std::cout << "standard palette, weakest pair of each ink:\n";
    for (const auto& [name, pair] : weakest) {
        const double ratio = ContrastRatio(pair.ink, pair.on.colour);
        std::cout << "  " << std::left << std::setw(18) << name << std::fixed << std::setprecision(2) << ratio
                  << ":1  " << Rgb(pair.ink) << " on " << pair.on.name << " " << Rgb(pair.on.colour) << "\n";
        ASSERT_EQ(1u, recorded.count(name)) << name;
        EXPECT_NEAR(recorded.at(name), ratio, 0.001) << name;
    }
}

TEST(Palettes, KeepTheirCountShadesInOrderAndEveryFillDistinct) {
    for (const palette* p : {&StandardPalette(), &HighContrastPalette()}) {
        SCOPED_TRACE(p == &StandardPalette() ? "standard" : "high contrast");
        for (std::size_t k = 2; k <= 9; ++k)
            EXPECT_LT(Luminance(p->fills[k]), Luminance(p->fills[k - 1])) << "count " << k << " is no darker";
        std::set<std::string> seen;
        for (std::size_t k = 0; k < cursor_fill; ++k)
            for (const fill& f : Tints(*p, k)) EXPECT_TRUE(seen.insert(Rgb(f.colour)).second) << f.name;
        for (std::size_t k : {cursor_fill, solved_cursor_fill})
            EXPECT_TRUE(seen.insert(Rgb(p->fills[k])).second) << "cursor fill " << k;
    }
}
