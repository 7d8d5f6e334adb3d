// Forcing chains, the last resort of the ladder. Each candidate is assumed
// true, and then false, in turn and followed by singles alone: placing a
// digit strikes it from its peers, and a cell left with one candidate or a
// digit left with one place in a house is placed in turn. That never
// branches, and it ends after at most 81 placements. Then:
//   - an assumption that leaves a cell with no candidate, or a digit with no
//     place in a house, is wrong;
//   - what follows from every candidate of a cell, or from every place of a
//     digit in a house, is true.
// Of all these the step with the fewest links is chosen.
//
// Step fields:
//   chain    the links that prove it: for a contradiction the one branch from
//            the assumption to the link that breaks the grid; otherwise each
//            branch from its assumption (an on node) to the conclusion, one
//            after another
//   placed / removed   the conclusion; for a contradiction the assumed
//            candidate removed (assumed true) or placed (assumed false)
//   cells    the cell whose candidates branch, or the places of the digit
//            in the house, or (contradiction) the assumed cell
//   houses   the house whose places branch; for a contradiction, the house
//            left without a place for the last link's digit (none when a cell
//            is left empty: the last link's cell)
//   digits   the branching candidates of the cell, or the digit of the house
#include "chains.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace logic {

namespace {

constexpr int fact_count = 2 * candidate_slots;  // "slot is true", then "slot is false"
constexpr int no_fact = -1;
int on_fact(int slot) { return slot; }
int off_fact(int slot) { return candidate_slots + slot; }

chain_node fact_node(int fact) {
    const bool on = fact < candidate_slots;
    const int slot = on ? fact : fact - candidate_slots;
    return {static_cast<std::uint8_t>(slot_cell(slot)), static_cast<std::uint8_t>(slot_digit(slot)), on};
}

// What one assumption implies.
struct branch {
    candidate_bits on, off;    // candidates made true, made false
    bool broken = false;       // the assumption breaks the grid
    int broken_fact = no_fact; // the last link before it breaks
    int broken_house = -1;     // the house left without a digit, or -1 for an empty cell
};

// Follows an assumption by singles on a private copy of the grid. depth[f]
// is the number of links from the assumption to fact f; parent[f] (when
// asked for) the fact that made f follow.
class propagator {
public:
    explicit propagator(const candidate_grid& g) {
        for (int c = 0; c < cell_count; ++c) {
            _base_candidates[c] = g.candidates(c);
            _base_values[c] = static_cast<std::uint8_t>(g.value(c));
        }
        for (int h = 0; h < house_count; ++h)
            for (int c : cells_of(h))
                if (g.value(c)) _base_placed[h] |= bit(g.value(c));
    }

    // assumption: on_fact(slot) or off_fact(slot).
    void run(int assumption, branch& out, std::uint8_t* depth, std::int16_t* parent) {
        _candidates = _base_candidates;
        _values = _base_values;
        _placed = _base_placed;
        _out = &out;
        _depth = depth;
        _parent = parent;
        _pending_count = 0;
        _root = assumption;
        out = branch{};
        const chain_node a = fact_node(assumption);
        if (!(a.on ? assign(a.cell, a.digit, no_fact) : strike(a.cell, a.digit, no_fact))) return;
        for (;;) {
            for (int i = 0; i < _pending_count; ++i)
                if (!assign(_pending[i].cell, _pending[i].digit, _pending[i].cause)) return;
            _pending_count = 0;
            if (!hidden_singles()) return;
            if (_pending_count == 0) return;
        }
    }

private:
    struct pending {
        std::uint8_t cell;
        std::uint8_t digit;
        int cause;
    };

    static int slot_of_fact(int fact) { return fact < candidate_slots ? fact : fact - candidate_slots; }

    // A slot is made true or false at most once in a branch, so one depth
    // per slot serves both.
    void record(int fact, int cause) {
        _depth[slot_of_fact(fact)] = cause == no_fact ? 0 : static_cast<std::uint8_t>(_depth[slot_of_fact(cause)] + 1);
        if (_parent) _parent[fact] = static_cast<std::int16_t>(cause);
    }

