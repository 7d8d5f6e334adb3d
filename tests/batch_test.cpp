// Runs the built sudoku-batch as a separate process, as a pipeline would.
// The --generate tests are in batch_generate_test.cpp.
#include "batch_runner.h"
#include "sudoku.h"
#include "sample_facts.h"
#include "sudoku_version.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string result_line(const std::string& loaded, const std::string& solved, int passes, int open,
                        const std::string& check) {
    std::ostringstream line;
    line << loaded << '\t' << solved << '\t' << passes << '\t' << open << '\t' << check << '\n';
    return line.str();
}

// The stated outcome of a sample board: its texts, the productive passes and
// the cells left open.
std::string sample_line(const std::string& name) {
    const sample_board& s = sample(name);
    const sample_solve_facts& f = solve_facts(name);
    return result_line(s.scanned, s.solution, f.passes(), f.open_at_end(), "ok");
}

std::string repeat(const std::string& text, int times) {
    std::string all;
    for (int i = 0; i < times; ++i) all += text;
    return all;
}

// The first lines of bench/collection.txt, found beside this source file.
std::vector<std::string> collection(std::size_t limit) {
    const fs::path tree = fs::path(__FILE__).parent_path().parent_path();
    const fs::path path = tree / "bench" / "collection.txt";
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot open " + path.string());
    std::vector<std::string> puzzles;
    std::string line;
    while (puzzles.size() < limit && std::getline(in, line)) puzzles.push_back(line);
    return puzzles;
}

std::string lines_of(const std::vector<std::string>& puzzles) {
    std::string all;
    for (const std::string& p : puzzles) all += p + "\n";
    return all;
}

// A candidate grid kept apart from the logic engine's, so that the tool's
// steps are checked against plain rules: the givens placed, each open cell
// holding the digits its peers have not taken.
class pencil_grid {
public:
    explicit pencil_grid(const std::string& givens) {
        _candidates.fill(0x1ff);
        for (int c = 0; c < 81 && c < static_cast<int>(givens.size()); ++c)
            if (givens[c] >= '1' && givens[c] <= '9') Place(c, givens[c] - '0');
    }
    bool Has(int cell, int digit) const {
        return _values[cell] == 0 && (_candidates[cell] >> (digit - 1)) & 1u;
    }
    void Place(int cell, int digit) {
        _values[cell] = digit;
        _candidates[cell] = 0;
        for (int other = 0; other < 81; ++other)
            if (sees(cell, other)) _candidates[other] &= ~(1u << (digit - 1));
    }
    void Remove(int cell, int digit) { _candidates[cell] &= ~(1u << (digit - 1)); }
    // The placed digits, "." for open cells.
    std::string Text() const {
        std::string text;
        for (int v : _values) text += v ? static_cast<char>('0' + v) : '.';
        return text;
    }

private:
    static bool sees(int a, int b) {
        const bool same_box = a / 27 == b / 27 && a % 9 / 3 == b % 9 / 3;
        return a != b && (a / 9 == b / 9 || a % 9 == b % 9 || same_box);
    }
    std::array<int, 81> _values{};
    std::array<unsigned, 81> _candidates{};
};

struct move {
    int cell;
    int digit;
};

// "r5c6=7,r1c2=3" with sign '=' or "r1c2-5,r1c3-5" with sign '-'; nothing when
// a part does not have that form.
std::optional<std::vector<move>> parse_moves(const std::string& field, char sign) {
    std::vector<move> moves;
    if (field.empty()) return moves;
    for (const std::string& part : split(field, ',')) {
        int row = 0, column = 0, digit = 0, used = 0;
        const std::string format = std::string("r%1dc%1d") + sign + "%1d%n";
        if (std::sscanf(part.c_str(), format.c_str(), &row, &column, &digit, &used) != 3 ||
            used != static_cast<int>(part.size()) || row < 1 || column < 1 || digit < 1)
            return std::nullopt;
        moves.push_back({(row - 1) * 9 + column - 1, digit});
    }
    return moves;
}

