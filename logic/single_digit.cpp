// Single-digit patterns: Skyscraper, 2-String Kite, Empty Rectangle, Simple
// Colouring, X-Chain. Each works on the places of one digit d, with strong
// links (the only two places of d in a house: one of them is d) and weak
// links (two places that see each other: at most one of them is d).
//
// Every step: digits = {d}, removed = d in the struck cells, ascending.
#include "finders.h"

#include <algorithm>

namespace logic {

namespace {

candidate candidate_of(int cell, int digit) {
    return {static_cast<std::uint8_t>(cell), static_cast<std::uint8_t>(digit)};
}

int lowest(unsigned bits) { return __builtin_ctz(bits); }

// The places of digit in a house, none when it is placed there: the
// candidates a player left beside a placed digit are all false, so two of
// them make no strong link.
std::uint16_t open_places(const candidate_grid& g, int house, int digit) {
    for (int c : cells_of(house))
        if (g.value(c) == digit) return 0;
    return g.places(house, digit);
}

// Cell at place p of a row (orientation 0) or column (orientation 1).
int cell_at(int orientation, int line, int position) {
    return orientation == 0 ? line * 9 + position : position * 9 + line;
}
int line_house(int orientation, int line) { return orientation == 0 ? row_house(line) : column_house(line); }

void add_removals(step& s, const cell_set& struck, int digit) {
    for (int c : struck.cells()) s.removed.push_back(candidate_of(c, digit));
}

cell_set set_of(std::initializer_list<int> cells) {
    cell_set out;
    for (int c : cells) out.insert(c);
    return out;
}

// The strong links of one digit: for every cell, the cells it is
// conjugate with and the house of each link.
struct strong_links {
    cell_set with;
    std::uint8_t count[cell_count] = {};
    std::uint8_t partner[cell_count][3] = {};
    std::uint8_t house[cell_count][3] = {};

    strong_links(const candidate_grid& g, int digit) : with(g.cells_with(digit)) {
        for (int h = 0; h < house_count; ++h) {
            const std::uint16_t places = open_places(g, h, digit);
            if (popcount(places) != 2) continue;
            const int a = cells_of(h)[lowest(places)];
            const int b = cells_of(h)[lowest(places & (places - 1))];
            add(a, b, h);
            add(b, a, h);
        }
    }

    void add(int from, int to, int h) {
        for (int k = 0; k < count[from]; ++k)
            if (partner[from][k] == to) return;  // a row or column link again in the box
        partner[from][count[from]] = static_cast<std::uint8_t>(to);
        house[from][count[from]] = static_cast<std::uint8_t>(h);
        ++count[from];
    }

