// Alternating inference chains (nice loops) and the sentences of chain
// steps; forcing chains are in forcing.cpp.
//
// A chain alternates between candidates made false (off) and made true
// (on). From an off node a strong link leads on: the other candidate of a
// bivalue cell, or the other place of a digit with two places in a house.
// From an on node a weak link leads off: another candidate of the same cell,
// or the same digit in a cell that sees it. A chain from "a is off" to "b is
// on" proves that a or b is true.
//
// Nice Loop step fields:
//   chain    the nodes first to last: the first is off, the last on, and
//            they alternate
//   removed  candidates that see both ends (same cell, or same
//            digit in a cell seeing the end); when the two ends are weakly
//            linked the chain closes into a continuous loop, and candidates
//            that see both ends of any of its weak links go
//   cells    the chain's cells in first-visit order
//   digits   the chain's digits in ascending order
#include "chains.h"

#include <algorithm>
#include <vector>

namespace logic {

namespace {

constexpr int longest_chain = 16;  // nodes

struct link_graph {
    candidate_bits present;
    std::vector<candidate_bits> weak;                       // per slot: present candidates it excludes
    std::vector<std::array<std::uint16_t, 4>> strong;       // per slot: candidates its absence forces
    std::vector<std::uint8_t> strong_count;

    explicit link_graph(const candidate_grid& g)
        : weak(candidate_slots), strong(candidate_slots), strong_count(candidate_slots, 0) {
        std::array<std::array<std::uint16_t, 9>, house_count> places{};
        for (int h = 0; h < house_count; ++h)
            for (int d = 1; d <= 9; ++d) places[h][d - 1] = g.places(h, d);
        for (int c = 0; c < cell_count; ++c) {
            const digit_mask mask = g.candidates(c);
            for (int d = 1; d <= 9; ++d) {
                if (!(mask & bit(d))) continue;
                const int s = slot_of(c, d);
                present.insert(s);
                candidate_bits& w = weak[s];
                for (int e = 1; e <= 9; ++e)
                    if (e != d && (mask & bit(e))) w.insert(slot_of(c, e));
                for (int p : peers_of(c))
                    if (g.has(p, d)) w.insert(slot_of(p, d));
                auto add_strong = [&](int slot) {
                    auto& list = strong[s];
                    for (int k = 0; k < strong_count[s]; ++k)
                        if (list[k] == slot) return;
                    list[strong_count[s]++] = static_cast<std::uint16_t>(slot);
                };
                if (popcount(mask) == 2) add_strong(slot_of(c, digits_of(static_cast<digit_mask>(mask & ~bit(d)))[0]));
                for (int h : houses_of(c)) {
                    const std::uint16_t p = places[h][d - 1];
                    if (popcount(p) != 2) continue;
                    for (int k = 0; k < 9; ++k) {
                        const int other = cells_of(h)[k];
                        if ((p >> k & 1u) && other != c) add_strong(slot_of(other, d));
                    }
                }
            }
        }
    }
};

// The shortest chain found so far and what it proves.
struct best_chain {
    int length = longest_chain + 1;
    step result;
};

// Breadth-first search from "start is off", reused for every start.
class chain_search {
public:
    explicit chain_search(const link_graph& graph) : _graph(graph), _on_parent(candidate_slots), _off_parent(candidate_slots) {
        _layer.reserve(candidate_slots);
        _next.reserve(candidate_slots);
    }

