// Naked and hidden pairs, triples and quads, in every house. Naked: n cells
// of a house hold only n digits between them, so the house's other cells
// cannot take those digits. Hidden: n digits of a house fit only in n cells,
// so those cells can hold nothing else. cells = the subset's cells, digits =
// its digits, houses = {the house}.
#include "finders.h"

namespace logic {

namespace {

technique subset_kind(bool naked, int size) {
    switch (size) {
        case 2: return naked ? technique::naked_pair : technique::hidden_pair;
        case 3: return naked ? technique::naked_triple : technique::hidden_triple;
        default: return naked ? technique::naked_quad : technique::hidden_quad;
    }
}

// Calls visit with every choice of size members out of 0..count-1, as a bit
// mask, in ascending order, until it returns true.
template <class Visit>
bool choose(int count, int size, unsigned chosen, int from, Visit&& visit) {
    if (size == 0) return visit(chosen);
    for (int k = from; k <= count - size; ++k)
        if (choose(count, size - 1, chosen | 1u << k, k + 1, visit)) return true;
    return false;
}

found naked_in(const candidate_grid& g, int house, int size) {
    const auto& cells = cells_of(house);
    // Cells with 2..size candidates can be members; a single is another rung.
    int members[9], count = 0;
    for (const int c : cells) {
        const int n = popcount(g.candidates(c));
        if (g.value(c) == 0 && n >= 2 && n <= size) members[count++] = c;
    }
    found out;
    choose(count, size, 0u, 0, [&](unsigned chosen) {
        digit_mask digits = 0;
        cell_set subset;
        for (int k = 0; k < count; ++k) {
            if (!(chosen >> k & 1u)) continue;
            digits |= g.candidates(members[k]);
            subset.insert(members[k]);
        }
        if (popcount(digits) != size) return false;
        step s;
        for (const int c : cells) {
            if (subset.contains(c)) continue;
            for (digit_mask m = g.candidates(c) & digits; m; m &= m - 1)
                s.removed.push_back({static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(__builtin_ctz(m) + 1)});
        }
        if (s.removed.empty()) return false;
        s.kind = subset_kind(true, size);
        s.cells = subset.cells();
        s.digits = digits_of(digits);
        s.houses = {house};
        out = std::move(s);
        return true;
    });
    return out;
}

found hidden_in(const candidate_grid& g, int house, int size) {
    const auto& cells = cells_of(house);
    digit_mask placed = 0;
    for (const int c : cells)
        if (g.value(c)) placed |= bit(g.value(c));
    // Digits with 1..size places can be members; a digit with more cannot
    // share size cells with the others.
    int members[9], count = 0;
    std::uint16_t places[10] = {};
    for (int d = 1; d <= 9; ++d) {
        places[d] = g.places(house, d);
        const int n = popcount(places[d]);
        if (!(placed & bit(d)) && n >= 1 && n <= size) members[count++] = d;
    }
    found out;
    choose(count, size, 0u, 0, [&](unsigned chosen) {
        std::uint16_t where = 0;
        digit_mask digits = 0;
        for (int k = 0; k < count; ++k) {
            if (!(chosen >> k & 1u)) continue;
            where |= places[members[k]];
            digits |= bit(members[k]);
        }
        if (popcount(where) != size) return false;
        step s;
        for (int k = 0; k < 9; ++k) {
            if (!(where >> k & 1u)) continue;
            const int c = cells[k];
            s.cells.push_back(c);
            for (digit_mask m = g.candidates(c) & ~digits; m; m &= m - 1)
                s.removed.push_back({static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(__builtin_ctz(m) + 1)});
        }
        if (s.removed.empty()) return false;
        s.kind = subset_kind(false, size);
        s.digits = digits_of(digits);
        s.houses = {house};
        out = std::move(s);
        return true;
    });
    return out;
}

// "2 and 7", "2, 7 and 9".
std::string digit_words(const std::vector<int>& digits) {
    std::vector<std::string> parts;
    for (int d : digits) parts.push_back(std::to_string(d));
    return and_list(parts);
}

bool naked(technique kind) {
    return kind == technique::naked_pair || kind == technique::naked_triple || kind == technique::naked_quad;
}

}  // namespace

found find_naked_subset(const candidate_grid& g, int size) {
    for (int h = 0; h < house_count; ++h)
        if (found s = naked_in(g, h, size)) return s;
    return std::nullopt;
}

found find_hidden_subset(const candidate_grid& g, int size) {
    for (int h = 0; h < house_count; ++h)
        if (found s = hidden_in(g, h, size)) return s;
    return std::nullopt;
}

std::string describe_subset(const step& s) {
    if (s.houses.empty() || s.cells.empty() || s.digits.empty()) return name_only(s.kind);
    const std::string house = house_name(s.houses.front());
    const std::string cells = cell_list(s.cells);
    const std::string digits = digit_words(s.digits);
    if (naked(s.kind))
        return format(tr("In %1$s, %2$s hold only %3$s, so no other cell of %1$s can take them: remove %4$s."), house,
                      cells, digits, removal_list(s.removed));
    return format(tr("In %1$s, %2$s fit only in %3$s, so those cells can hold nothing else: remove %4$s."), house,
                  digits, cells, removal_list(s.removed));
}

}  // namespace logic
