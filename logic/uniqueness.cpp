// Uniqueness techniques: Unique Rectangle types 1-4 and BUG+1. Each rests on
// the puzzle having exactly one solution: a pattern whose digits could be
// swapped to give a second solution (a "deadly pattern") cannot be the
// solution.
//
// Step fields:
//   Unique Rectangle  cells {floor cells (only the pair), roof cells (with
//                     other digits)}; type 3 appends the subset's cells.
//     type 1  digits {a, b}
//     type 2  digits {a, b, extra digit}
//     type 3  digits {a, b, the subset's digits}, houses {the subset's house}
//     type 4  digits {digit locked in the roof, digit removed}, houses {the
//             house where it is locked}
//   BUG+1     placed, cells {the cell with three candidates}, digits {its digit}
#include "finders.h"

#include <algorithm>

namespace logic {

namespace {

struct rectangle {
    std::array<int, 4> floor_and_roof{};  // floor cells first
    int floor = 0;                         // how many cells hold only the pair
    digit_mask pair = 0;
};

void add_removals(const candidate_grid& g, int cell, digit_mask digits, std::vector<candidate>& out) {
    for (unsigned rest = g.candidates(cell) & digits; rest != 0; rest &= rest - 1)
        out.push_back({static_cast<std::uint8_t>(cell), static_cast<std::uint8_t>(lowest_digit(rest))});
}

step rectangle_step(technique kind, const rectangle& r) {
    step s;
    s.kind = kind;
    s.cells.assign(r.floor_and_roof.begin(), r.floor_and_roof.end());
    s.digits = digits_of(r.pair);
    return s;
}

found type_1(const candidate_grid& g, const rectangle& r) {
    if (r.floor != 3) return std::nullopt;
    step s = rectangle_step(technique::unique_rectangle_1, r);
    add_removals(g, r.floor_and_roof[3], r.pair, s.removed);
    return s;
}

found type_2(const candidate_grid& g, const rectangle& r) {
    const int roof_a = r.floor_and_roof[2], roof_b = r.floor_and_roof[3];
    const digit_mask m = g.candidates(roof_a);
    if (r.floor != 2 || m != g.candidates(roof_b) || popcount(m) != 3) return std::nullopt;
    const int extra = lowest_digit(m & ~r.pair);
    step s = rectangle_step(technique::unique_rectangle_2, r);
    s.digits.push_back(extra);
    for (int c : (peer_set(roof_a) & peer_set(roof_b) & g.cells_with(extra)).cells())
        s.removed.push_back({static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(extra)});
    if (s.removed.empty()) return std::nullopt;
    return s;
}

// The houses both roof cells lie in.
int shared_houses(int roof_a, int roof_b, std::array<int, 2>& out) {
    int n = 0;
    for (int h : houses_of(roof_a))
        for (int k : houses_of(roof_b))
            if (h == k) out[n++] = h;
    return n;
}

found type_3(const candidate_grid& g, const rectangle& r) {
    const int roof_a = r.floor_and_roof[2], roof_b = r.floor_and_roof[3];
    if (r.floor != 2 || !sees(roof_a, roof_b)) return std::nullopt;
    // At least one roof cell holds one of the extra digits, so the two act
    // as one cell with those candidates in a naked subset.
    const digit_mask extras = static_cast<digit_mask>((g.candidates(roof_a) | g.candidates(roof_b)) & ~r.pair);
    std::array<int, 2> houses{};
    const int house_count_here = shared_houses(roof_a, roof_b, houses);
    for (int hi = 0; hi < house_count_here; ++hi) {
        const int h = houses[hi];
        std::array<int, 9> others{};
        int n = 0;
        for (int c : cells_of(h))
            if (g.value(c) == 0 && c != roof_a && c != roof_b) others[n++] = c;
        // Subsets of 1..3 other cells, as bit masks over others.
        for (unsigned pick = 1; pick < (1u << n); ++pick) {
            const int size = popcount(pick);
            if (size > 3) continue;
            digit_mask u = extras;
            for (int k = 0; k < n; ++k)
                if (pick & (1u << k)) u |= g.candidates(others[k]);
            if (popcount(u) != size + 1) continue;
            bool progress = false;
            for (int k = 0; k < n; ++k)
                progress = progress || (!(pick & (1u << k)) && (g.candidates(others[k]) & u));
            if (!progress) continue;
            step s = rectangle_step(technique::unique_rectangle_3, r);
            for (int k = 0; k < n; ++k) {
                if (pick & (1u << k))
                    s.cells.push_back(others[k]);
                else
                    add_removals(g, others[k], u, s.removed);
            }
            for (int d : digits_of(u)) s.digits.push_back(d);
            s.houses = {h};
            return s;
        }
    }
    return std::nullopt;
}

found type_4(const candidate_grid& g, const rectangle& r, const std::array<digit_mask, house_count>& placed) {
    const int roof_a = r.floor_and_roof[2], roof_b = r.floor_and_roof[3];
    if (r.floor != 2 || !sees(roof_a, roof_b)) return std::nullopt;
    std::array<int, 2> houses{};
    const int n = shared_houses(roof_a, roof_b, houses);
    for (int hi = 0; hi < n; ++hi) {
        const int h = houses[hi];
        for (unsigned rest = r.pair; rest != 0; rest &= rest - 1) {
            const int locked = lowest_digit(rest);
            if (placed[h] & bit(locked)) continue;
            const int other = lowest_digit(r.pair & ~bit(locked));
            cell_set places;
            for (int c : cells_of(h))
                if (g.has(c, locked)) places.insert(c);
            if (places.size() != 2 || !places.contains(roof_a) || !places.contains(roof_b)) continue;
            step s;
            s.kind = technique::unique_rectangle_4;
            s.cells.assign(r.floor_and_roof.begin(), r.floor_and_roof.end());
            s.digits = {locked, other};
            s.houses = {h};
            add_removals(g, roof_a, bit(other), s.removed);
            add_removals(g, roof_b, bit(other), s.removed);
            return s;
        }
    }
    return std::nullopt;
}

}  // namespace

found find_unique_rectangle(const candidate_grid& g, int type) {
    if (type < 1 || type > 4) return std::nullopt;
    const std::array<digit_mask, house_count> placed = placed_digits(g);
    for (int r1 = 0; r1 < 9; ++r1) {
        for (int r2 = r1 + 1; r2 < 9; ++r2) {
            const bool same_band = r1 / 3 == r2 / 3;
            std::array<digit_mask, 9> both{};
            for (int c = 0; c < 9; ++c) both[c] = g.candidates(r1 * 9 + c) & g.candidates(r2 * 9 + c);
            for (int c1 = 0; c1 < 9; ++c1) {
                if (popcount(both[c1]) < 2) continue;
                for (int c2 = c1 + 1; c2 < 9; ++c2) {
                    // Exactly two boxes: otherwise swapping the digits would
                    // break a box, and the pattern is not deadly.
                    if (same_band == (c1 / 3 == c2 / 3)) continue;
                    // A floor cell holds only the pair, so the four cells
                    // share exactly those two digits.
                    rectangle r;
                    r.pair = both[c1] & both[c2];
                    if (popcount(r.pair) != 2) continue;
                    int roof = 0;
                    for (int c : {r1 * 9 + c1, r1 * 9 + c2, r2 * 9 + c1, r2 * 9 + c2}) {
                        if (g.candidates(c) == r.pair)
                            r.floor_and_roof[r.floor++] = c;
                        else
                            r.floor_and_roof[3 - roof++] = c;
                    }
                    if (r.floor == 4 || r.floor < 2) continue;
                    // The roof was filled from the back; keep it in grid order.
                    if (r.floor == 2) std::swap(r.floor_and_roof[2], r.floor_and_roof[3]);
                    found s;
                    switch (type) {
                        case 1: s = type_1(g, r); break;
                        case 2: s = type_2(g, r); break;
                        case 3: s = type_3(g, r); break;
                        default: s = type_4(g, r, placed); break;
                    }
                    if (s && !s->removed.empty()) return s;
                }
            }
        }
    }
    return std::nullopt;
}

// ---------------------------------------------------------------- BUG+1

found find_bug_plus_1(const candidate_grid& g) {
    int odd = -1;
    for (int c = 0; c < cell_count; ++c) {
        if (g.value(c) != 0) continue;
        const int n = popcount(g.candidates(c));
        if (n == 2) continue;
        if (n != 3 || odd >= 0) return std::nullopt;
        odd = c;
    }
    if (odd < 0) return std::nullopt;
    const std::array<digit_mask, house_count> placed = placed_digits(g);
    for (unsigned rest = g.candidates(odd); rest != 0; rest &= rest - 1) {
        const int d = lowest_digit(rest);
        // Without d in the odd cell every digit would fill each house in
        // exactly two places or none: a pattern with no solution or with
        // two, never exactly one.
        bool deadly = true;
        for (int h = 0; h < house_count && deadly; ++h) {
            for (int e = 1; e <= 9 && deadly; ++e) {
                int n = popcount(g.places(h, e));
                if (e == d && house_set(h).contains(odd)) --n;
                deadly = n == 0 || (n == 2 && !(placed[h] & bit(e)));
            }
        }
        if (!deadly) continue;
        step s;
        s.kind = technique::bug_plus_1;
        s.placed = {{static_cast<std::uint8_t>(odd), static_cast<std::uint8_t>(d)}};
        s.cells = {odd};
        s.digits = {d};
        return s;
    }
    return std::nullopt;
}

// ---------------------------------------------------------------- sentences

std::string describe_uniqueness(const step& s) {
    const std::string name = tr(info(s.kind).name);
    if (s.kind == technique::bug_plus_1) {
        if (s.cells.size() != 1 || s.digits.size() != 1) return name_only(s.kind);
        return format(
            tr("%1$s: every open cell but %2$s holds two candidates, and %3$d appears three times in its row, "
               "column and box; unless %2$s is %3$d the puzzle would have two solutions or none, so %2$s is "
               "%3$d."),
            name, cell_name(s.cells[0]), s.digits[0]);
    }
    if (s.cells.size() < 4 || s.digits.size() < 2) return name_only(s.kind);
    std::vector<int> corners(s.cells.begin(), s.cells.begin() + 4);
    std::sort(corners.begin(), corners.end());
    const int a = std::min(s.digits[0], s.digits[1]), b = std::max(s.digits[0], s.digits[1]);
    const auto lead = [&](const std::string& rest) {
        return format(tr("%1$s: to avoid a deadly %2$d/%3$d rectangle on %4$s, %5$s"), name, a, b, cell_list(corners),
                      rest);
    };
    const std::string roof = format(tr("%1$s or %2$s"), cell_name(s.cells[2]), cell_name(s.cells[3]));
    switch (s.kind) {
        case technique::unique_rectangle_1:
            return lead(format(tr("%1$s cannot be %2$d or %3$d."), cell_name(s.cells[3]), a, b));
        case technique::unique_rectangle_2: {
            if (s.digits.size() != 3) break;
            std::vector<int> cells;
            for (const candidate& r : s.removed) cells.push_back(r.cell);
            return lead(format(trn("%1$s must be %2$d, so %3$s, which sees both, cannot be %2$d.",
                                   "%1$s must be %2$d, so %3$s, which see both, cannot be %2$d.", cells.size()),
                               roof, s.digits[2], cell_list(cells)));
        }
        case technique::unique_rectangle_3: {
            if (s.houses.size() != 1 || s.cells.size() < 5) break;
            const std::vector<int> subset(s.cells.begin() + 4, s.cells.end());
            const std::vector<int> digits(s.digits.begin() + 2, s.digits.end());
            return lead(format(tr("%1$s must hold one of its other digits, so with %2$s they lock %3$s in %4$s: "
                                  "remove %5$s."),
                               roof, cell_list(subset), digit_list(digits), house_name(s.houses[0]),
                               removal_list(s.removed)));
        }
        case technique::unique_rectangle_4:
            if (s.houses.size() != 1) break;
            return format(tr("%1$s: %2$d in %3$s must go in %4$s, so to avoid a deadly %5$d/%6$d rectangle on %7$s, "
                             "neither can be %8$d."),
                          name, s.digits[0], house_name(s.houses[0]), roof, a, b, cell_list(corners), s.digits[1]);
        default:
            break;
    }
    return name_only(s.kind);
}

}  // namespace logic