    void run(int start, best_chain& best) {
        candidate_bits seen_on, seen_off;
        seen_off.insert(start);
        _layer.assign(1, static_cast<std::uint16_t>(start));
        for (int depth = 1; depth + 1 < best.length && !_layer.empty(); ++depth) {
            _next.clear();
            if (depth % 2 == 1) {
                for (std::uint16_t k : _layer) {
                    const auto& list = _graph.strong[k];
                    for (int i = 0; i < _graph.strong_count[k]; ++i) {
                        const int b = list[i];
                        if (seen_on.contains(b)) continue;
                        seen_on.insert(b);
                        _on_parent[b] = k;
                        _next.push_back(static_cast<std::uint16_t>(b));
                    }
                }
                for (std::uint16_t b : _next)
                    if (conclude(start, b, depth + 1, best)) return;
            } else {
                for (std::uint16_t k : _layer) {
                    candidate_bits fresh = _graph.weak[k];
                    fresh -= seen_off;
                    seen_off |= fresh;
                    fresh.each([&](int b) {
                        _off_parent[b] = k;
                        _next.push_back(static_cast<std::uint16_t>(b));
                    });
                }
            }
            _layer.swap(_next);
        }
    }

private:
    // Records what the chain start-off ... end-on proves when it is shorter
    // than the best so far.
    bool conclude(int start, int end, int length, best_chain& best) {
        // A chain from start back to start itself is never the shortest: the
        // chain to the node before its last strong link is two shorter and
        // removes that node.
        if (end == start) return false;
        candidate_bits removed = _graph.weak[start] & _graph.weak[end];
        const bool loop = length >= 4 && _graph.weak[start].contains(end);
        if (removed.empty() && !loop) return false;
        step s;
        s.kind = technique::nice_loop;
        s.chain = nodes(end, length);
        if (loop) {
            for (std::size_t i = 1; i + 1 < s.chain.size(); i += 2)
                removed |= _graph.weak[slot_of(s.chain[i].cell, s.chain[i].digit)] &
                           _graph.weak[slot_of(s.chain[i + 1].cell, s.chain[i + 1].digit)];
        }
        if (removed.empty()) return false;
        removed.each([&](int r) {
            s.removed.push_back({static_cast<std::uint8_t>(slot_cell(r)), static_cast<std::uint8_t>(slot_digit(r))});
        });
        digit_mask digits = 0;
        for (const chain_node& n : s.chain) {
            if (std::find(s.cells.begin(), s.cells.end(), n.cell) == s.cells.end()) s.cells.push_back(n.cell);
            digits |= bit(n.digit);
        }
        s.digits = digits_of(digits);
        best.length = length;
        best.result = std::move(s);
        return true;
    }

    // The chain of the given length that the search walked to end.
    std::vector<chain_node> nodes(int end, int length) const {
        std::vector<chain_node> out(static_cast<std::size_t>(length));
        int k = end;
        bool on = true;
        for (int i = length - 1; i >= 0; --i) {
            out[static_cast<std::size_t>(i)] = {static_cast<std::uint8_t>(slot_cell(k)),
                                                static_cast<std::uint8_t>(slot_digit(k)), on};
            k = on ? _on_parent[k] : _off_parent[k];
            on = !on;
        }
        return out;
    }

    const link_graph& _graph;
    std::vector<std::uint16_t> _on_parent, _off_parent;
    std::vector<std::uint16_t> _layer, _next;
};

}  // namespace

found find_nice_loop(const candidate_grid& g) {
    const link_graph graph(g);
    chain_search search(graph);
    best_chain best;
    graph.present.each([&](int start) { search.run(start, best); });
    if (best.length > longest_chain) return std::nullopt;
    return best.result;
}

// ---------------------------------------------------------------- sentences

std::string node_text(const chain_node& n) {
    return cell_name(n.cell) + (n.on ? "=" : "\u2260") + std::to_string(n.digit);
}

std::string chain_text(const std::vector<chain_node>& chain, std::size_t first, std::size_t last) {
    std::string out;
    for (std::size_t i = first; i < last && i < chain.size(); ++i) {
        if (i > first) out += " \u2192 ";
        out += node_text(chain[i]);
    }
    return out;
}

namespace {

bool weakly_linked(const chain_node& a, const chain_node& b) {
    if (a.cell == b.cell) return a.digit != b.digit;
    return a.digit == b.digit && sees(a.cell, b.cell);
}

std::string candidate_text(const chain_node& n) { return format(tr("%1$s is %2$d"), cell_name(n.cell), n.digit); }

std::string describe_nice_loop(const step& s) {
    if (s.chain.empty()) return name_only(s.kind);
    const chain_node& first = s.chain.front();
    const chain_node& last = s.chain.back();
    const std::string path = chain_text(s.chain, 0, s.chain.size());
    if (s.chain.size() >= 4 && weakly_linked(first, last))
        return format(tr("Nice loop: %1$s closes into a loop through %2$s, so one end of each of its weak links is "
                         "true: remove %3$s."),
                      path, chain_text({last, first}, 0, 2), removal_list(s.removed));
    return format(tr("Chain %1$s: %2$s or %3$s, so remove %4$s."), path, candidate_text(first), candidate_text(last),
                  removal_list(s.removed));
}

}  // namespace

std::string describe_chain(const step& s) {
    if (s.kind == technique::forcing_chain) return describe_forcing(s);
    return describe_nice_loop(s);
}

}  // namespace logic