    bool fail(int fact, int house) {
        _out->broken = true;
        _out->broken_fact = fact;
        _out->broken_house = house;
        return false;
    }

    // Places digit in cell unless the cell is taken or the digit is gone
    // from it; in both cases the house scan finds the digit without a place.
    bool assign(int cell, int digit, int cause) {
        if (_values[cell] || !(_candidates[cell] & bit(digit))) return true;
        const int placed = on_fact(slot_of(cell, digit));
        _out->on.insert(slot_of(cell, digit));
        record(placed, cause);
        for (digit_mask rest = static_cast<digit_mask>(_candidates[cell] & ~bit(digit)); rest; rest &= rest - 1) {
            const int slot = slot_of(cell, __builtin_ctz(rest) + 1);
            _out->off.insert(slot);
            record(off_fact(slot), placed);
        }
        _candidates[cell] = 0;
        _values[cell] = static_cast<std::uint8_t>(digit);
        for (int h : houses_of(cell)) _placed[h] |= bit(digit);
        for (int p : peers_of(cell))
            if ((_candidates[p] & bit(digit)) && !strike(p, digit, placed)) return false;
        return true;
    }

    bool strike(int cell, int digit, int cause) {
        if (!(_candidates[cell] & bit(digit))) return true;
        _candidates[cell] &= static_cast<digit_mask>(~bit(digit));
        const int slot = slot_of(cell, digit);
        _out->off.insert(slot);
        record(off_fact(slot), cause);
        const digit_mask left = _candidates[cell];
        if (left == 0) return fail(off_fact(slot), -1);
        if ((left & (left - 1)) == 0)
            _pending[_pending_count++] = {static_cast<std::uint8_t>(cell), static_cast<std::uint8_t>(__builtin_ctz(left) + 1),
                                          off_fact(slot)};
        return true;
    }

    // The latest strike of digit in house: what left it one place or none.
    int last_strike(int house, int digit) const {
        int best = no_fact;
        for (int c : cells_of(house)) {
            const int slot = slot_of(c, digit);
            if (!_out->off.contains(slot)) continue;
            if (best == no_fact || _depth[slot] > _depth[slot_of_fact(best)]) best = off_fact(slot);
        }
        return best;
    }

    bool hidden_singles() {
        for (int h = 0; h < house_count; ++h) {
            digit_mask once = 0, twice = 0;
            for (int c : cells_of(h)) {
                twice = static_cast<digit_mask>(twice | (once & _candidates[c]));
                once |= _candidates[c];
            }
            const digit_mask missing = static_cast<digit_mask>(all_digits & ~(once | _placed[h]));
            if (missing) {
                const int digit = __builtin_ctz(missing) + 1;
                return fail(last_strike(h, digit), h);
            }
            for (digit_mask single = static_cast<digit_mask>(once & ~twice); single; single &= single - 1) {
                const int digit = __builtin_ctz(single) + 1;
                for (int c : cells_of(h)) {
                    if (!(_candidates[c] & bit(digit))) continue;
                    const int cause = last_strike(h, digit);
                    _pending[_pending_count++] = {static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(digit),
                                                  cause == no_fact ? _root : cause};
                }
            }
        }
        return true;
    }

    std::array<digit_mask, cell_count> _base_candidates{}, _candidates{};
    std::array<std::uint8_t, cell_count> _base_values{}, _values{};
    std::array<digit_mask, house_count> _base_placed{}, _placed{};
    std::array<pending, cell_count * 9 + house_count * 9> _pending{};
    int _pending_count = 0;
    int _root = no_fact;
    branch* _out = nullptr;
    std::uint8_t* _depth = nullptr;
    std::int16_t* _parent = nullptr;
};

// A way to branch: assumptions of which one must hold, the candidates of a
// cell or the places of a digit in a house.
struct fork {
    int cell = -1;
    int house = -1;
    int digit = 0;
    std::array<std::int16_t, 9> assumptions{};
    int count = 0;
};

struct choice {
    int cost = 1 << 30;
    int contradiction = no_fact;  // the assumption that breaks the grid
    fork split;
    int fact = no_fact;           // what every branch of split implies
};

class forcing_search {
public:
    explicit forcing_search(const candidate_grid& g)
        : _grid(g),
          _prop(g),
          _branches(fact_count),
          _depths(new std::uint8_t[static_cast<std::size_t>(fact_count) * candidate_slots]) {}