// A complete grid whose rows, columns and boxes each hold 1..9 once, and
// that keeps the givens.
bool solves(const std::string& solution, const std::string& givens) {
    if (solution.size() != 81) return false;
    for (int c = 0; c < 81; ++c) {
        if (solution[c] < '1' || solution[c] > '9') return false;
        if (c < static_cast<int>(givens.size()) && givens[c] >= '1' && givens[c] <= '9' &&
            givens[c] != solution[c])
            return false;
    }
    for (int unit = 0; unit < 9; ++unit) {
        unsigned row = 0, column = 0, box = 0;
        for (int i = 0; i < 9; ++i) {
            row |= 1u << (solution[unit * 9 + i] - '1');
            column |= 1u << (solution[i * 9 + unit] - '1');
            box |= 1u << (solution[unit / 3 * 27 + unit % 3 * 3 + i / 3 * 9 + i % 3] - '1');
        }
        if (row != 0x1ff || column != 0x1ff || box != 0x1ff) return false;
    }
    return true;
}

// A uniquely solvable puzzle that hidden singles finish; one that needs a
// locked candidate on the way; the solution of a third with three cells
// opened again, one in each of boxes 1, 5 and 9; that solution itself.
const std::string singles_puzzle =
    ".6..5..9.....4.8.7...8......85..9...1.27..6.....5.....4......1.9..1874.6.......82";
const std::string singles_solution =
    "867253194351946827249871563785469231192738645634512978478625319923187456516394782";
const std::string locked_puzzle =
    "....3287......93.66...8......9......58.9.374.34..5....87.5.....9.5.......2.79..3.";
const std::string locked_solution =
    "194632875258479316637185924769814253582963741341257689873546192915328467426791538";
const std::string complete =
    "534678912672195348198342567859761423426853791713924856961537284287419635345286179";
const std::string three_open =
    "." + complete.substr(1, 39) + "." + complete.substr(41, 39) + ".";
const std::string two_fives = "  5   5";

}  // namespace

TEST(BatchTool, SampleBoardsFromStandardInputGiveTheirStatedResults) {
    std::string input, expected;
    for (const sample_board& s : sample_boards) {
        input += std::string(s.board) + "\n";
        expected += sample_line(s.name);
    }
    const run_result r = run_batch({}, input);
    EXPECT_EQ(0, r.status);
    EXPECT_EQ(expected, r.out);
    EXPECT_EQ("", r.err);
}

