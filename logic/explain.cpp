// Names of cells and houses, and the sentence of a step: each family writes
// its own techniques' sentences from the step's fields.
#include "finders.h"

namespace logic {

std::string cell_name(int cell) {
    return "r" + std::to_string(row_of(cell) + 1) + "c" + std::to_string(column_of(cell) + 1);
}

std::string house_name(int house) {
    const int number = house % 9 + 1;
    if (house < 9) return format(tr("row %d"), number);
    if (house < 18) return format(tr("column %d"), number);
    return format(tr("box %d"), number);
}

std::string and_list(const std::vector<std::string>& parts) {
    std::string out;
    for (std::size_t k = 0; k < parts.size(); ++k) {
        if (k == 0)
            out = parts[k];
        else if (k + 1 == parts.size())
            out = format(tr("%s and %s"), out, parts[k]);
        else
            out = format(tr("%s, %s"), out, parts[k]);
    }
    return out;
}

std::string cell_list(const std::vector<int>& cells) {
    std::vector<std::string> names;
    for (int c : cells) names.push_back(cell_name(c));
    return and_list(names);
}

std::string digit_list(const std::vector<int>& digits, const char* separator) {
    std::string out;
    for (std::size_t k = 0; k < digits.size(); ++k) {
        if (k > 0) out += separator;
        out += std::to_string(digits[k]);
    }
    return out;
}

std::string removal_list(const std::vector<candidate>& removed) {
    // Grouped by digit, digits in the order they first appear.
    std::vector<int> order;
    for (const candidate& r : removed) {
        bool seen = false;
        for (int d : order) seen = seen || d == r.digit;
        if (!seen) order.push_back(r.digit);
    }
    std::vector<std::string> parts;
    for (int d : order) {
        std::vector<int> cells;
        for (const candidate& r : removed)
            if (r.digit == d) cells.push_back(r.cell);
        parts.push_back(format(tr("%1$s from %2$s"), d, cell_list(cells)));
    }
    return and_list(parts);
}

std::string name_only(technique kind) {
    // TRANSLATORS: a technique's name alone as a sentence, for a step too short to explain.
    return format(tr("%s."), tr(info(kind).name));
}

std::string explain(const step& s) {
    switch (s.kind) {
        case technique::full_house:
        case technique::hidden_single:
        case technique::naked_single:
            return describe_single(s);
        case technique::locked_pointing:
        case technique::locked_claiming:
            return describe_intersection(s);
        case technique::naked_pair:
        case technique::hidden_pair:
        case technique::naked_triple:
        case technique::hidden_triple:
        case technique::naked_quad:
        case technique::hidden_quad:
            return describe_subset(s);
        case technique::x_wing:
        case technique::swordfish:
        case technique::jellyfish:
        case technique::finned_x_wing:
        case technique::sashimi_x_wing:
        case technique::finned_swordfish:
        case technique::sashimi_swordfish:
        case technique::finned_jellyfish:
        case technique::sashimi_jellyfish:
            return describe_fish(s);
        case technique::skyscraper:
        case technique::two_string_kite:
        case technique::empty_rectangle:
        case technique::simple_colouring:
        case technique::x_chain:
            return describe_single_digit(s);
        case technique::xy_wing:
        case technique::xyz_wing:
        case technique::w_wing:
        case technique::remote_pair:
        case technique::xy_chain:
            return describe_wing(s);
        case technique::unique_rectangle_1:
        case technique::unique_rectangle_2:
        case technique::unique_rectangle_3:
        case technique::unique_rectangle_4:
        case technique::bug_plus_1:
            return describe_uniqueness(s);
        case technique::als_xz:
        case technique::als_xy_wing:
            return describe_als(s);
        case technique::nice_loop:
        case technique::forcing_chain:
            return describe_chain(s);
    }
    return tr(info(s.kind).name);
}

}  // namespace logic