    found find() {
        candidate_bits present;
        for (int c = 0; c < cell_count; ++c)
            for (digit_mask m = _grid.candidates(c); m; m &= m - 1) present.insert(slot_of(c, __builtin_ctz(m) + 1));
        present.each([&](int slot) {
            for (int a : {on_fact(slot), off_fact(slot)}) _prop.run(a, _branches[a], depth(a), nullptr);
        });
        choice best;
        present.each([&](int slot) {
            for (int a : {on_fact(slot), off_fact(slot)}) {
                const branch& b = _branches[a];
                // A grid broken before any link follows proves nothing about a.
                if (!b.broken || b.broken_fact == no_fact) continue;
                const int cost = depth(a)[slot_of_fact(b.broken_fact)] + 1;
                if (cost < best.cost) {
                    best = choice{};
                    best.cost = cost;
                    best.contradiction = a;
                }
            }
        });
        for (int c = 0; c < cell_count; ++c) {
            fork f;
            f.cell = c;
            for (digit_mask m = _grid.candidates(c); m; m &= m - 1)
                f.assumptions[f.count++] = static_cast<std::int16_t>(on_fact(slot_of(c, __builtin_ctz(m) + 1)));
            consider(f, best);
        }
        for (int h = 0; h < house_count; ++h) {
            for (int d = 1; d <= 9; ++d) {
                fork f;
                f.house = h;
                f.digit = d;
                for (int c : cells_of(h))
                    if (_grid.has(c, d)) f.assumptions[f.count++] = static_cast<std::int16_t>(on_fact(slot_of(c, d)));
                consider(f, best);
            }
        }
        if (best.contradiction == no_fact && best.fact == no_fact) return std::nullopt;
        return build(best);
    }

private:
    static int slot_of_fact(int fact) { return fact < candidate_slots ? fact : fact - candidate_slots; }
    std::uint8_t* depth(int assumption) { return &_depths[static_cast<std::size_t>(assumption) * candidate_slots]; }

    // The cheapest fact every branch of f implies; a fork with a broken
    // branch is left to the contradiction it shows.
    void consider(const fork& f, choice& best) {
        if (f.count == 0) return;
        candidate_bits on = _branches[f.assumptions[0]].on, off = _branches[f.assumptions[0]].off;
        for (int i = 0; i < f.count; ++i) {
            const branch& b = _branches[f.assumptions[i]];
            if (b.broken) return;
            on &= b.on;
            off &= b.off;
        }
        auto weigh = [&](int fact) {
            int cost = 0;
            for (int i = 0; i < f.count; ++i) cost += depth(f.assumptions[i])[slot_of_fact(fact)] + 1;
            if (cost < best.cost) {
                best = choice{};
                best.cost = cost;
                best.split = f;
                best.fact = fact;
            }
        };
        on.each([&](int slot) { weigh(on_fact(slot)); });
        off.each([&](int slot) { weigh(off_fact(slot)); });
    }

    // The links from an assumption to fact, first to last.
    void append_path(int assumption, int fact, std::vector<chain_node>& chain) {
        branch b;
        _prop.run(assumption, b, _scratch_depth.data(), _parent.data());
        std::vector<chain_node> path;
        for (int f = fact; f != no_fact && path.size() <= static_cast<std::size_t>(cell_count * 9); f = _parent[f])
            path.push_back(fact_node(f));
        chain.insert(chain.end(), path.rbegin(), path.rend());
    }

