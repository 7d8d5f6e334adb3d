// Nice loops and forcing chains: example positions with their exact
// removals, positions where nothing applies, and soundness along the walk
// through easy and hard puzzles.
#include "finders.h"
#include "positions.h"

#include <algorithm>
#include <set>

using namespace logic;

namespace {

// Digit d struck from every cell of a house except the listed ones.
std::string only_places(int digit, const std::vector<std::string>& all, const std::vector<std::string>& keep) {
    std::string out;
    for (const std::string& c : all)
        if (std::find(keep.begin(), keep.end(), c) == keep.end()) out += " -" + std::to_string(digit) + ":" + c;
    return out;
}

std::vector<std::string> column_cells(int column) {
    std::vector<std::string> out;
    for (int r = 1; r <= 9; ++r) out.push_back("r" + std::to_string(r) + "c" + std::to_string(column));
    return out;
}

// "r5c1-1" for each removed candidate, "r5c1=1" for each placed one.
std::set<std::string> outcome_of(const step& s) {
    std::set<std::string> out;
    for (const candidate& r : s.removed) out.insert(cell_name(r.cell) + "-" + std::to_string(r.digit));
    for (const candidate& p : s.placed) out.insert(cell_name(p.cell) + "=" + std::to_string(p.digit));
    return out;
}

// "r5c2-1 r5c3-1 ..." for the cells of a line but the skipped ones.
std::string line_removals(const std::vector<std::string>& cells, const std::vector<std::string>& skip, int digit) {
    std::string out;
    for (const std::string& c : cells)
        if (std::find(skip.begin(), skip.end(), c) == skip.end()) out += c + "-" + std::to_string(digit) + " ";
    return out;
}

std::vector<std::string> row_cells(int row) {
    std::vector<std::string> out;
    for (int c = 1; c <= 9; ++c) out.push_back("r" + std::to_string(row) + "c" + std::to_string(c));
    return out;
}

struct example {
    const char* name;
    candidate_grid grid;
    std::string removals;     // as outcome_of words
    std::string first_links;  // the chain's opening, as the sentence writes it
};

using finder = found (*)(const candidate_grid&);

void expect_example(finder find, const example& e) {
    SCOPED_TRACE(e.name);
    const found s = find(e.grid);
    ASSERT_TRUE(s.has_value()) << "nothing found";
    EXPECT_EQ(words(e.removals), outcome_of(*s)) << explain(*s);
    const std::string text = explain(*s);
    EXPECT_NE(std::string::npos, text.find(e.first_links)) << text;
    for (const candidate& r : s->removed) EXPECT_NE(std::string::npos, text.find(cell_name(r.cell))) << text;
}

}  // namespace

// ---------------------------------------------------------------- nice loops

TEST(NiceLoop, FindsExactlyTheExpectedRemovals) {
    const std::vector<example> examples = {
        // r1c1=1 or r5c5=1 through the bivalue cells r1c5 and r5c5: r5c1
        // sees both ends.
        {"bivalue chain", open_grid("r1c1:12 r1c5:23 r5c5:31"), "r5c1-1",
         "r1c1\u22601 \u2192 r1c1=2 \u2192 r1c5\u22602 \u2192 r1c5=3 \u2192 r5c5\u22603 \u2192 r5c5=1"},
        // 1 has two places in columns 1 and 9, joined in row 8.
        {"conjugate pairs",
         open_grid(only_places(1, column_cells(1), {"r2c1", "r8c1"}) +
                   only_places(1, column_cells(9), {"r3c9", "r8c9"})),
         "r2c7-1 r2c8-1 r3c2-1 r3c3-1", "r2c1\u22601 \u2192 r8c1=1 \u2192 r8c9\u22601 \u2192 r3c9=1"},
        // Four bivalue cells close a loop; each weak link's digit leaves
        // the rest of the line it lies in.
        {"continuous loop", open_grid("r1c1:12 r1c5:23 r5c5:34 r5c1:41"),
         line_removals(column_cells(1), {"r1c1", "r5c1"}, 1) + line_removals(row_cells(1), {"r1c1", "r1c5"}, 2) +
             line_removals(column_cells(5), {"r1c5", "r5c5"}, 3) + line_removals(row_cells(5), {"r5c1", "r5c5"}, 4),
         "closes into a loop"},
    };
    for (const example& e : examples) expect_example(find_nice_loop, e);
}

TEST(NiceLoop, FindsNothingWithoutAChainThatRemovesSomething) {
    const std::vector<std::pair<const char*, candidate_grid>> grids = {
        {"no strong link", open_grid("")},
        {"chain whose ends share no peer candidate", open_grid("r1c1:12 r1c5:23")},
    };
    for (const auto& [name, grid] : grids) EXPECT_FALSE(find_nice_loop(grid).has_value()) << name;
}

// ---------------------------------------------------------------- forcing chains

