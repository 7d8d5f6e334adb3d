// Almost locked sets: ALS-XZ and ALS-XY-Wing.
//
// An almost locked set (ALS) is N open cells of one house holding N + 1
// candidates between them: take one digit away and the rest are locked in.
// A digit x is a restricted common of two disjoint sets when every cell of
// one holding x sees every cell of the other holding x: x then goes in at
// most one of them, and the other holds all its remaining digits.
//
// Step fields:
//   ALS-XZ       cells: A's cells then B's, each ascending; houses {house of
//                A, house of B}; set_sizes {N of A, N of B}: the reader
//                takes the first N of A cells as A; digits {x, z}
//   ALS-XY-Wing  cells: A's, B's, then the pivot C's; houses {A, B, C};
//                set_sizes {N of A, N of B, N of C}; digits {x, y, z}
//                with x the restricted common of A and C, y of B and C
#include "finders.h"

#include <algorithm>
#include <vector>

namespace logic {

namespace {

struct almost_locked_set {
    cell_set cells;
    digit_mask digits = 0;
    int house = 0;
    int size = 0;
    std::array<cell_set, 9> holding;  // per digit: its cells holding it
    std::array<cell_set, 9> seeing;   // per digit: cells that see all of those
};

// Every ALS of the grid, smallest first, each cell set once even when it
// lies in two houses (a line and a box).
std::vector<almost_locked_set> almost_locked_sets(const candidate_grid& g) {
    std::array<std::vector<almost_locked_set>, 9> by_size;
    for (int h = 0; h < house_count; ++h) {
        std::array<int, 9> open{};
        int count = 0;
        for (int c : cells_of(h))
            if (g.value(c) == 0 && g.candidates(c) != 0) open[count++] = c;
        std::array<digit_mask, 512> unions{};
        for (unsigned subset = 1; subset < (1u << count); ++subset) {
            const int lowest = __builtin_ctz(subset);
            unions[subset] = static_cast<digit_mask>(unions[subset & (subset - 1)] | g.candidates(open[lowest]));
            const int size = popcount(subset);
            if (popcount(unions[subset]) != size + 1) continue;
            almost_locked_set a;
            for (unsigned rest = subset; rest; rest &= rest - 1) a.cells.insert(open[__builtin_ctz(rest)]);
            bool elsewhere = false;
            for (int other : houses_of(open[lowest]))
                elsewhere = elsewhere || (other < h && (a.cells - house_set(other)).empty());
            if (elsewhere) continue;
            a.digits = unions[subset];
            a.house = h;
            a.size = size;
            digit_mask started = 0;
            for (unsigned rest = subset; rest; rest &= rest - 1) {
                const int c = open[__builtin_ctz(rest)];
                for (digit_mask m = g.candidates(c); m; m &= m - 1) {
                    const int d = __builtin_ctz(m);
                    a.holding[d].insert(c);
                    a.seeing[d] = (started >> d & 1u) ? a.seeing[d] & peer_set(c) : peer_set(c);
                    started |= static_cast<digit_mask>(1u << d);
                }
            }
            by_size[static_cast<std::size_t>(size)].push_back(a);
        }
    }
    std::vector<almost_locked_set> out;
    for (auto& sets : by_size) out.insert(out.end(), sets.begin(), sets.end());
    return out;
}

// The digits that are restricted commons of two disjoint sets.
digit_mask restricted_commons(const almost_locked_set& a, const almost_locked_set& b) {
    digit_mask out = 0;
    for (digit_mask common = a.digits & b.digits; common; common &= common - 1) {
        const int d = __builtin_ctz(common);
        if ((b.holding[d] - a.seeing[d]).empty()) out |= static_cast<digit_mask>(1u << d);
    }
    return out;
}

// The candidates z that go when z must lie in a or in b.
std::vector<candidate> removals_for(const candidate_grid& g, const almost_locked_set& a, const almost_locked_set& b,
                                    int z) {
    std::vector<candidate> out;
    const cell_set targets = a.seeing[z - 1] & b.seeing[z - 1];
    if (targets.empty()) return out;
    for (int c = 0; c < cell_count; ++c)
        if (targets.contains(c) && g.has(c, z)) out.push_back({static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(z)});
    return out;
}

void add_set(step& s, const almost_locked_set& a) {
    for (int c : a.cells.cells()) s.cells.push_back(c);
    s.houses.push_back(a.house);
    s.set_sizes.push_back(a.size);
}

bool disjoint(const almost_locked_set& a, const almost_locked_set& b) { return (a.cells & b.cells).empty(); }

}  // namespace

found find_als_xz(const candidate_grid& g) {
    const std::vector<almost_locked_set> sets = almost_locked_sets(g);
    found best;
    int best_size = cell_count;
    for (std::size_t i = 0; i < sets.size() && 2 * sets[i].size < best_size; ++i) {
        const almost_locked_set& a = sets[i];
        for (std::size_t j = i + 1; j < sets.size() && a.size + sets[j].size < best_size; ++j) {
            const almost_locked_set& b = sets[j];
            if (popcount(a.digits & b.digits) < 2 || !disjoint(a, b)) continue;
            for (unsigned xs = restricted_commons(a, b); xs && a.size + b.size < best_size; xs &= xs - 1) {
                const int x = lowest_digit(xs);
                for (unsigned zs = a.digits & b.digits & ~bit(x); zs; zs &= zs - 1) {
                    const int z = lowest_digit(zs);
                    std::vector<candidate> removed = removals_for(g, a, b, z);
                    if (removed.empty()) continue;
                    step s;
                    s.kind = technique::als_xz;
                    s.removed = std::move(removed);
                    add_set(s, a);
                    add_set(s, b);
                    s.digits = {x, z};
                    best = std::move(s);
                    best_size = a.size + b.size;
                    break;
                }
            }
        }
    }
    return best;
}

found find_als_xy_wing(const candidate_grid& g) {
    const std::vector<almost_locked_set> sets = almost_locked_sets(g);
    // Per set: the disjoint sets it has restricted commons with, smallest
    // first.
    struct neighbour {
        int index;
        digit_mask commons;
    };
    std::vector<std::vector<neighbour>> links(sets.size());
    for (std::size_t i = 0; i < sets.size(); ++i) {
        for (std::size_t j = i + 1; j < sets.size(); ++j) {
            if (!(sets[i].digits & sets[j].digits) || !disjoint(sets[i], sets[j])) continue;
            const digit_mask rcc = restricted_commons(sets[i], sets[j]);
            if (rcc == 0) continue;
            links[i].push_back({static_cast<int>(j), rcc});
            links[j].push_back({static_cast<int>(i), rcc});
        }
    }
    found best;
    int best_size = cell_count;
    for (std::size_t ci = 0; ci < sets.size(); ++ci) {
        const almost_locked_set& c = sets[ci];
        const auto& near = links[ci];
        for (std::size_t p = 0; p < near.size(); ++p) {
            const almost_locked_set& a = sets[static_cast<std::size_t>(near[p].index)];
            if (c.size + a.size + 1 >= best_size) break;
            for (std::size_t q = 0; q < near.size(); ++q) {
                const almost_locked_set& b = sets[static_cast<std::size_t>(near[q].index)];
                const int size = a.size + b.size + c.size;
                if (size >= best_size) break;
                const digit_mask zs = a.digits & b.digits;
                if (q == p || !zs || !disjoint(a, b)) continue;
                for (unsigned xs = near[p].commons; xs; xs &= xs - 1) {
                    const int x = lowest_digit(xs);
                    for (unsigned ys = near[q].commons & ~bit(x); ys; ys &= ys - 1) {
                        const int y = lowest_digit(ys);
                        for (unsigned rest = zs & ~bit(x) & ~bit(y); rest && size < best_size; rest &= rest - 1) {
                            const int z = lowest_digit(rest);
                            std::vector<candidate> removed = removals_for(g, a, b, z);
                            if (removed.empty()) continue;
                            step s;
                            s.kind = technique::als_xy_wing;
                            s.removed = std::move(removed);
                            add_set(s, a);
                            add_set(s, b);
                            add_set(s, c);
                            s.digits = {x, y, z};
                            best = std::move(s);
                            best_size = size;
                        }
                    }
                }
            }
        }
    }
    return best;
}

namespace {

// The cells of the k-th set named in a step, split by the sizes in
// set_sizes.
std::vector<int> set_cells(const step& s, std::size_t k) {
    std::size_t from = 0;
    for (std::size_t i = 0; i < k && i < s.set_sizes.size(); ++i) from += static_cast<std::size_t>(s.set_sizes[i]);
    std::vector<int> out;
    const std::size_t size = k < s.set_sizes.size() ? static_cast<std::size_t>(s.set_sizes[k]) : 0;
    for (std::size_t i = from; i < from + size && i < s.cells.size(); ++i) out.push_back(s.cells[i]);
    return out;
}

std::string set_text(const step& s, std::size_t k) {
    return format(tr("{%1$s} in %2$s"), cell_list(set_cells(s, k)),
                  k < s.houses.size() ? house_name(s.houses[k]) : "?");
}

}  // namespace

std::string describe_als(const step& s) {
    const std::string name = tr(info(s.kind).name);
    if (s.kind == technique::als_xz && s.digits.size() == 2 && s.set_sizes.size() == 2)
        return format(tr("%1$s: the almost locked sets %2$s and %3$s cannot both hold %4$d, as every %4$d of one sees "
                         "every %4$d of the other; the one without %4$d holds all its other digits, so %5$d lies in "
                         "one of them: remove %6$s."),
                      name, set_text(s, 0), set_text(s, 1), s.digits[0], s.digits[1], removal_list(s.removed));
    if (s.kind == technique::als_xy_wing && s.digits.size() == 3 && s.set_sizes.size() == 3)
        return format(
            tr("%1$s: the almost locked set %2$s holds %3$d or %4$d; every %3$d of it sees every %3$d of %5$s "
               "and every %4$d of it every %4$d of %6$s, so one of those two sets loses its %3$d or %4$d and "
               "holds all its other digits; either way %7$d lies in one of them: remove %8$s."),
            name, set_text(s, 2), s.digits[0], s.digits[1], set_text(s, 0), set_text(s, 1), s.digits[2],
            removal_list(s.removed));
    return name_only(s.kind);
}

}  // namespace logic
