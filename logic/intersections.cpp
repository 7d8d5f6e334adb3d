// Locked candidates. Pointing: a digit's places in a box all lie in one row
// or column, so the digit goes nowhere else on that line. Claiming: a
// digit's places in a row or column all lie in one box, so it goes nowhere
// else in that box. houses = {the house the digit is confined in, the house
// it is struck from}, digits = {digit}, cells = the digit's places.
#include "finders.h"

namespace logic {

namespace {

bool placed_in(const candidate_grid& g, int house, int digit) {
    for (const int c : cells_of(house))
        if (g.value(c) == digit) return true;
    return false;
}

// The open cells holding each digit, found once per search.
struct digit_cells {
    std::array<cell_set, 10> with;
    explicit digit_cells(const candidate_grid& g) {
        for (int d = 1; d <= 9; ++d) with[d] = g.cells_with(d);
    }
};

// The step when digit's places in house (at least one) all lie in target:
// strike it from target's other cells.
found confined(const candidate_grid& g, const digit_cells& w, technique kind, int house, int target, int digit) {
    const cell_set places = w.with[digit] & house_set(house);
    if (places.empty() || (places - house_set(target)) != cell_set{}) return std::nullopt;
    const cell_set struck = (w.with[digit] & house_set(target)) - house_set(house);
    if (struck.empty() || placed_in(g, house, digit)) return std::nullopt;
    step s;
    for (const int c : struck.cells())
        s.removed.push_back({static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(digit)});
    s.kind = kind;
    s.houses = {house, target};
    s.digits = {digit};
    s.cells = places.cells();
    return s;
}

}  // namespace

found find_locked_pointing(const candidate_grid& g) {
    const digit_cells w(g);
    for (int box = 0; box < 9; ++box) {
        const int first = cells_of(box_house(box))[0];
        for (int digit = 1; digit <= 9; ++digit) {
            for (int k = 0; k < 3; ++k) {
                const int house = box_house(box);
                if (found s = confined(g, w, technique::locked_pointing, house, row_house(row_of(first) + k), digit))
                    return s;
                if (found s = confined(g, w, technique::locked_pointing, house, column_house(column_of(first) + k), digit))
                    return s;
            }
        }
    }
    return std::nullopt;
}

found find_locked_claiming(const candidate_grid& g) {
    const digit_cells w(g);
    for (int line = 0; line < 18; ++line) {
        for (int digit = 1; digit <= 9; ++digit) {
            for (int k = 0; k < 3; ++k) {
                // The three boxes a line crosses hold its cells 0, 3 and 6.
                const int box = box_house(box_of(cells_of(line)[k * 3]));
                if (found s = confined(g, w, technique::locked_claiming, line, box, digit)) return s;
            }
        }
    }
    return std::nullopt;
}

std::string describe_intersection(const step& s) {
    if (s.houses.size() < 2 || s.digits.empty()) return name_only(s.kind);
    const std::string digit = std::to_string(s.digits.front());
    const std::string target = house_name(s.houses[1]);
    return format(tr("In %1$s, %2$s lies only in %3$s, so it can go nowhere else in %3$s: remove %4$s."),
                  house_name(s.houses[0]), digit, target, removal_list(s.removed));
}

}  // namespace logic