TEST(BatchTool, LineForms) {
    const std::string hard3 = sample("Hard Board 3").board;
    std::string dotted = hard3;
    for (char& ch : dotted)
        if (ch == ' ') ch = '.';
    const std::string row0_two_fives = "  5   5";
    const std::string row0_53 = "53";

    const struct {
        const char* what;
        std::string input;
        std::string expected;
    } cases[] = {
        {"CRLF line end", hard3 + "\r\n", sample_line("Hard Board 3")},
        {"no final line feed", hard3, sample_line("Hard Board 3")},
        {"dots for blanks", dotted + "\n", sample_line("Hard Board 3")},
        {"characters past the 81st", hard3 + "987654321 trailing\n", sample_line("Hard Board 3")},
        {"short line leaves the rest blank", row0_53 + "\r\n",
         result_line("53GGGGGGG" + repeat("GGGIIIIII", 2) + repeat("HHIIIIIII", 6),
                     "53GGGGGGG" + repeat("GGGIIIIII", 2) + repeat("HHIIIIIII", 6), 0, 79, "ok")},
        {"empty line is an empty board", "\n",
         result_line(std::string(81, 'I'), std::string(81, 'I'), 0, 81, "ok")},
        {"two fives in one row", row0_two_fives + "\n",
         result_line("HH5HHH5HH" + repeat("HHHIIIHHH", 2) + repeat("IIHIIIHII", 6),
                     "HH5HHH5HH" + repeat("HHHIIIHHH", 2) + repeat("IIHIIIHII", 6), 0, 79,
                     "Bad Board : cell[3,1] is 5 and cell[7,1] thinks it could be 5 too.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const run_result r = run_batch({}, c.input);
        EXPECT_EQ(0, r.status);
        EXPECT_EQ(c.expected, r.out);
    }
}

// Each line starts from an empty board, whatever the line before it left.
TEST(BatchTool, LinesAreIndependent) {
    const run_result r = run_batch({}, "  5   5\n\n" + std::string(sample("Easy Board 2").board) + "\n");
    ASSERT_EQ(0, r.status);
    std::istringstream lines(r.out);
    std::string line;
    std::vector<std::string> got;
    while (std::getline(lines, line)) got.push_back(line + "\n");
    ASSERT_EQ(3u, got.size());
    EXPECT_EQ(result_line(std::string(81, 'I'), std::string(81, 'I'), 0, 81, "ok"), got[1]);
    EXPECT_EQ(sample_line("Easy Board 2"), got[2]);
}

// Enough output to be written out in several blocks: nothing may be lost or
// reordered where one block ends and the next begins.
TEST(BatchTool, LongInputKeepsEveryLineInOrder) {
    std::string input, expected;
    for (int i = 0; i < 1500; ++i) {
        const sample_board& s = sample_boards[static_cast<std::size_t>(i) % sample_boards.size()];
        input += std::string(s.board) + "\n";
        expected += sample_line(s.name);
    }
    const run_result r = run_batch({}, input);
    EXPECT_EQ(0, r.status);
    EXPECT_TRUE(r.out == expected) << "output of " << r.out.size() << " bytes differs from the "
                                   << expected.size() << " expected";
}

TEST(BatchTool, NamedFilesAreReadInTurnAndStandardInputOnlyWhenNamedAsDash) {
    const scratch dir;
    const std::string first = dir.Write("first", std::string(sample("Hard Board 1").board) + "\n");
    const std::string second = dir.Write("second", std::string(sample("Too Difficult").board) +
                                                       "\r\n" + sample("Easy Board 1").board);
    const std::string from_stdin = std::string(sample("Hard Board 2").board) + "\n";

    run_result r = run_batch({second, first}, from_stdin);
    EXPECT_EQ(0, r.status);
    EXPECT_EQ(sample_line("Too Difficult") + sample_line("Easy Board 1") +
                  sample_line("Hard Board 1"),
              r.out);

    r = run_batch({first, "-"}, from_stdin);
    EXPECT_EQ(0, r.status);
    EXPECT_EQ(sample_line("Hard Board 1") + sample_line("Hard Board 2"), r.out);
}

TEST(BatchTool, HelpAndVersion) {
    run_result r = run_batch({"--help"});
    EXPECT_EQ(0, r.status);
    EXPECT_NE(std::string::npos, r.out.find("Usage: sudoku-batch"));
    for (const char* option :
         {"--solve", "--rate", "--explain", "--jobs", "--generate", "--level", "--symmetry", "--seed"})
        EXPECT_NE(std::string::npos, r.out.find(option)) << "--help does not describe " << option;
    EXPECT_EQ("", r.err);

    r = run_batch({"--version"});
    EXPECT_EQ(0, r.status);
    EXPECT_EQ("sudoku-batch " SUDOKU_VERSION "\n", r.out);
    EXPECT_EQ("", r.err);
}

TEST(BatchTool, ErrorsExitWithStatusTwoAndSayWhy) {
    const scratch dir;
    const std::string good = dir.Write("good", std::string(sample("Easy Board 3").board) + "\n");
    const std::string missing = dir.Path("missing");

    const struct {
        const char* what;
        std::vector<std::string> args;
        std::string stderr_names;  // what the message must mention
        std::string out;           // what is still written
    } cases[] = {
        {"unknown option", {"--frobnicate", good}, "--frobnicate", ""},
        {"unknown short option", {"-x"}, "-x", ""},
        {"missing file", {missing}, missing, ""},
        // Like cat: the readable files are still processed.
        {"missing file among good ones", {good, missing, good}, missing,
         sample_line("Easy Board 3") + sample_line("Easy Board 3")},
        {"a folder is not a readable file", {dir.Path("")}, dir.Path(""), ""},
        {"two modes", {"--solve", "--rate", good}, "'--rate'", ""},
        {"two modes, the other way", {"--explain", good, "--solve"}, "'--solve'", ""},
        {"thread count missing", {"--jobs"}, "--jobs", ""},
        {"thread count not a number", {"--jobs", "two"}, "'two'", ""},
        {"thread count with a suffix", {"--jobs", "2x", good}, "'2x'", ""},
        {"thread count empty", {"--jobs=", good}, "''", ""},
        {"no threads", {"--jobs", "0", good}, "'0'", ""},
        {"negative thread count", {"--jobs", "-1", good}, "'-1'", ""},
        {"too many threads", {"--jobs=1025", good}, "'1025'", ""},
        {"absurd thread count", {"--jobs", "99999999999999999999", good},
         "'99999999999999999999'", ""},
        {"misspelt mode", {"--sovle", good}, "'--sovle'", ""},
        {"no puzzles to generate", {"--generate", "0"}, "'0'", ""},
        {"puzzle count missing", {"--generate"}, "--generate", ""},
        {"puzzle count not a number", {"--generate=ten"}, "'ten'", ""},
        {"puzzle count negative", {"--generate", "-3"}, "'-3'", ""},
        {"too many puzzles", {"--generate", "1000000001"}, "'1000000001'", ""},
        {"unknown level", {"--generate", "1", "--level", "diabolical"}, "'diabolical'", ""},
        {"level in capitals", {"--level=Easy", "--generate", "1"}, "'Easy'", ""},
        {"level missing", {"--generate", "1", "--level"}, "--level", ""},
        {"unknown symmetry", {"--generate", "1", "--symmetry", "vertical"}, "'vertical'", ""},
        {"seed not a number", {"--generate", "1", "--seed", "0x10"}, "'0x10'", ""},
        {"negative seed", {"--generate", "1", "--seed=-1"}, "'-1'", ""},
        {"seed past 64 bits", {"--generate", "1", "--seed", "18446744073709551616"},
         "'18446744073709551616'", ""},
        {"level without --generate", {"--level", "hard", good}, "--generate", ""},
        {"seed without --generate", {"--seed", "1"}, "--generate", ""},
        {"generating reads no file", {"--generate", "1", good}, good, ""},
        {"generating and rating", {"--rate", "--generate", "1"}, "'--generate'", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const run_result r = run_batch(c.args, std::string(sample("Hard Board 1").board) + "\n");
        EXPECT_EQ(2, r.status);
        EXPECT_EQ(c.out, r.out);
        EXPECT_NE(std::string::npos, r.err.find(c.stderr_names)) << r.err;
    }
}

TEST(BatchTool, ModesGiveTheirResultPerLine) {
    const std::string five =
        lines_of({singles_puzzle, locked_puzzle, two_fives, three_open, complete});
    const struct {
        const char* what;
        std::vector<std::string> args;
        std::string input;
        std::string expected;
    } cases[] = {
        {"solve", {"--solve"}, five,
         "1\t" + singles_solution + "\n" + "1\t" + locked_solution + "\n" + "0\t\n" + "1\t" +
             complete + "\n" + "1\t" + complete + "\n"},
        {"solve reads lines as the default mode does", {"--solve"},
         singles_puzzle + "\r\n" + locked_puzzle + "123456789 past the end\n" + two_fives,
         "1\t" + singles_solution + "\n" + "1\t" + locked_solution + "\n" + "0\t\n"},
        {"rate", {"--rate"}, five,
         "1.2\thidden-single\t56\tsolved\n"
         "2.6\tlocked-pointing\t54\tsolved\n"
         "0.0\t-\t0\tno solution\n"
         "1.0\tfull-house\t3\tsolved\n"
         "0.0\t-\t0\tsolved\n"},
        {"explain", {"--explain"}, lines_of({two_fives, three_open, complete}),
         "1\tend\tno solution\n"
         "2\t1\tfull-house\tr1c1=5\t\tr1c1 is the last open cell of box 1, so it takes 5.\n"
         "2\t2\tfull-house\tr5c5=5\t\tr5c5 is the last open cell of box 5, so it takes 5.\n"
         "2\t3\tfull-house\tr9c9=9\t\tr9c9 is the last open cell of box 9, so it takes 9.\n"
         "2\tend\tsolved\n"
         "3\tend\tsolved\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const run_result r = run_batch(c.args, c.input);
        EXPECT_EQ(0, r.status);
        EXPECT_EQ("", r.err);
        EXPECT_EQ(c.expected, r.out);
    }
}

// An empty line and a short one have many solutions: --solve gives the first
// it finds (which one is not fixed), the other modes run no path.
TEST(BatchTool, LinesWithSeveralSolutionsAreNotUnique) {
    const std::string input = "\n53\n";
    run_result r = run_batch({"--solve"}, input);
    EXPECT_EQ(0, r.status);
    const auto solved = records(r.out);
    ASSERT_EQ(2u, solved.size()) << r.out;
    for (std::size_t i = 0; i < solved.size(); ++i) {
        SCOPED_TRACE("line " + std::to_string(i + 1));
        ASSERT_EQ(2u, solved[i].size());
        EXPECT_EQ("2", solved[i][0]);
        EXPECT_TRUE(solves(solved[i][1], i == 0 ? "" : "53")) << solved[i][1];
    }

    r = run_batch({"--rate"}, input);
    EXPECT_EQ(0, r.status);
    EXPECT_EQ("0.0\t-\t0\tnot unique\n0.0\t-\t0\tnot unique\n", r.out);

    r = run_batch({"--explain"}, input);
    EXPECT_EQ(0, r.status);
    EXPECT_EQ("1\tend\tnot unique\n2\tend\tnot unique\n", r.out);
}

TEST(BatchTool, ExplainNumbersLinesAcrossAllFiles) {
    const scratch dir;
    const std::string first = dir.Write("first", lines_of({complete, two_fives}));
    const std::string second = dir.Write("second", three_open + "\r\n");
    const run_result r = run_batch({"--explain", first, "-", second}, complete + "\n");
    EXPECT_EQ(0, r.status);
    std::string line_fields;
    for (const auto& fields : records(r.out)) line_fields += fields[0] + fields[1] + " ";
    EXPECT_EQ("1end 2end 3end 41 42 43 4end ", line_fields) << r.out;
}

// Every step of every path, applied to the givens' candidates in order, must
// place only open cells' candidates and remove only present candidates, never
// contradict the solution, and, for a solved puzzle, end at it. The path's
// length and outcome must be those --rate reports.
TEST(BatchTool, ExplainedStepsLeadFromTheGivensToTheSolution) {
    const std::vector<std::string> puzzles = collection(200);
    const std::string input = lines_of(puzzles);
    const run_result explained = run_batch({"--explain"}, input);
    const run_result solved = run_batch({"--solve"}, input);
    const run_result rated = run_batch({"--rate"}, input);
    ASSERT_EQ(0, explained.status);
    ASSERT_EQ(0, solved.status);
    ASSERT_EQ(0, rated.status);
    const auto solutions = records(solved.out);
    const auto ratings = records(rated.out);
    ASSERT_EQ(puzzles.size(), solutions.size());
    ASSERT_EQ(puzzles.size(), ratings.size());

    std::size_t p = 0;
    pencil_grid grid(puzzles[0]);
    int steps = 0;
    int solved_count = 0;
    for (const auto& fields : records(explained.out)) {
        ASSERT_LT(p, puzzles.size()) << "output goes on past the last puzzle";
        const std::string where = "puzzle " + std::to_string(p + 1) + " " + puzzles[p];
        SCOPED_TRACE(where);
        ASSERT_EQ(std::to_string(p + 1), fields[0]);
        const std::string& solution = solutions[p][1];
        ASSERT_EQ("1", solutions[p][0]);
        if (fields.size() == 3 && fields[1] == "end") {
            EXPECT_EQ(ratings[p][3], fields[2]) << "--rate and --explain disagree on the outcome";
            EXPECT_EQ(ratings[p][2], std::to_string(steps))
                << "--rate counts another number of steps";
            if (fields[2] == "solved") {
                EXPECT_EQ(solution, grid.Text()) << "a solved path ends elsewhere";
                ++solved_count;
            }
            if (++p < puzzles.size()) grid = pencil_grid(puzzles[p]);
            steps = 0;
            continue;
        }
        ASSERT_EQ(6u, fields.size());
        EXPECT_EQ(std::to_string(++steps), fields[1]);
        const char key_characters[] = "abcdefghijklmnopqrstuvwxyz0123456789-";
        EXPECT_EQ(std::string::npos, fields[2].find_first_not_of(key_characters))
            << "technique '" << fields[2] << "' is not a key";
        EXPECT_FALSE(fields[5].empty()) << "step " << steps << " has no sentence";
        const std::optional<std::vector<move>> placed = parse_moves(fields[3], '=');
        const std::optional<std::vector<move>> removed = parse_moves(fields[4], '-');
        ASSERT_TRUE(placed) << "PLACED '" << fields[3] << "'";
        ASSERT_TRUE(removed) << "REMOVED '" << fields[4] << "'";
        ASSERT_FALSE(placed->empty() && removed->empty()) << "step " << steps << " does nothing";
        for (const move& m : *removed) {
            ASSERT_TRUE(grid.Has(m.cell, m.digit))
                << "step " << steps << " removes an absent candidate: " << fields[4];
            ASSERT_NE(solution[m.cell] - '0', m.digit)
                << "step " << steps << " removes the solution's digit";
            grid.Remove(m.cell, m.digit);
        }
        for (const move& m : *placed) {
            ASSERT_TRUE(grid.Has(m.cell, m.digit))
                << "step " << steps << " places a non-candidate: " << fields[3];
            ASSERT_EQ(solution[m.cell] - '0', m.digit)
                << "step " << steps << " places a wrong digit";
            grid.Place(m.cell, m.digit);
        }
    }
    EXPECT_EQ(puzzles.size(), p) << "not every puzzle has its end line";
    EXPECT_GT(solved_count, 0) << "no path reaches a solution";
}

// More lines than one batch holds, so batches meet inside the input; the
// expensive modes get the first puzzles of the collection among cheap lines.
TEST(BatchTool, ThreadsChangeNothingInTheOutput) {
    const std::vector<std::string> puzzles = collection(2000);
    const std::string all = lines_of(puzzles) + lines_of(puzzles);
    std::string mixed;
    for (std::size_t i = 0; i < 2500; ++i)
        mixed += (i % 8 == 0 ? puzzles[i / 8] : i % 2 ? complete : two_fives) + "\n";
    const struct {
        std::vector<std::string> mode;
        const std::string& input;
        std::size_t lines;  // input lines, each with one result line or end line
    } cases[] = {
        {{}, all, 4000},
        {{"--solve"}, all, 4000},
        {{"--rate"}, mixed, 2500},
        {{"--explain"}, mixed, 2500},
    };
    for (const auto& c : cases) {
        const std::string mode = c.mode.empty() ? "default" : c.mode[0];
        SCOPED_TRACE(mode);
        std::vector<std::string> args = c.mode;
        args.push_back("--jobs");
        args.push_back("1");
        const run_result one = run_batch(args, c.input);
        ASSERT_EQ(0, one.status);
        const auto results = records(one.out);
        const auto not_a_step = [](const auto& r) { return r.size() != 6; };
        EXPECT_EQ(c.lines, static_cast<std::size_t>(
                               std::count_if(results.begin(), results.end(), not_a_step)));
        for (const char* jobs : {"2", "4"}) {
            args.back() = jobs;
            const run_result many = run_batch(args, c.input);
            EXPECT_EQ(0, many.status);
            EXPECT_TRUE(one.out == many.out)
                << "--jobs " << jobs << " gives " << many.out.size() << " bytes, --jobs 1 "
                << one.out.size();
        }
    }
    const auto last = records(run_batch({"--explain", "--jobs=3"}, mixed).out).back();
    EXPECT_EQ((std::vector<std::string>{"2500", "end", "solved"}), last);
}
