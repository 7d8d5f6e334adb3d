// Wings and bivalue chains: XY-Wing, XYZ-Wing, W-Wing, Remote Pair, XY-Chain.
//
// Step fields:
//   XY-Wing   cells {pivot, pincer xz, pincer yz}, digits {x, y, z}
//   XYZ-Wing  cells {pivot, pincer xz, pincer yz}, digits {x, y, z}
//   W-Wing    cells {wing, wing, link end seeing the first, link end seeing
//             the second}, houses {link house}, digits {x linked, y removed}
//   Remote    cells: the chain first to last, digits {x, y}
//   XY-Chain  cells: the chain first to last, digits {z}, chain: per cell
//             the digit it is not (off) and then the digit it is forced to
//             (on), assuming the first cell is not z
#include "finders.h"

#include <algorithm>

namespace logic {

namespace {

// The open cells with exactly two candidates, gathered once per finder call.
struct bivalue_cells {
    std::array<std::uint8_t, cell_count> list{};
    int count = 0;
    cell_set set;

    explicit bivalue_cells(const candidate_grid& g) {
        for (int c = 0; c < cell_count; ++c) {
            if (g.value(c) == 0 && popcount(g.candidates(c)) == 2) {
                list[count++] = static_cast<std::uint8_t>(c);
                set.insert(c);
            }
        }
    }
};

// The bivalue peers of a cell, without allocating.
struct bivalue_peers {
    std::array<std::uint8_t, 20> list{};
    int count = 0;

