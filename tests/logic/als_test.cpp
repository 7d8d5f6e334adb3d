// Almost locked sets: example positions with their exact removals,
// positions where nothing applies, and soundness along the walk through easy
// and hard puzzles.
#include "finders.h"
#include "positions.h"

#include <set>

using namespace logic;

namespace {

std::set<std::string> removals_of(const step& s) {
    std::set<std::string> out;
    for (const candidate& r : s.removed) out.insert(cell_name(r.cell) + "-" + std::to_string(r.digit));
    return out;
}

using finder = found (*)(const candidate_grid&);

struct example {
    const char* name;
    finder find;
    candidate_grid grid;
    std::string removals;
    std::string sentence_part;
};

}  // namespace

TEST(Als, FindsExactlyTheExpectedRemovals) {
    const std::vector<example> examples = {
        // {r1c1} and {r2c3, r2c7} share 1 only in r1c1 and r2c3, which see
        // each other; so 2 is in r1c1 or r2c7.
        {"ALS-XZ", find_als_xz, open_grid("r1c1:12 r2c3:13 r2c7:23"), "r1c7-2 r1c8-2 r1c9-2 r2c1-2 r2c2-2",
         "the almost locked sets {r1c1} in row 1 and {r2c3 and r2c7} in row 2 cannot both hold 1"},
        // The plain XY-Wing as three one-cell sets: pivot r5c5 holds 1 or 2.
        {"ALS-XY-Wing of single cells", find_als_xy_wing, open_grid("r5c1:13 r1c5:23 r5c5:12"), "r1c1-3",
         "the almost locked set {r5c5} in row 5 holds 2 or 1"},
        // With a two-cell set {r1c5, r1c6} holding 2, 3 and 4, 3 lies in r5c1
        // or r1c6.
        {"ALS-XY-Wing with a larger set", find_als_xy_wing, open_grid("r5c1:13 r1c5:24 r1c6:34 r5c5:12"),
         "r1c1-3 r5c6-3", "either way 3 lies in one of them: remove 3 from r1c1 and r5c6."},
    };
    for (const example& e : examples) {
        SCOPED_TRACE(e.name);
        const found s = e.find(e.grid);
        ASSERT_TRUE(s.has_value()) << "nothing found";
        EXPECT_EQ(words(e.removals), removals_of(*s)) << explain(*s);
        const std::string text = explain(*s);
        EXPECT_NE(std::string::npos, text.find(e.sentence_part)) << text;
        // The sizes split the cells into the sets, each inside its house.
        ASSERT_EQ(s->houses.size(), s->set_sizes.size());
        std::size_t from = 0;
        for (std::size_t k = 0; k < s->houses.size(); ++k) {
            for (int i = 0; i < s->set_sizes[k]; ++i)
                EXPECT_TRUE(house_set(s->houses[k]).contains(s->cells.at(from + i))) << text;
            from += static_cast<std::size_t>(s->set_sizes[k]);
        }
        EXPECT_EQ(from, s->cells.size());
    }
}

TEST(Als, FindsNothingWithoutASecondSharedDigit) {
    const std::vector<std::pair<const char*, candidate_grid>> grids = {
        {"all open", open_grid("")},
        {"one bivalue cell", open_grid("r1c1:12")},
        // The sets share 1 and 3, but 3 is not restricted and 1 has no
        // cell seeing both sets' 1s.
        {"sets apart", open_grid("r1c1:13 r9c9:13")},
        // As in the ALS-XZ example, but r2c7 may be 1 too and does not see
        // r1c1: 1 is no longer restricted.
        {"shared digit not restricted", open_grid("r1c1:12 r2c3:13 r2c7:123")},
    };
    for (const auto& [name, grid] : grids) {
        EXPECT_FALSE(find_als_xz(grid).has_value()) << name;
        EXPECT_FALSE(find_als_xy_wing(grid).has_value()) << name;
    }
}

TEST(AlsSoundness, EveryStepAlongTheWalkAgreesWithTheSolution) {
    const std::vector<any_finder> finders = {find_als_xz, find_als_xy_wing};
    const auto nothing_more = [](const step&) {};
    const std::vector<std::string> hard =
        hard_puzzles(80, {"......52..8.4......3...9...5.1...6..2..7........3.....6...1..........7.4.......3."});
    // A quarter of the walk under the sanitizers, which slow it tenfold.
    check_steps_along_walk(sanitized_sample(qqwing_collection(150), 4), finders, nothing_more, "ALS");
    check_steps_along_walk(sanitized_sample(hard, 4), finders, nothing_more, "ALS");
}
