// Full house, hidden single and naked single. Each places one digit:
// placed = {cell, digit}, cells = {cell}; houses = {the house} for a full
// house and a hidden single, none for a naked single.
#include "finders.h"

namespace logic {

namespace {

// Boxes first, then rows, then columns: a player scans boxes most easily.
constexpr int house_order[house_count] = {18, 19, 20, 21, 22, 23, 24, 25, 26, 0,  1,  2,  3, 4,
                                          5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17};

digit_mask placed_in(const candidate_grid& g, int house) {
    digit_mask m = 0;
    for (const int c : cells_of(house))
        if (g.value(c)) m |= bit(g.value(c));
    return m;
}

step single(technique kind, int cell, int digit, int house) {
    step s;
    s.kind = kind;
    s.placed.push_back({static_cast<std::uint8_t>(cell), static_cast<std::uint8_t>(digit)});
    s.cells.push_back(cell);
    if (house >= 0) s.houses.push_back(house);
    return s;
}

}  // namespace

found find_full_house(const candidate_grid& g) {
    for (const int h : house_order) {
        int open = -1, count = 0;
        for (const int c : cells_of(h)) {
            if (g.value(c) == 0) {
                open = c;
                ++count;
            }
        }
        if (count != 1) continue;
        // With two equal digits placed in the house two digits are missing,
        // and the cell cannot take both: no step follows.
        const digit_mask missing = static_cast<digit_mask>(all_digits & ~placed_in(g, h));
        if (popcount(missing) != 1 || !(g.candidates(open) & missing)) continue;
        return single(technique::full_house, open, __builtin_ctz(missing) + 1, h);
    }
    return std::nullopt;
}

found find_hidden_single(const candidate_grid& g) {
    for (const int h : house_order) {
        const auto& cells = cells_of(h);
        digit_mask once = 0, twice = 0;
        for (const int c : cells) {
            twice |= once & g.candidates(c);
            once |= g.candidates(c);
        }
        const digit_mask lone = static_cast<digit_mask>(once & ~twice & ~placed_in(g, h));
        if (!lone) continue;
        const int digit = __builtin_ctz(lone) + 1;
        for (const int c : cells)
            if (g.has(c, digit)) return single(technique::hidden_single, c, digit, h);
    }
    return std::nullopt;
}

found find_naked_single(const candidate_grid& g) {
    for (int c = 0; c < cell_count; ++c) {
        const digit_mask m = g.candidates(c);
        if (g.value(c) == 0 && popcount(m) == 1) return single(technique::naked_single, c, __builtin_ctz(m) + 1, -1);
    }
    return std::nullopt;
}

std::string describe_single(const step& s) {
    if (s.placed.empty() || s.cells.empty()) return name_only(s.kind);
    const std::string cell = cell_name(s.cells.front());
    const int digit = s.placed.front().digit;
    switch (s.kind) {
        case technique::full_house:
            if (s.houses.empty()) break;
            return format(tr("%1$s is the last open cell of %2$s, so it takes %3$d."), cell,
                          house_name(s.houses.front()), digit);
        case technique::hidden_single:
            if (s.houses.empty()) break;
            return format(tr("In %1$s, %2$d fits only in %3$s."), house_name(s.houses.front()), digit, cell);
        default:
            break;
    }
    return format(tr("%1$s has only one candidate left: %2$d."), cell, digit);
}

}  // namespace logic
