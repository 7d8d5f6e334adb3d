// sudoku-batch --generate run as a separate process, its puzzles checked
// with the tool's own --solve and --rate.
#include "batch_runner.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// The image of a cell under a symmetry named as --symmetry names it.
int image(int cell, const std::string& symmetry) {
    const int r = cell / 9, c = cell % 9;
    if (symmetry == "rotational") return (8 - r) * 9 + 8 - c;
    if (symmetry == "mirror") return r * 9 + 8 - c;
    if (symmetry == "diagonal") return c * 9 + r;
    return cell;
}

bool given(char ch) { return ch >= '1' && ch <= '9'; }

}  // namespace

// Each line is a puzzle of the asked symmetry that --solve finds one
// solution for and --rate places in the asked level's range.
TEST(BatchTool, GeneratedPuzzlesHaveOneSolutionTheSymmetryAndTheLevel) {
    const struct {
        std::vector<std::string> options;
        int count;
        std::string symmetry;  // the one the options ask for
        double above, up_to;   // the level's rating range
    } cases[] = {
        {{}, 12, "rotational", 1.5, 3.4},
        {{"--level", "easy", "--symmetry", "none"}, 6, "none", 0.0, 1.5},
        {{"--level=hard", "--symmetry=mirror"}, 6, "mirror", 3.4, 4.7},
        {{"--symmetry", "diagonal", "--level", "expert", "--jobs", "2"}, 3, "diagonal", 4.7, 5.8},
        {{"--level", "extreme"}, 2, "rotational", 5.8, 1e9},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"--generate", std::to_string(c.count), "--seed", "2026"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        std::string command;
        for (const std::string& a : args) command += " " + a;
        SCOPED_TRACE(command);
        const run_result made = run_batch(args);
        ASSERT_EQ(0, made.status) << made.err;
        EXPECT_EQ("", made.err);
        const auto puzzles = records(made.out);
        ASSERT_EQ(static_cast<std::size_t>(c.count), puzzles.size());
        for (const auto& fields : puzzles) {
            ASSERT_EQ(1u, fields.size());
            const std::string& p = fields[0];
            ASSERT_EQ(81u, p.size()) << p;
            EXPECT_EQ(std::string::npos, p.find_first_not_of(".123456789")) << p;
            for (int cell = 0; cell < 81; ++cell)
                EXPECT_EQ(given(p[cell]), given(p[image(cell, c.symmetry)]))
                    << "cell " << cell << " breaks the symmetry of " << p;
        }
        const auto solved = records(run_batch({"--solve"}, made.out).out);
        const auto rated = records(run_batch({"--rate"}, made.out).out);
        ASSERT_EQ(puzzles.size(), solved.size());
        ASSERT_EQ(puzzles.size(), rated.size());
        for (std::size_t i = 0; i < puzzles.size(); ++i) {
            SCOPED_TRACE(puzzles[i][0]);
            EXPECT_EQ("1", solved[i][0]);
            EXPECT_EQ("solved", rated[i][3]);
            const double rating = std::stod(rated[i][0]);
            EXPECT_TRUE(c.above < rating && rating <= c.up_to) << "rated " << rated[i][0];
        }
    }
}

// Each puzzle's seed comes from --seed and its place in the output, so the
// thread count and the order of the options change nothing; another seed,
// or none, gives other puzzles.
TEST(BatchTool, GeneratedPuzzlesRepeatForASeedWhateverTheThreads) {
    const std::vector<std::string> base = {"--generate", "40", "--seed", "7", "--level", "easy"};
    const run_result one = run_batch(base);
    ASSERT_EQ(0, one.status) << one.err;
    ASSERT_EQ(40u, records(one.out).size());
    for (const char* jobs : {"1", "3", "8"}) {
        std::vector<std::string> args = base;
        args.push_back("--jobs");
        args.push_back(jobs);
        EXPECT_EQ(one.out, run_batch(args).out) << "--jobs " << jobs;
    }
    EXPECT_EQ(one.out, run_batch({"--level", "easy", "--seed=7", "--generate=40"}).out)
        << "the order of the options matters";

    const std::string first_ten = run_batch({"--generate", "10", "--seed", "7", "--level", "easy"}).out;
    EXPECT_EQ(one.out.substr(0, first_ten.size()), first_ten) << "a shorter run starts with other puzzles";

    std::set<std::string> runs = {one.out};
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--generate", "40", "--seed", "8", "--level", "easy"},
          std::vector<std::string>{"--generate", "40", "--level", "easy"},
          std::vector<std::string>{"--generate", "40", "--level", "easy"}})
        runs.insert(run_batch(args).out);
    EXPECT_EQ(4u, runs.size()) << "another seed, or none, repeats a run";
}