    // The house of the link between two conjugate cells.
    int house_between(int from, int to) const {
        for (int k = 0; k < count[from]; ++k)
            if (partner[from][k] == to) return house[from][k];
        return -1;
    }
};

// Cells holding digit that see both x and y, other than the pattern's.
cell_set seeing_both(const cell_set& with, int x, int y, const cell_set& pattern) {
    return (peer_set(x) & peer_set(y) & with) - pattern;
}

// The X-Chain step for a path of states (cell * 2 + on), last to first.
step x_chain_step(const strong_links& links, int digit, const int* path, int length) {
    step s;
    s.kind = technique::x_chain;
    s.digits = {digit};
    for (int k = length - 1; k >= 0; --k) {
        const int cell = path[k] / 2;
        const bool on = path[k] % 2 == 1;
        s.cells.push_back(cell);
        s.chain.push_back({static_cast<std::uint8_t>(cell), static_cast<std::uint8_t>(digit), on});
        if (!on) continue;
        const int h = links.house_between(path[k + 1] / 2, cell);
        if (std::find(s.houses.begin(), s.houses.end(), h) == s.houses.end()) s.houses.push_back(h);
    }
    return s;
}

}  // namespace

// Two parallel lines each hold d in exactly two places, and one place of
// each shares a cross line (the base). At most one base cell is d, so one of
// the two other ends (the tops) is d: cells seeing both tops lose d.
// cells = {base 1, top 1, base 2, top 2}, houses = the two lines.
found find_skyscraper(const candidate_grid& g) {
    for (int digit = 1; digit <= 9; ++digit) {
        const cell_set with = g.cells_with(digit);
        for (int orientation = 0; orientation < 2; ++orientation) {
            std::uint16_t m[9];
            for (int line = 0; line < 9; ++line) m[line] = open_places(g, line_house(orientation, line), digit);
            for (int i = 0; i < 9; ++i) {
                if (popcount(m[i]) != 2) continue;
                for (int j = i + 1; j < 9; ++j) {
                    const unsigned common = m[i] & m[j];
                    if (popcount(m[j]) != 2 || popcount(common) != 1) continue;
                    const int base_i = cell_at(orientation, i, lowest(common));
                    const int base_j = cell_at(orientation, j, lowest(common));
                    const int top_i = cell_at(orientation, i, lowest(m[i] & ~common));
                    const int top_j = cell_at(orientation, j, lowest(m[j] & ~common));
                    const cell_set struck = seeing_both(with, top_i, top_j, set_of({base_i, base_j, top_i, top_j}));
                    if (struck.empty()) continue;
                    step s;
                    s.kind = technique::skyscraper;
                    s.digits = {digit};
                    s.cells = {base_i, top_i, base_j, top_j};
                    s.houses = {line_house(orientation, i), line_house(orientation, j)};
                    add_removals(s, struck, digit);
                    return s;
                }
            }
        }
    }
    return std::nullopt;
}

// A row and a column each hold d in exactly two places; one place of each
// lies in the same box (two different cells, so at most one is d). Then one
// of the far ends is d: cells seeing both far ends lose d.
// cells = {row's box end, row's far end, column's box end, column's far
// end}, houses = {row, column}.
found find_two_string_kite(const candidate_grid& g) {
    for (int digit = 1; digit <= 9; ++digit) {
        const cell_set with = g.cells_with(digit);
        for (int row = 0; row < 9; ++row) {
            const std::uint16_t rp = open_places(g, row_house(row), digit);
            if (popcount(rp) != 2) continue;
            const int row_cells[2] = {row * 9 + lowest(rp), row * 9 + lowest(rp & (rp - 1))};
            for (int column = 0; column < 9; ++column) {
                const std::uint16_t cp = open_places(g, column_house(column), digit);
                if (popcount(cp) != 2) continue;
                const int column_cells[2] = {lowest(cp) * 9 + column, lowest(cp & (cp - 1)) * 9 + column};
                for (int i = 0; i < 2; ++i) {
                    for (int j = 0; j < 2; ++j) {
                        const int a = row_cells[i], x = row_cells[1 - i];
                        const int b = column_cells[j], y = column_cells[1 - j];
                        if (a == b || box_of(a) != box_of(b) || box_of(x) == box_of(a) || box_of(y) == box_of(b))
                            continue;
                        const cell_set struck = seeing_both(with, x, y, set_of({a, b, x, y}));
                        if (struck.empty()) continue;
                        step s;
                        s.kind = technique::two_string_kite;
                        s.digits = {digit};
                        s.cells = {a, x, b, y};
                        s.houses = {row_house(row), column_house(column)};
                        add_removals(s, struck, digit);
                        return s;
                    }
                }
            }
        }
    }
    return std::nullopt;
}

// A box holds d only in one row R and one column C (with places off their
// crossing on both), so the box's d lies in R or in C. A strong link on a
// line outside the box has one end (near) on R or C and its other end (far)
// outside the box's band and stack. The cell where the far end's line
// crosses the other of R and C cannot be d: it would make far false, near
// true, and leave the box no place for d.
// cells = {near, far, the box's places ascending}, houses = {box, R, C, the
// link's line}.
found find_empty_rectangle(const candidate_grid& g) {
    for (int digit = 1; digit <= 9; ++digit) {
        std::uint16_t rows[9], columns[9];
        for (int k = 0; k < 9; ++k) {
            rows[k] = open_places(g, row_house(k), digit);
            columns[k] = open_places(g, column_house(k), digit);
        }
        for (int box = 0; box < 9; ++box) {
            const std::uint16_t in_box = open_places(g, box_house(box), digit);
            if (popcount(in_box) < 2) continue;
            const int band = box / 3, stack = box % 3;
            for (int rr = 0; rr < 3; ++rr) {
                for (int cc = 0; cc < 3; ++cc) {
                    const unsigned row_part = 7u << (rr * 3);
                    const unsigned column_part = 0x49u << cc;
                    const unsigned crossing = 1u << (rr * 3 + cc);
                    if ((in_box & ~(row_part | column_part)) || !(in_box & row_part & ~crossing) ||
                        !(in_box & column_part & ~crossing))
                        continue;
                    const int R = band * 3 + rr, C = stack * 3 + cc;
                    // Links on columns: near on row R, target on column C.
                    // Links on rows: near on column C, target on row R.
                    for (int orientation = 0; orientation < 2; ++orientation) {
                        for (int line = 0; line < 9; ++line) {
                            if (line / 3 == (orientation == 0 ? stack : band)) continue;
                            const std::uint16_t m = orientation == 0 ? columns[line] : rows[line];
                            const int near_at = orientation == 0 ? R : C;
                            if (popcount(m) != 2 || !(m >> near_at & 1u)) continue;
                            const int far_at = lowest(m & ~(1u << near_at));
                            if (far_at / 3 == (orientation == 0 ? band : stack)) continue;
                            const int near = orientation == 0 ? near_at * 9 + line : line * 9 + near_at;
                            const int far = orientation == 0 ? far_at * 9 + line : line * 9 + far_at;
                            const int target = orientation == 0 ? far_at * 9 + C : R * 9 + far_at;
                            if (!g.has(target, digit)) continue;
                            step s;
                            s.kind = technique::empty_rectangle;
                            s.digits = {digit};
                            s.cells = {near, far};
                            for (int k = 0; k < 9; ++k)
                                if (in_box >> k & 1u) s.cells.push_back(cells_of(box_house(box))[k]);
                            s.houses = {box_house(box), row_house(R), column_house(C),
                                        orientation == 0 ? column_house(line) : row_house(line)};
                            s.removed.push_back(candidate_of(target, digit));
                            return s;
                        }
                    }
                }
            }
        }
    }
    return std::nullopt;
}

// Strong links of d joined into a cluster split its cells into two colours,
// exactly one of which is d throughout. Colour wrap: two cells of one colour
// see each other, so that colour is false everywhere. Colour trap: a cell
// outside the cluster seeing cells of both colours is not d.
// cells = the first colour (holding the cluster's lowest cell) ascending,
// then the second; chain = the same cells, on for the first colour;
// houses = the houses of the cluster's strong links, ascending.
found find_simple_colouring(const candidate_grid& g) {
    for (int digit = 1; digit <= 9; ++digit) {
        const strong_links links(g, digit);
        std::int8_t colour[cell_count];
        std::fill(std::begin(colour), std::end(colour), -1);
        for (int start = 0; start < cell_count; ++start) {
            if (links.count[start] == 0 || colour[start] >= 0) continue;
            int queue[cell_count];
            int head = 0, tail = 0;
            queue[tail++] = start;
            colour[start] = 0;
            bool clash = false;
            cell_set sides[2];
            unsigned houses = 0;
            while (head < tail) {
                const int c = queue[head++];
                sides[colour[c]].insert(c);
                for (int k = 0; k < links.count[c]; ++k) {
                    const int p = links.partner[c][k];
                    houses |= 1u << links.house[c][k];
                    if (colour[p] < 0) {
                        colour[p] = static_cast<std::int8_t>(1 - colour[c]);
                        queue[tail++] = p;
                    } else if (colour[p] == colour[c]) {
                        clash = true;  // an odd loop: the grid has no solution
                    }
                }
            }
            if (clash) continue;
            cell_set struck;
            for (int side = 0; side < 2 && struck.empty(); ++side)
                for (int k = 0; k < tail && struck.empty(); ++k)
                    if (colour[queue[k]] == side && !(peer_set(queue[k]) & sides[side]).empty()) struck = sides[side];
            if (struck.empty()) {
                const cell_set outside = links.with - (sides[0] | sides[1]);
                for (int c : outside.cells())
                    if (!(peer_set(c) & sides[0]).empty() && !(peer_set(c) & sides[1]).empty()) struck.insert(c);
            }
            if (struck.empty()) continue;
            step s;
            s.kind = technique::simple_colouring;
            s.digits = {digit};
            for (int side = 0; side < 2; ++side) {
                for (int c : sides[side].cells()) {
                    s.cells.push_back(c);
                    s.chain.push_back({static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(digit), side == 0});
                }
            }
            for (int h = 0; h < house_count; ++h)
                if (houses >> h & 1u) s.houses.push_back(h);
            add_removals(s, struck, digit);
            return s;
        }
    }
    return std::nullopt;
}

// A chain on d from a cell s assumed not d: strong link to a cell that must
// then be d, weak link to a peer that then is not, and so on, ending on a
// strong link at t. So s or t is d, and cells seeing both lose d. The
// shortest chain over all digits wins (at least 3 links, at most 11).
// chain = s (off), then alternately on and off, ending with t (on); cells =
// the chain's cells in order; houses = the houses of its strong links.
found find_x_chain(const candidate_grid& g) {
    constexpr int longest = 11;
    found best;
    int best_links = longest + 1;
    for (int digit = 1; digit <= 9; ++digit) {
        const strong_links links(g, digit);
        for (int start = 0; start < cell_count; ++start) {
            if (links.count[start] == 0) continue;
            // States: cell * 2 + (1 when the chain makes the cell d).
            std::int16_t parent[cell_count * 2];
            std::int8_t depth[cell_count * 2];
            std::fill(std::begin(depth), std::end(depth), -1);
            int queue[cell_count * 2];
            int head = 0, tail = 0;
            queue[tail++] = start * 2;
            depth[start * 2] = 0;
            parent[start * 2] = -1;
            while (head < tail) {
                const int state = queue[head++];
                const int c = state / 2;
                const int next_depth = depth[state] + 1;
                if (next_depth >= best_links) break;
                if (state % 2 == 0) {
                    for (int k = 0; k < links.count[c]; ++k) {
                        const int t = links.partner[c][k];
                        const int to = t * 2 + 1;
                        if (depth[to] >= 0) continue;
                        depth[to] = static_cast<std::int8_t>(next_depth);
                        parent[to] = static_cast<std::int16_t>(state);
                        queue[tail++] = to;
                        if (next_depth < 3 || t == start) continue;
                        cell_set struck = (peer_set(start) & peer_set(t) & links.with);
                        if (struck.empty()) continue;
                        int path[longest + 1];
                        int length = 0;
                        for (int p = to; p >= 0; p = parent[p]) path[length++] = p;
                        cell_set on_chain;
                        for (int k2 = 0; k2 < length; ++k2) on_chain.insert(path[k2] / 2);
                        if (on_chain.size() != length) continue;  // a cell met twice
                        struck = struck - on_chain;
                        if (struck.empty()) continue;
                        step s = x_chain_step(links, digit, path, length);
                        add_removals(s, struck, digit);
                        best = std::move(s);
                        best_links = next_depth;
                        break;
                    }
                    if (best_links == 3) return best;  // no chain is shorter
                    if (best_links == next_depth) break;
                } else {
                    for (int q : peers_of(c)) {
                        const int to = q * 2;
                        if (!links.with.contains(q) || depth[to] >= 0) continue;
                        depth[to] = static_cast<std::int8_t>(next_depth);
                        parent[to] = static_cast<std::int16_t>(state);
                        queue[tail++] = to;
                    }
                }
            }
        }
    }
    return best;
}

// ---------------------------------------------------------------- sentences

namespace {

std::vector<int> struck_cells(const step& s) {
    std::vector<int> out;
    for (const candidate& r : s.removed) out.push_back(r.cell);
    return out;
}

// A house two cells share: a row or column when there is one, else the box.
int shared_house(int a, int b) {
    if (row_of(a) == row_of(b)) return row_house(row_of(a));
    if (column_of(a) == column_of(b)) return column_house(column_of(a));
    return box_house(box_of(a));
}

// "r1c1 is 7", "r1c1 and r5c3 are both 7", "r1c1, r5c3 and r5c7 are all 7".
std::string all_are(const std::vector<int>& cells, const std::string& digit) {
    if (cells.size() == 1) return format(tr("%1$s is %2$s"), cell_list(cells), digit);
    if (cells.size() == 2) return format(tr("%1$s are both %2$s"), cell_list(cells), digit);
    return format(tr("%1$s are all %2$s"), cell_list(cells), digit);
}

// Skyscraper and 2-String Kite: "row 2 holds 4 only in r2c3 and r2c5, row 7
// only in r7c3 and r7c8; r2c3 and r7c3 share column 3, so one of r2c5 and
// r7c8 is 4: remove 4 from r1c8 and r8c5."
std::string two_links(const step& s, const std::string& digit) {
    if (s.cells.size() < 4 || s.houses.size() < 2) return "";
    const int a = s.cells[0], x = s.cells[1], b = s.cells[2], y = s.cells[3];
    return format(tr("%1$s holds %2$s only in %3$s, %4$s only in %5$s; %6$s share %7$s, so one of %8$s is %2$s: "
                     "remove %2$s from %9$s."),
                  house_name(s.houses[0]), digit, cell_list({a, x}), house_name(s.houses[1]), cell_list({b, y}),
                  cell_list({a, b}), house_name(shared_house(a, b)), cell_list({x, y}), cell_list(struck_cells(s)));
}

// "box 5 holds 3 only in row 4 and column 6, and column 8 holds 3 only in
// r4c8 and r9c8; if r9c6 were 3, r9c8 would not be, r4c8 would, and box 5
// would have no place left for 3: remove 3 from r9c6."
std::string empty_rectangle(const step& s, const std::string& digit) {
    if (s.cells.size() < 2 || s.houses.size() < 4 || s.removed.empty()) return "";
    const std::string near = cell_name(s.cells[0]), far = cell_name(s.cells[1]);
    const std::string target = cell_name(s.removed[0].cell);
    return format(tr("%1$s holds %2$s only in %3$s and %4$s, and %5$s holds %2$s only in %6$s and %7$s; if %8$s were "
                     "%2$s, %7$s would not be, %6$s would, and %1$s would have no place left for %2$s: remove %2$s "
                     "from %8$s."),
                  house_name(s.houses[0]), digit, house_name(s.houses[1]), house_name(s.houses[2]),
                  house_name(s.houses[3]), near, far, target);
}

// "either r1c1 and r5c3 are both 7 or r2c2 and r6c6 are; r5c3 and r5c7
// share row 5, so remove 7 from ...", or "...; r4c4 sees cells of both, so
// remove 7 from r4c4."
std::string colouring(const step& s, const std::string& digit) {
    std::vector<int> sides[2];
    for (const chain_node& n : s.chain) sides[n.on ? 0 : 1].push_back(n.cell);
    if (sides[0].empty() || sides[1].empty()) return "";
    const std::string either = format(tr("by strong links, either %1$s or %2$s"), all_are(sides[0], digit),
                                      format(trn("%s is", "%s are", sides[1].size()), cell_list(sides[1])));
    const std::vector<int> struck = struck_cells(s);
    for (const std::vector<int>& side : sides) {
        if (struck.empty() || std::find(side.begin(), side.end(), struck[0]) == side.end()) continue;
        for (std::size_t i = 0; i < side.size(); ++i)
            for (std::size_t j = i + 1; j < side.size(); ++j)
                if (sees(side[i], side[j]))
                    return format(tr("%1$s; %2$s share %3$s, so remove %4$s from %5$s."), either,
                                  cell_list({side[i], side[j]}), house_name(shared_house(side[i], side[j])), digit,
                                  cell_list(struck));
    }
    return format(trn("%1$s; %2$s sees cells of both, so remove %3$s from it.",
                      "%1$s; %2$s each see cells of both, so remove %3$s from them.", struck.size()),
                  either, cell_list(struck), digit);
}

// "if r1c2 is not 6 then r1c7 is, so r4c7 is not, so r4c3 is; thus r1c2 or
// r4c3 is 6: remove 6 from r2c3, which sees both."
std::string x_chain(const step& s, const std::string& digit) {
    if (s.chain.size() < 2) return "";
    std::string out = format(tr("if %1$s is not %2$s"), cell_name(s.chain[0].cell), digit);
    for (std::size_t k = 1; k < s.chain.size(); ++k) {
        const std::string cell = cell_name(s.chain[k].cell);
        if (k == 1)
            out = format(s.chain[k].on ? tr("%1$s then %2$s is") : tr("%1$s then %2$s is not"), out, cell);
        else
            out = format(s.chain[k].on ? tr("%1$s, so %2$s is") : tr("%1$s, so %2$s is not"), out, cell);
    }
    const std::vector<int> struck = struck_cells(s);
    return format(trn("%1$s; thus %2$s or %3$s is %4$s: remove %4$s from %5$s, which sees both.",
                      "%1$s; thus %2$s or %3$s is %4$s: remove %4$s from %5$s, which see both.", struck.size()),
                  out, cell_name(s.chain.front().cell), cell_name(s.chain.back().cell), digit, cell_list(struck));
}

}  // namespace

std::string describe_single_digit(const step& s) {
    const std::string digit = s.digits.empty() ? "?" : std::to_string(s.digits[0]);
    std::string body;
    switch (s.kind) {
        case technique::skyscraper:
        case technique::two_string_kite: body = two_links(s, digit); break;
        case technique::empty_rectangle: body = empty_rectangle(s, digit); break;
        case technique::simple_colouring: body = colouring(s, digit); break;
        case technique::x_chain: body = x_chain(s, digit); break;
        default: break;
    }
    const std::string name = tr(info(s.kind).name);
    if (body.empty()) return format(tr("%1$s on %2$s."), name, digit);
    return format(tr("%1$s on %2$s: %3$s"), name, digit, body);
}

}  // namespace logic