    found build(const choice& best) {
        step s;
        s.kind = technique::forcing_chain;
        if (best.contradiction != no_fact) {
            const branch& b = _branches[best.contradiction];
            append_path(best.contradiction, b.broken_fact, s.chain);
            const chain_node a = fact_node(best.contradiction);
            (a.on ? s.removed : s.placed).push_back({a.cell, a.digit});
            s.cells.push_back(a.cell);
            s.digits.push_back(a.digit);
            if (b.broken_house >= 0) s.houses.push_back(b.broken_house);
            return s;
        }
        const fork& f = best.split;
        for (int i = 0; i < f.count; ++i) append_path(f.assumptions[i], best.fact, s.chain);
        const chain_node n = fact_node(best.fact);
        (n.on ? s.placed : s.removed).push_back({n.cell, n.digit});
        if (f.house >= 0) {
            for (int i = 0; i < f.count; ++i) s.cells.push_back(fact_node(f.assumptions[i]).cell);
            s.houses.push_back(f.house);
            s.digits.push_back(f.digit);
        } else {
            s.cells.push_back(f.cell);
            s.digits = digits_of(_grid.candidates(f.cell));
        }
        return s;
    }

    const candidate_grid& _grid;
    propagator _prop;
    std::vector<branch> _branches;
    std::unique_ptr<std::uint8_t[]> _depths;  // per assumption, per slot; read only where set
    std::array<std::uint8_t, candidate_slots> _scratch_depth{};
    std::array<std::int16_t, fact_count> _parent{};
};

std::string candidate_text(const chain_node& n, bool is) {
    return format(is ? tr("%1$s is %2$d") : tr("%1$s is not %2$d"), cell_name(n.cell), n.digit);
}

}  // namespace

found find_forcing_chain(const candidate_grid& g) { return forcing_search(g).find(); }

std::string describe_forcing(const step& s) {
    if (s.chain.empty() || (s.placed.empty() && s.removed.empty())) return name_only(s.kind);
    const chain_node& first = s.chain.front();
    const candidate& result = s.placed.empty() ? s.removed[0] : s.placed[0];
    const bool contradiction = s.placed.size() + s.removed.size() == 1 && first.on == s.placed.empty() &&
                               result.cell == first.cell && result.digit == first.digit;
    if (contradiction) {
        const chain_node& last = s.chain.back();
        const std::string broken = s.houses.empty()
                                       ? format(tr("%s with no candidate"), cell_name(last.cell))
                                       : format(tr("no place for %1$d in %2$s"), last.digit, house_name(s.houses[0]));
        return format(tr("Forcing chain: assuming %1$s leads to a contradiction (%2$s, which leaves %3$s), so %4$s."),
                      candidate_text(first, first.on), chain_text(s.chain, 0, s.chain.size()), broken,
                      candidate_text(first, !first.on));
    }
    // A branch starts at an on node of the branching cell, or of the
    // branching digit in one of its places.
    const bool by_house = !s.houses.empty() && !s.digits.empty();
    auto starts_branch = [&](const chain_node& n) {
        if (!n.on) return false;
        if (!by_house) return !s.cells.empty() && n.cell == s.cells[0];
        return n.digit == s.digits[0] && std::find(s.cells.begin(), s.cells.end(), n.cell) != s.cells.end();
    };
    std::string branches;
    std::size_t from = 0;
    for (std::size_t i = 1; i <= s.chain.size(); ++i) {
        if (i < s.chain.size() && !starts_branch(s.chain[i])) continue;
        if (!branches.empty()) branches += "; ";
        branches += chain_text(s.chain, from, i);
        from = i;
    }
    const std::string result_text = candidate_text({result.cell, result.digit, true}, !s.placed.empty());
    if (by_house)
        return format(tr("Forcing chain: wherever %1$d goes in %2$s, %3$s (%4$s)."), s.digits[0],
                      house_name(s.houses[0]), result_text, branches);
    return format(tr("Forcing chain: whichever candidate %1$s takes, %2$s (%3$s)."),
                  cell_name(s.cells.empty() ? first.cell : s.cells[0]), result_text, branches);
}

}  // namespace logic
