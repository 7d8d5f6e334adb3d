// Basic, finned and sashimi fish: X-Wing, Swordfish, Jellyfish.
//
// A fish of size n on digit d takes n base lines (all rows or all columns)
// whose places for d lie in n cover lines of the other direction. Each base
// line holds d once and no two share a cover line, so the base lines fill
// every cover line with d: the cover lines hold d nowhere else.
//
// Step fields: digits = {d}, houses = base lines ascending, cover_houses =
// cover lines ascending, cells = the base lines' places of d (body cells
// ascending, then, for finned and sashimi fish, the fin cells ascending),
// removed = d in the struck cells, ascending. A reader tells fins from body
// cells by the cover lines: a fin lies in none of them.
#include "finders.h"

#include <algorithm>

namespace logic {

namespace {

// For one digit, its places per line as 9-bit masks: by[0][r] holds the
// columns of row r, by[1][c] the rows of column c. A line where the digit is
// already placed has none: candidates a player left there are stale, and
// such a line must never serve as a base line.
struct digit_lines {
    std::uint16_t by[2][9] = {};
};

// The lines of every digit, found in one pass over the grid.
struct grid_lines {
    digit_lines of[10];

    explicit grid_lines(const candidate_grid& g) {
        unsigned placed[10][2] = {};
        for (int c = 0; c < cell_count; ++c) {
            if (const int v = g.value(c)) {
                placed[v][0] |= 1u << row_of(c);
                placed[v][1] |= 1u << column_of(c);
            }
            for (unsigned m = g.candidates(c); m != 0; m &= m - 1) {
                const int d = __builtin_ctz(m) + 1;
                of[d].by[0][row_of(c)] |= static_cast<std::uint16_t>(1u << column_of(c));
                of[d].by[1][column_of(c)] |= static_cast<std::uint16_t>(1u << row_of(c));
            }
        }
        for (int d = 1; d <= 9; ++d)
            for (int o = 0; o < 2; ++o)
                for (int line = 0; line < 9; ++line)
                    if (placed[d][o] >> line & 1u) of[d].by[o][line] = 0;
    }
};

// Bits set in a 9-bit mask, by table: the finned search counts bits in its
// innermost loop, and the compiler's generic popcount is a library call.
struct bit_counts {
    std::uint8_t n[512] = {};
    constexpr bit_counts() {
        for (int i = 1; i < 512; ++i) n[i] = static_cast<std::uint8_t>(n[i >> 1] + (i & 1));
    }
};
constexpr bit_counts counts;
int count9(unsigned mask) { return counts.n[mask & 511u]; }

// Orientation 0 takes rows as base lines, 1 columns.
int cell_at(int orientation, int line, int position) {
    return orientation == 0 ? line * 9 + position : position * 9 + line;
}
int base_house(int orientation, int line) { return orientation == 0 ? row_house(line) : column_house(line); }
int cover_house(int orientation, int position) {
    return orientation == 0 ? column_house(position) : row_house(position);
}

// Calls visit(chosen) with each size-subset of the lines in pool, in
// lexicographic order, until visit returns true; returns whether it did.
// A subset is skipped, with every subset grown from it, as soon as the union
// of its lines' masks fails fits (which must stay false for any larger
// union).
template <typename Fits, typename Visit>
bool for_each_combination(const std::uint16_t* m, const int* pool, int count, int size, Fits&& fits, Visit&& visit,
                          int* chosen, int depth = 0, int from = 0, std::uint16_t joined = 0) {
    if (depth == size) return visit(static_cast<const int*>(chosen));
    for (int i = from; i <= count - (size - depth); ++i) {
        const std::uint16_t next = static_cast<std::uint16_t>(joined | m[pool[i]]);
        if (!fits(next)) continue;
        chosen[depth] = pool[i];
        if (for_each_combination(m, pool, count, size, fits, visit, chosen, depth + 1, i + 1, next)) return true;
    }
    return false;
}

technique basic_kind(int size) {
    return size == 2 ? technique::x_wing : size == 3 ? technique::swordfish : technique::jellyfish;
}

technique finned_kind(int size, bool sashimi) {
    if (size == 2) return sashimi ? technique::sashimi_x_wing : technique::finned_x_wing;
    if (size == 3) return sashimi ? technique::sashimi_swordfish : technique::finned_swordfish;
    return sashimi ? technique::sashimi_jellyfish : technique::finned_jellyfish;
}

candidate candidate_of(int cell, int digit) {
    return {static_cast<std::uint8_t>(cell), static_cast<std::uint8_t>(digit)};
}

// The step fields every fish shares, without the removals.
step fish_step(technique kind, int digit, int orientation, const digit_lines& lines, const int* base, int size,
               std::uint16_t cover) {
    step s;
    s.kind = kind;
    s.digits = {digit};
    const std::uint16_t* m = lines.by[orientation];
    std::vector<int> fins;
    for (int k = 0; k < size; ++k) {
        s.houses.push_back(base_house(orientation, base[k]));
        for (int p = 0; p < 9; ++p) {
            if (!(m[base[k]] >> p & 1u)) continue;
            (cover >> p & 1u ? s.cells : fins).push_back(cell_at(orientation, base[k], p));
        }
    }
    for (int p = 0; p < 9; ++p)
        if (cover >> p & 1u) s.cover_houses.push_back(cover_house(orientation, p));
    std::sort(s.houses.begin(), s.houses.end());
    std::sort(s.cells.begin(), s.cells.end());
    std::sort(fins.begin(), fins.end());
    s.cells.insert(s.cells.end(), fins.begin(), fins.end());
    return s;
}

void sort_removals(std::vector<candidate>& removed) {
    std::sort(removed.begin(), removed.end(),
              [](const candidate& a, const candidate& b) { return a.cell < b.cell; });
}

// Whether base lines and cover make a finned (or, when sashimi, a sashimi)
// fish whose fins lie in the box at band and box_positions, and which
// strikes something.
bool finned_fish_fits(const std::uint16_t* m, const int* base, int size, int band, std::uint16_t box_positions,
                      std::uint16_t cover, bool sashimi, unsigned in_base) {
    bool has_fin = false;
    bool thin = false;  // a base line with a single body cell
    for (int k = 0; k < size; ++k) {
        const int body = count9(m[base[k]] & cover);
        if (body == 0) return false;
        thin = thin || body == 1;
        has_fin = has_fin || (m[base[k]] & ~cover);
    }
    if (!has_fin || thin != sashimi) return false;
    for (int line = band * 3; line < band * 3 + 3; ++line)
        if (!(in_base >> line & 1u) && (m[line] & cover & box_positions)) return true;
    return false;
}

// Strikes the digit from the cover lines' cells in the fins' box, outside
// the base lines.
void strike_in_box(step& s, int digit, int orientation, const std::uint16_t* m, int band,
                   std::uint16_t box_positions, std::uint16_t cover, unsigned in_base) {
    for (int line = band * 3; line < band * 3 + 3; ++line) {
        if (in_base >> line & 1u) continue;
        for (int p = 0; p < 9; ++p)
            if (m[line] & cover & box_positions & (1u << p))
                s.removed.push_back(candidate_of(cell_at(orientation, line, p), digit));
    }
    sort_removals(s.removed);
}

// For each digit and orientation, calls visit(digit, orientation, lines,
// base) with each choice of size base lines that have two to most places
// for the digit and whose joined places pass fits (as in
// for_each_combination); returns the first step visit returns.
template <typename Fits, typename Visit>
found search_base_lines(const candidate_grid& g, int size, int most, Fits&& fits, Visit&& visit) {
    const grid_lines all(g);
    for (int digit = 1; digit <= 9; ++digit) {
        const digit_lines& lines = all.of[digit];
        for (int orientation = 0; orientation < 2; ++orientation) {
            const std::uint16_t* m = lines.by[orientation];
            int pool[9];
            int count = 0;
            for (int line = 0; line < 9; ++line) {
                const int n = count9(m[line]);
                if (n >= 2 && n <= most) pool[count++] = line;
            }
            found result;
            int chosen[4];
            for_each_combination(m, pool, count, size, fits, [&](const int* base) {
                result = visit(digit, orientation, lines, base);
                return result.has_value();
            }, chosen);
            if (result) return result;
        }
    }
    return std::nullopt;
}

}  // namespace

found find_basic_fish(const candidate_grid& g, int size) {
    auto fits = [size](std::uint16_t joined) { return count9(joined) <= size; };
    return search_base_lines(g, size, size, fits, [&](int digit, int orientation, const digit_lines& lines,
                                                      const int* base) -> found {
        const std::uint16_t* m = lines.by[orientation];
        std::uint16_t cover = 0;
        unsigned in_base = 0;
        for (int k = 0; k < size; ++k) {
            cover |= m[base[k]];
            in_base |= 1u << base[k];
        }
        if (count9(cover) != size) return std::nullopt;
        bool strikes = false;
        for (int line = 0; line < 9 && !strikes; ++line)
            strikes = !(in_base >> line & 1u) && (m[line] & cover);
        if (!strikes) return std::nullopt;
        step s = fish_step(basic_kind(size), digit, orientation, lines, base, size, cover);
        for (int line = 0; line < 9; ++line) {
            if (in_base >> line & 1u) continue;
            for (int p = 0; p < 9; ++p)
                if (m[line] & cover & (1u << p)) s.removed.push_back(candidate_of(cell_at(orientation, line, p), digit));
        }
        sort_removals(s.removed);
        return s;
    });
}

// The fins all lie in one box. Unless a fin holds the digit the body is a
// basic fish; if a fin does, every cell seeing all fins loses the digit. So
// only cover-line cells inside the fins' box (and outside the base lines)
// lose it. A sashimi fish has a base line with a single body cell: without
// its fins it would be no fish at all.
found find_finned_fish(const candidate_grid& g, int size, bool sashimi) {
    const technique kind = finned_kind(size, sashimi);
    // Outside the fins' box every place needs one of the size cover lines.
    auto fits = [size](std::uint16_t joined) {
        return count9(joined & ~0x007u) <= size || count9(joined & ~0x038u) <= size ||
               count9(joined & ~0x1c0u) <= size;
    };
    return search_base_lines(g, size, size + 3, fits, [&](int digit, int orientation, const digit_lines& lines,
                                                          const int* base) -> found {
        const std::uint16_t* m = lines.by[orientation];
        unsigned in_base = 0;
        for (int k = 0; k < size; ++k) in_base |= 1u << base[k];
        for (int band = 0; band < 3; ++band) {
            if (!(in_base >> (band * 3) & 7u)) continue;
            std::uint16_t outside = 0;  // places of base lines beyond the band
            std::uint16_t inside = 0;
            for (int k = 0; k < size; ++k) (base[k] / 3 == band ? inside : outside) |= m[base[k]];
            for (int stack = 0; stack < 3; ++stack) {
                const std::uint16_t box_positions = static_cast<std::uint16_t>(7u << (stack * 3));
                // Fins lie only in the box: every place outside it needs a cover line.
                const std::uint16_t required = outside | (inside & ~box_positions);
                const int missing = size - count9(required);
                if (missing < 0) continue;
                const std::uint16_t optional = inside & box_positions & ~required;
                // Every subset of optional with missing positions completes a cover.
                for (unsigned extra = optional;; extra = (extra - 1) & optional) {
                    if (count9(extra) == missing) {
                        const std::uint16_t cover = static_cast<std::uint16_t>(required | extra);
                        if (finned_fish_fits(m, base, size, band, box_positions, cover, sashimi, in_base)) {
                            step s = fish_step(kind, digit, orientation, lines, base, size, cover);
                            strike_in_box(s, digit, orientation, m, band, box_positions, cover, in_base);
                            return s;
                        }
                    }
                    if (extra == 0) break;
                }
            }
        }
        return std::nullopt;
    });
}

namespace {

// "rows 2 and 7", "columns 1, 4 and 9": lines of one kind.
std::string line_names(const std::vector<int>& houses) {
    if (houses.empty()) return "";
    std::vector<std::string> numbers;
    for (int h : houses) numbers.push_back(std::to_string(h % 9 + 1));
    return format(houses[0] < 9 ? tr("rows %s") : tr("columns %s"), and_list(numbers));
}

bool in_house(int cell, int house) {
    const auto& h = houses_of(cell);
    return h[0] == house || h[1] == house || h[2] == house;
}

}  // namespace

// "X-Wing on 4: in rows 2 and 7, 4 fits only in columns 3 and 8, so remove
// 4 from the rest of columns 3 and 8: r5c3 and r9c8."
// "Finned X-Wing on 4: in rows 2 and 7, 4 fits only in columns 3 and 8 and
// the fin r7c5, so remove 4 from r9c6, which lies in those columns and sees
// the fin."
std::string describe_fish(const step& s) {
    const std::string digit = s.digits.empty() ? "?" : std::to_string(s.digits[0]);
    std::vector<int> fins;
    for (int c : s.cells) {
        bool covered = false;
        for (int h : s.cover_houses) covered = covered || in_house(c, h);
        if (!covered) fins.push_back(c);
    }
    std::vector<int> struck;
    for (const candidate& r : s.removed) struck.push_back(r.cell);
    const std::string covers = line_names(s.cover_houses);
    const std::string name = tr(info(s.kind).name);
    if (fins.empty())
        return format(tr("%1$s on %2$s: in %3$s, %2$s fits only in %4$s, so remove %2$s from the rest of %4$s: %5$s."),
                      name, digit, line_names(s.houses), covers, cell_list(struck));
    const std::string fin_names = format(trn("the fin %s", "the fins %s", fins.size()), cell_list(fins));
    const std::string seen_fins = fins.size() == 1   ? tr("the fin")
                                  : fins.size() == 2 ? tr("both fins")
                                                     : tr("every fin");
    const bool in_rows = s.cover_houses.empty() || s.cover_houses[0] < 9;
    const std::string targets = in_rows ? format(trn("%1$s, which lies in those rows and sees %2$s",
                                                     "%1$s, which lie in those rows and see %2$s", struck.size()),
                                                 cell_list(struck), seen_fins)
                                        : format(trn("%1$s, which lies in those columns and sees %2$s",
                                                     "%1$s, which lie in those columns and see %2$s", struck.size()),
                                                 cell_list(struck), seen_fins);
    return format(tr("%1$s on %2$s: in %3$s, %2$s fits only in %4$s and %5$s, so remove %2$s from %6$s."), name, digit,
                  line_names(s.houses), covers, fin_names, targets);
}

}  // namespace logic