    bivalue_peers(const bivalue_cells& bv, int cell) {
        for (int p : peers_of(cell))
            if (bv.set.contains(p)) list[count++] = static_cast<std::uint8_t>(p);
    }
    const std::uint8_t* begin() const { return list.data(); }
    const std::uint8_t* end() const { return list.data() + count; }
};

// Removals of digit from the cells of targets that hold it.
std::vector<candidate> removals(const candidate_grid& g, const cell_set& targets, int digit) {
    std::vector<candidate> out;
    for (int c : (targets & g.cells_with(digit)).cells())
        out.push_back({static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(digit)});
    return out;
}

// An XY- or XYZ-Wing: pivot with pincers a (x/z) and b (y/z); every target
// holding z loses it.
step wing_step(technique kind, const candidate_grid& g, int pivot, int a, int b, int x, int y, int z,
               const cell_set& targets) {
    step s;
    s.kind = kind;
    s.cells = {pivot, a, b};
    s.digits = {x, y, z};
    s.removed = removals(g, targets, z);
    return s;
}

}  // namespace

// ---------------------------------------------------------------- XY-Wing

found find_xy_wing(const candidate_grid& g) {
    const bivalue_cells bv(g);
    for (int i = 0; i < bv.count; ++i) {
        const int pivot = bv.list[i];
        const digit_mask pm = g.candidates(pivot);
        const int x = lowest_digit(pm), y = lowest_digit(pm & ~bit(x));
        const bivalue_peers wings(bv, pivot);
        for (int a : wings) {
            const digit_mask am = g.candidates(a);
            if ((am & pm) != bit(x)) continue;
            const int z = lowest_digit(am & ~bit(x));
            const digit_mask want = static_cast<digit_mask>(bit(y) | bit(z));
            for (int b : wings) {
                if (g.candidates(b) != want) continue;
                const cell_set targets = peer_set(a) & peer_set(b) & g.cells_with(z);
                if (!targets.empty()) return wing_step(technique::xy_wing, g, pivot, a, b, x, y, z, targets);
            }
        }
    }
    return std::nullopt;
}

// ---------------------------------------------------------------- XYZ-Wing

found find_xyz_wing(const candidate_grid& g) {
    const bivalue_cells bv(g);
    for (int pivot = 0; pivot < cell_count; ++pivot) {
        const digit_mask pm = g.candidates(pivot);
        if (g.value(pivot) != 0 || popcount(pm) != 3) continue;
        const bivalue_peers wings(bv, pivot);
        for (int a : wings) {
            const digit_mask am = g.candidates(a);
            if ((am & pm) != am) continue;
            for (int b : wings) {
                const digit_mask bm = g.candidates(b);
                if (b == a || (bm & pm) != bm || bm == am) continue;
                const int z = lowest_digit(am & bm);
                const int x = lowest_digit(am & ~bit(z));
                const int y = lowest_digit(bm & ~bit(z));
                if (x > y) continue;  // the mirror pair is met with a and b swapped
                const cell_set targets = peer_set(pivot) & peer_set(a) & peer_set(b) & g.cells_with(z);
                if (!targets.empty()) return wing_step(technique::xyz_wing, g, pivot, a, b, x, y, z, targets);
            }
        }
    }
    return std::nullopt;
}

// ---------------------------------------------------------------- W-Wing

found find_w_wing(const candidate_grid& g) {
    const bivalue_cells bv(g);
    const std::array<digit_mask, house_count> placed = placed_digits(g);
    for (int i = 0; i < bv.count; ++i) {
        const int a = bv.list[i];
        const digit_mask m = g.candidates(a);
        for (int j = i + 1; j < bv.count; ++j) {
            const int b = bv.list[j];
            if (g.candidates(b) != m || sees(a, b)) continue;
            const cell_set both = peer_set(a) & peer_set(b);
            for (unsigned rest = m; rest != 0; rest &= rest - 1) {
                const int x = lowest_digit(rest);
                const int y = lowest_digit(m & ~bit(x));
                const cell_set targets = both & g.cells_with(y);
                if (targets.empty()) continue;
                for (int h = 0; h < house_count; ++h) {
                    if (placed[h] & bit(x)) continue;
                    const std::uint16_t places = g.places(h, x);
                    if (popcount(places) != 2) continue;
                    int c = cells_of(h)[__builtin_ctz(places)];
                    int d = cells_of(h)[31 - __builtin_clz(places)];
                    if (c == a || c == b || d == a || d == b) continue;
                    if (!(sees(c, a) && sees(d, b))) std::swap(c, d);
                    if (!(sees(c, a) && sees(d, b))) continue;
                    step s;
                    s.kind = technique::w_wing;
                    s.cells = {a, b, c, d};
                    s.houses = {h};
                    s.digits = {x, y};
                    s.removed = removals(g, targets, y);
                    return s;
                }
            }
        }
    }
    return std::nullopt;
}

// ---------------------------------------------------------------- Remote Pair

found find_remote_pair(const candidate_grid& g) {
    const bivalue_cells bv(g);
    std::optional<step> best;
    std::array<std::int8_t, cell_count> distance{};
    std::array<std::uint8_t, cell_count> parent{};
    std::array<std::uint8_t, cell_count> queue{};
    for (int i = 0; i < bv.count; ++i) {
        const int start = bv.list[i];
        const digit_mask m = g.candidates(start);
        // Shortest paths through cells with the same pair, each seeing the
        // next; along any such path the cells alternate between the digits.
        distance.fill(-1);
        distance[start] = 0;
        int head = 0, tail = 0;
        queue[tail++] = static_cast<std::uint8_t>(start);
        while (head < tail) {
            const int c = queue[head++];
            for (int n : bivalue_peers(bv, c)) {
                if (distance[n] >= 0 || g.candidates(n) != m) continue;
                distance[n] = static_cast<std::int8_t>(distance[c] + 1);
                parent[n] = static_cast<std::uint8_t>(c);
                queue[tail++] = static_cast<std::uint8_t>(n);
            }
        }
        for (int k = 0; k < tail; ++k) {
            const int end = queue[k];
            if (end < start || distance[end] < 3 || distance[end] % 2 == 0) continue;
            if (best && static_cast<int>(best->cells.size()) <= distance[end] + 1) continue;
            cell_set chain;
            std::vector<int> path;
            for (int c = end; c != start; c = parent[c]) {
                path.push_back(c);
                chain.insert(c);
            }
            path.push_back(start);
            chain.insert(start);
            const cell_set targets = (peer_set(start) & peer_set(end)) - chain;
            std::vector<candidate> removed;
            for (int d : digits_of(m))
                for (const candidate& r : removals(g, targets, d)) removed.push_back(r);
            if (removed.empty()) continue;
            step s;
            s.kind = technique::remote_pair;
            s.cells.assign(path.rbegin(), path.rend());
            s.digits = digits_of(m);
            s.removed = std::move(removed);
            best = std::move(s);
        }
    }
    return best;
}

// ---------------------------------------------------------------- XY-Chain

namespace {

constexpr int longest_xy_chain = 12;  // cells

// The XY-Chain whose last state (cell * 9 + digit - 1) is end, read back
// through parent; nothing when the chain passes a cell twice.
found chain_step(const candidate_grid& g, const std::array<std::int16_t, cell_count * 9>& parent, int end, int z,
                 const cell_set& targets) {
    std::vector<int> states;
    cell_set cells;
    for (int t = end; t >= 0; t = parent[t]) {
        if (cells.contains(t / 9)) return std::nullopt;
        cells.insert(t / 9);
        states.push_back(t);
    }
    step out;
    out.kind = technique::xy_chain;
    out.digits = {z};
    for (auto t = states.rbegin(); t != states.rend(); ++t) {
        const int c = *t / 9, d = *t % 9 + 1;
        const int other = lowest_digit(g.candidates(c) & ~bit(d));
        out.cells.push_back(c);
        out.chain.push_back({static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(other), false});
        out.chain.push_back({static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(d), true});
    }
    out.removed = removals(g, targets, z);
    return out;
}

}  // namespace

found find_xy_chain(const candidate_grid& g) {
    const bivalue_cells bv(g);
    std::optional<step> best;
    // A state is a cell and the digit the chain forces it to be.
    auto state = [](int cell, int digit) { return cell * 9 + digit - 1; };
    std::array<std::int8_t, cell_count * 9> depth{};
    std::array<std::int16_t, cell_count * 9> parent{};
    std::array<std::int16_t, cell_count * 9> queue{};
    for (int i = 0; i < bv.count; ++i) {
        const int start = bv.list[i];
        for (unsigned rest = g.candidates(start); rest != 0; rest &= rest - 1) {
            const int z = lowest_digit(rest);
            const cell_set z_targets = peer_set(start) & g.cells_with(z);
            if (z_targets.empty()) continue;
            // Assume start is not z and follow what each cell is forced to.
            depth.fill(-1);
            const int first = state(start, lowest_digit(g.candidates(start) & ~bit(z)));
            depth[first] = 1;
            parent[first] = -1;
            int head = 0, tail = 0;
            queue[tail++] = static_cast<std::int16_t>(first);
            while (head < tail) {
                const int s = queue[head++];
                const int cell = s / 9, on = s % 9 + 1;
                if (on == z) {
                    const cell_set targets = z_targets & peer_set(cell);
                    if (depth[s] >= 3 && !targets.empty() && (!best || static_cast<int>(best->cells.size()) > depth[s]))
                        if (found out = chain_step(g, parent, s, z, targets)) best = std::move(out);
                    // The chain ends at the first cell it forces to z.
                    continue;
                }
                // Only chains shorter than the best so far are worth growing.
                const int longest = best ? static_cast<int>(best->cells.size()) - 1 : longest_xy_chain;
                if (depth[s] >= longest) continue;
                for (int n : bivalue_peers(bv, cell)) {
                    const digit_mask nm = g.candidates(n);
                    if (!(nm & bit(on)) || n == start) continue;
                    const int t = state(n, lowest_digit(nm & ~bit(on)));
                    if (depth[t] >= 0) continue;
                    depth[t] = static_cast<std::int8_t>(depth[s] + 1);
                    parent[t] = static_cast<std::int16_t>(s);
                    queue[tail++] = static_cast<std::int16_t>(t);
                }
            }
        }
    }
    return best;
}

// ---------------------------------------------------------------- sentences

namespace {

std::vector<int> target_cells(const std::vector<candidate>& removed) {
    cell_set targets;
    for (const candidate& r : removed) targets.insert(r.cell);
    return targets.cells();
}

// "r5c8, which sees both" / "r5c8 and r6c8, which see all three".
std::string targets_text(const std::vector<candidate>& removed, bool all_three) {
    const std::vector<int> cells = target_cells(removed);
    if (all_three)
        return format(trn("%s, which sees all three", "%s, which see all three", cells.size()), cell_list(cells));
    return format(trn("%s, which sees both", "%s, which see both", cells.size()), cell_list(cells));
}

std::vector<int> sorted_digits(std::vector<int> digits) {
    std::sort(digits.begin(), digits.end());
    return digits;
}

std::string pair_text(int a, int b) { return std::to_string(a) + "/" + std::to_string(b); }

std::string cannot_be(const std::vector<candidate>& removed, bool all_three = false) {
    std::vector<int> digits;
    for (const candidate& r : removed) {
        bool seen = false;
        for (int d : digits) seen = seen || d == r.digit;
        if (!seen) digits.push_back(r.digit);
    }
    std::string choices;
    for (int d : digits) choices = choices.empty() ? std::to_string(d) : format(tr("%1$s or %2$s"), choices, d);
    // TRANSLATORS: the cells the step strikes from (singular: one cell), and their digits.
    return format(trn("%1$s, cannot be %2$s", "%1$s, cannot be %2$s", target_cells(removed).size()),
                  targets_text(removed, all_three), choices);
}

}  // namespace

std::string describe_wing(const step& s) {
    const std::string name = tr(info(s.kind).name);
    switch (s.kind) {
        case technique::xy_wing:
            if (s.cells.size() != 3 || s.digits.size() != 3) break;
            return format(
                tr("%1$s: %2$s holds %3$s; whichever it is, %4$s (%5$s) or %6$s (%7$s) must be %8$d, so %9$s."), name,
                cell_name(s.cells[0]), pair_text(s.digits[0], s.digits[1]), cell_name(s.cells[1]),
                pair_text(s.digits[0], s.digits[2]), cell_name(s.cells[2]), pair_text(s.digits[1], s.digits[2]),
                s.digits[2], cannot_be(s.removed));
        case technique::xyz_wing:
            if (s.cells.size() != 3 || s.digits.size() != 3) break;
            return format(tr("%1$s: %2$s holds %3$s; whichever it is, it or %4$s (%5$s) or %6$s (%7$s) must be %8$d, "
                             "so %9$s."),
                          name, cell_name(s.cells[0]), digit_list(sorted_digits(s.digits)), cell_name(s.cells[1]),
                          pair_text(s.digits[0], s.digits[2]), cell_name(s.cells[2]),
                          pair_text(s.digits[1], s.digits[2]), s.digits[2], cannot_be(s.removed, true));
        case technique::w_wing:
            if (s.cells.size() != 4 || s.digits.size() != 2 || s.houses.size() != 1) break;
            return format(tr("%1$s: %2$s and %3$s both hold %4$s; %5$d in %6$s must go in %7$s or %8$s, which see one "
                             "each, so one of the two is %9$d, and %10$s."),
                          name, cell_name(s.cells[0]), cell_name(s.cells[1]),
                          pair_text(std::min(s.digits[0], s.digits[1]), std::max(s.digits[0], s.digits[1])),
                          s.digits[0], house_name(s.houses[0]), cell_name(s.cells[2]), cell_name(s.cells[3]),
                          s.digits[1], cannot_be(s.removed));
        case technique::remote_pair:
            if (s.cells.size() < 2 || s.digits.size() != 2) break;
            return format(trn("%1$s: %2$s all hold %3$s and each sees the next, so they alternate and %4$s and %5$s "
                              "differ; %6$s, can be neither %7$d nor %8$d.",
                              "%1$s: %2$s all hold %3$s and each sees the next, so they alternate and %4$s and %5$s "
                              "differ; %6$s, can be neither %7$d nor %8$d.",
                              target_cells(s.removed).size()),
                          name, cell_list(s.cells), pair_text(s.digits[0], s.digits[1]), cell_name(s.cells.front()),
                          cell_name(s.cells.back()), targets_text(s.removed, false), s.digits[0], s.digits[1]);
        case technique::xy_chain: {
            if (s.chain.size() < 4 || s.digits.size() != 1) break;
            const int z = s.digits[0];
            std::string text =
                format(tr("if %1$s is not %2$d it is %3$d"), cell_name(s.chain[0].cell), z, s.chain[1].digit);
            for (std::size_t k = 3; k < s.chain.size(); k += 2)
                text = format(k + 2 >= s.chain.size() ? tr("%1$s and so %2$s is %3$d") : tr("%1$s, then %2$s is %3$d"),
                              text, cell_name(s.chain[k].cell), s.chain[k].digit);
            return format(tr("%1$s: %2$s; so %3$s or %4$s is %5$d, and %6$s."), name, text,
                          cell_name(s.chain.front().cell), cell_name(s.chain.back().cell), z, cannot_be(s.removed));
        }
        default:
            break;
    }
    return name_only(s.kind);
}

}  // namespace logic