// Found in a walk through a published hard list; each branch can be checked
// by hand on the picture.
const char* const cell_forcing_position =
    "[15] [36] [1568] [2367] [127] 9 [2367] 4 [268]"
    "9 [368] 2 [68] [37] 4 [3567] [357] 1"
    "[14] 7 [148] [236] 5 [1268] [236] 9 [268]"
    "[12] [18] 3 [458] 9 7 [456] [125] [456]"
    "[1257] 4 [1578] [35] 6 [58] [239] [1237] [2579]"
    "6 9 [57] 1 [234] [23] 8 [37] [457]"
    "3 2 [69] [467] [47] [56] 1 8 [579]"
    "8 5 [147] 9 [123] [123] [247] 6 [247]"
    "[47] [16] [1679] [2567] 8 [126] [4579] [25] 3";

const char* const house_forcing_position =
    "[59] 4 7 [36] 2 [689] [156] [368] [1368]"
    "8 [256] [2569] [45] [369] 1 [456] 7 [356]"
    "[15] 3 [16] [45] [68] 7 9 [48] 2"
    "[1237] [1289] [12348] [367] [39] 5 [1246] [23468] [13689]"
    "6 [29] [2349] 8 1 [239] [247] 5 [379]"
    "[12357] [12589] [123589] [367] 4 [2369] [126] [23689] [13689]"
    "[259] 7 [2589] 1 [568] [68] 3 [269] 4"
    "[235] [2568] [23568] 9 [3568] 4 [2567] 1 [567]"
    "4 [169] [13569] 2 7 [36] 8 [69] [569]";

TEST(ForcingChain, FindsExactlyTheExpectedStep) {
    const std::vector<example> examples = {
        // r1c1=1 forces r1c2 and r1c3 both to 3.
        {"contradiction", open_grid("r1c1:12 r1c2:13 r1c3:13"), "r1c1-1",
         "r1c1=1 \u2192 r1c2\u22601 \u2192 r1c2=3 \u2192 r1c3\u22603, which leaves r1c3 with no candidate"},
        // r2c5=3 puts 3 of row 3 in r3c7; r2c5=7 puts 7 of row 1 in r1c7.
        {"cell", grid_from_picture(cell_forcing_position), "r1c7-3",
         "whichever candidate r2c5 takes, r1c7 is not 3 (r2c5=3 \u2192 r3c4\u22603 \u2192 r3c7=3 \u2192 r1c7\u22603; "
         "r2c5=7"},
        // 9 of row 2 in r2c3 strikes r5c3 at once; in r2c5 it makes r4c5 3,
        // and 3 of row 5 then lands in r5c3.
        {"house", grid_from_picture(house_forcing_position), "r5c3-9",
         "wherever 9 goes in row 2, r5c3 is not 9 (r2c3=9 \u2192 r5c3\u22609; r2c5=9 \u2192"},
        // Assuming a candidate false can break the grid too: 5 has no other
        // place in row 1.
        {"placement", open_grid(only_places(5, row_cells(1), {"r1c4"})), "r1c4=5",
         "assuming r1c4 is not 5 leads to a contradiction (r1c4\u22605, which leaves no place for 5 in row 1), so "
         "r1c4 is 5."},
    };
    for (const example& e : examples) expect_example(find_forcing_chain, e);
}

TEST(ForcingChain, FindsNothingWhereNoAssumptionLeadsAnywhere) {
    EXPECT_FALSE(find_forcing_chain(open_grid("")).has_value());
    const std::string solved = "534678912672195348198342567859761423426853791713924856961537284287419635345286179";
    EXPECT_FALSE(find_forcing_chain(candidate_grid::from_givens(solved)).has_value());
}

// ---------------------------------------------------------------- soundness

namespace {

// The famous and listed hard puzzles, with three more that need chains.
std::vector<std::string> hard_chain_puzzles() {
    return hard_puzzles(80, {".......39.....1..5..3.5.8....8.9...6.7...2...1..4.......9.8..5..2....6..4..7.....",
                             "..............3.85..1.2.......5.7.....4...1...9.......5......73..2.1........4...9",
                             "8..........36......7..9.2...5...7.......457.....1...3...1....68..85...1..9....4.."});
}

void check_walk(const std::vector<std::string>& puzzles) {
    const auto chain_checks = [](const step& s) {
        EXPECT_FALSE(s.chain.empty()) << explain(s);
        const std::string text = explain(s);
        for (const candidate& p : s.placed) EXPECT_NE(std::string::npos, text.find(cell_name(p.cell))) << text;
    };
    check_steps_along_walk(puzzles, {find_nice_loop, find_forcing_chain}, chain_checks, "chain");
}

}  // namespace

TEST(ChainSoundness, EveryStepAlongTheWalkAgreesWithTheSolution) {
    // The slowest walk of the suites: a quarter of it under the sanitizers.
    check_walk(sanitized_sample(qqwing_collection(150), 4));
    check_walk(sanitized_sample(hard_chain_puzzles(), 4));
}

// How many hard puzzles the whole ladder finishes; a figure, not a check, as
// other families change under it.
TEST(ChainSoundness, ReportsTheShareOfHardPuzzlesSolved) {
    int solved = 0, total = 0;
    for (const std::string& p : hard_chain_puzzles()) {
        const rating r = rate(p);
        if (r.result == outcome::not_unique || r.result == outcome::no_solution) continue;
        ++total;
        solved += r.result == outcome::solved;
    }
    std::cout << solved << " of " << total << " hard puzzles solved\n";
    RecordProperty("hard_solved", solved);
    RecordProperty("hard_total", total);
}
