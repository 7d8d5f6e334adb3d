// The technique finders, one family per source file. Each finder looks at
// a grid and returns the first step of its technique that makes progress
// (places a digit or removes at least one candidate present in the grid),
// or nothing. A finder never changes the grid, never searches for the
// solution, and must be sound for any grid that has a solution: it places
// only digits and removes only candidates that every solution of the grid
// agrees with. Uniqueness finders may rely on the grid having exactly one
// solution; the ladder calls them only when the caller says so.
//
// Each family file also writes the sentences of its own techniques
// (describe_*), from the step's fields alone; explain() picks the family.
#ifndef SUDOKU_LOGIC_FINDERS_H
#define SUDOKU_LOGIC_FINDERS_H

#include "logic.h"
#include "i18n.h"

#include <array>
#include <optional>
#include <string>

namespace logic {

using i18n::format;
using i18n::tr;
using i18n::trn;

using found = std::optional<step>;

// singles.cpp
found find_full_house(const candidate_grid& g);
found find_hidden_single(const candidate_grid& g);
found find_naked_single(const candidate_grid& g);
std::string describe_single(const step& s);

// intersections.cpp
found find_locked_pointing(const candidate_grid& g);
found find_locked_claiming(const candidate_grid& g);
std::string describe_intersection(const step& s);

// subsets.cpp: size 2..4
found find_naked_subset(const candidate_grid& g, int size);
found find_hidden_subset(const candidate_grid& g, int size);
std::string describe_subset(const step& s);

// fish.cpp: size 2 (X-Wing), 3 (Swordfish), 4 (Jellyfish)
found find_basic_fish(const candidate_grid& g, int size);
found find_finned_fish(const candidate_grid& g, int size, bool sashimi);
std::string describe_fish(const step& s);

// single_digit.cpp
found find_skyscraper(const candidate_grid& g);
found find_two_string_kite(const candidate_grid& g);
found find_empty_rectangle(const candidate_grid& g);
found find_simple_colouring(const candidate_grid& g);
found find_x_chain(const candidate_grid& g);
std::string describe_single_digit(const step& s);

// wings.cpp
found find_xy_wing(const candidate_grid& g);
found find_xyz_wing(const candidate_grid& g);
found find_w_wing(const candidate_grid& g);
found find_remote_pair(const candidate_grid& g);
found find_xy_chain(const candidate_grid& g);
std::string describe_wing(const step& s);

// uniqueness.cpp: only for grids with exactly one solution
found find_unique_rectangle(const candidate_grid& g, int type);
found find_bug_plus_1(const candidate_grid& g);
std::string describe_uniqueness(const step& s);

// als.cpp: almost locked sets
found find_als_xz(const candidate_grid& g);
found find_als_xy_wing(const candidate_grid& g);
std::string describe_als(const step& s);

// chains.cpp: alternating inference chains and forcing chains
found find_nice_loop(const candidate_grid& g);
found find_forcing_chain(const candidate_grid& g);
std::string describe_chain(const step& s);

// Helpers for finders and their texts (grid.cpp, explain.cpp).
// "X-Wing." for a step whose fields are too few for its sentence.
std::string name_only(technique kind);
int popcount(unsigned bits);
// The lowest digit of a non-empty mask.
inline int lowest_digit(unsigned mask) { return __builtin_ctz(mask) + 1; }
// The digits placed in each house. A player's grid may keep a candidate of
// a digit already placed in the house, which would fake a strong link or a
// pattern that counts candidates.
std::array<digit_mask, house_count> placed_digits(const candidate_grid& g);
// The digits of a mask in ascending order.
std::vector<int> digits_of(digit_mask mask);
// "r1c2, r1c3 and r4c5"; "r1c2" for one cell.
std::string cell_list(const std::vector<int>& cells);
// "r1c2-5, r1c3-5" style list of removed candidates as a sentence part:
// "5 from r1c2 and r1c3".
std::string removal_list(const std::vector<candidate>& removed);
// "2/7" for a set of digits.
std::string digit_list(const std::vector<int>& digits, const char* separator = "/");
// Keeps only removals of candidates the grid holds; drops duplicates.
void keep_present(const candidate_grid& g, std::vector<candidate>& removed);

}  // namespace logic

#endif
