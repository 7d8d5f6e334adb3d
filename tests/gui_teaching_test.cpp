// Hint, Check Puzzle and Back to Last Right Position on the real window: the
// hint grows with each press and its last press is one undoable entry, the
// checks judge the digits against the one solution of the givens.
#include "gui_harness.h"
#include "sample_facts.h"

#include "logic.h"
#include "text_formats.h"

#include <wx/statusbr.h>

#include <utility>

namespace {

using typed_digits = std::vector<std::pair<int, int>>;  // position, digit

const std::string several_solutions = "1" + std::string(80, '.');
// 1..8 fill row 1, so r1c9 must be 9, which column 9 already holds.
const std::string no_solution = "12345678." "........9" + std::string(63, '.');

class TeachingTest : public WindowTest {
protected:
    wxString Status() const { return window->GetStatusBar()->GetStatusText(); }
    void Type(const typed_digits& digits) {
        for (const auto& [position, digit] : digits) {
            probe->selected_cell = position;
            Key('0' + digit);
        }
    }
    std::vector<std::uint16_t> Candidates() const {
        std::vector<std::uint16_t> masks;
        for (const cell& c : probe->board._cells) masks.push_back(c._values.Mask());
        return masks;
    }
    bool BackEnabled() const {
        window->UpdateWindowUI();
        return window->GetMenuBar()->IsEnabled(ID_BACK_TO_RIGHT);
    }
    // Every digit on the board is the solution's, and every open cell still
    // holds the solution's digit among its candidates.
    ::testing::AssertionResult AgreesWith(const std::string& solution) const {
        for (int p = 0; p < ncells; ++p) {
            const cell& c = probe->board._cells[static_cast<std::size_t>(p)];
            const int right = solution[static_cast<std::size_t>(p)] - '0';
            if (c.Count() == 1 && c.Value() != right)
                return ::testing::AssertionFailure() << logic::cell_name(p) << " holds " << c.Value();
            if (!c._values.Contains(right))
                return ::testing::AssertionFailure() << logic::cell_name(p) << " lost candidate " << right;
        }
        return ::testing::AssertionSuccess();
    }
};

// The solution of a puzzle as text.
std::string SolutionOf(const std::string& givens) {
    const logic::solution_count solutions = logic::count_solutions(givens);
    std::string text;
    for (const std::uint8_t d : solutions.solution) text += static_cast<char>('0' + d);
    return solutions.count == 1 ? text : "";
}

}  // namespace

// ---------------------------------------------------------------- Hint

TEST_F(TeachingTest, HintNamesTheTechniqueThenExplainsItThenAppliesItAsOneEntry) {
    const sample_board& hard = sample("Hard Board 1");
    Command(SampleId(hard.name));
    ASSERT_FALSE(probe->analyse);

    Command(ID_HINT);
    EXPECT_TRUE(probe->analyse) << "a hint needs the candidates, as Solve does";
    ASSERT_TRUE(probe->hint.has_value()) << Status();
    EXPECT_EQ(1, probe->hint_level);
    EXPECT_EQ(wxString::FromUTF8("Hint: Hidden Single \xE2\x80\x94 look at box 3."), Status());
    const std::string before = BoardText();
    const std::size_t entries = probe->undo_stack().size();

    Command(ID_HINT);
    EXPECT_EQ(2, probe->hint_level);
    EXPECT_EQ("In box 3, 3 fits only in r3c8.", Status());
    EXPECT_EQ(before, BoardText()) << "showing a hint changes nothing";

    Command(ID_HINT);
    EXPECT_FALSE(probe->hint.has_value());
    EXPECT_EQ(0, probe->hint_level);
    EXPECT_EQ('3', probe->board.GetCell(2 * 9 + 7));
    EXPECT_TRUE(AgreesWith(hard.solution));
    EXPECT_EQ(entries + 1, probe->undo_stack().size());
    EXPECT_EQ(BoardText(), probe->undo_stack().back().text);

    Command(wxID_UNDO);
    EXPECT_EQ(before, BoardText());
}

TEST_F(TeachingTest, HintsAloneWalkAHardPuzzleToItsSolutionOneEntryPerStep) {
    const sample_board& hardest = sample("Too Difficult");
    const std::string solution = SolutionOf(GivensOf(hardest.board));
    ASSERT_FALSE(solution.empty());
    Command(SampleId(hardest.name));
    int removal_steps = 0;
    for (int steps = 0; steps < ncells * 9; ++steps) {
        Command(ID_HINT);
        if (!probe->hint) break;
        SCOPED_TRACE(logic::explain(*probe->hint));
        ASSERT_TRUE(Status().StartsWith(wxString("Hint: ") + logic::info(probe->hint->kind).name)) << Status();
        if (probe->hint->placed.empty()) ++removal_steps;
        const std::size_t entries = probe->undo_stack().size();
        Command(ID_HINT);
        ASSERT_EQ(wxString::FromUTF8(logic::explain(*probe->hint)), Status());
        Command(ID_HINT);
        ASSERT_EQ(entries + 1, probe->undo_stack().size());
        ASSERT_TRUE(AgreesWith(solution));
        const std::vector<std::uint16_t> applied = Candidates();
        Command(wxID_UNDO);
        Command(wxID_REDO);
        ASSERT_EQ(applied, Candidates()) << "undo and redo lost part of the step";
        ASSERT_TRUE(modal_answers().Shown().empty()) << "a step made a conflict";
    }
    EXPECT_EQ(solution, BoardText());
    EXPECT_EQ("The puzzle is solved.", Status());
    EXPECT_GT(removal_steps, 0) << "the walk never applied a step that only strikes candidates";
}

TEST_F(TeachingTest, HintSaysWhyThereIsNoStepAndMarksAWrongDigit) {
    const sample_board& hard = sample("Hard Board 1");
    const struct {
        const char* name;
        std::string givens;  // empty: the empty board
        typed_digits typed;
        const char* status;
        std::vector<int> marked;
    } cases[] = {
        {"empty board", "", {}, "This puzzle has more than one solution.", {}},
        {"few givens", several_solutions, {}, "This puzzle has more than one solution.", {}},
        {"conflicting givens", "11" + std::string(79, '.'), {}, "The board has a conflict: r1c1 and r1c2 both hold 1.", {}},
        {"wrong digit", hard.board, {{0, 9}}, "r1c1 does not agree with the solution.", {0}},
    };
    Command(ID_ANALYSE);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Command(wxID_NEW);
        if (!c.givens.empty()) window->SetBoard(c.givens);
        Type(c.typed);
        Command(ID_HINT);
        EXPECT_EQ(c.status, Status());
        EXPECT_FALSE(probe->hint.has_value());
        EXPECT_EQ(c.marked, probe->marked_cells);
    }
}

TEST_F(TeachingTest, EscapeOrAnyChangeTakesTheHintAway) {
    Command(SampleId("Hard Board 1"));
    Command(ID_HINT);
    ASSERT_TRUE(probe->hint.has_value());
    Key(WXK_ESCAPE);
    EXPECT_FALSE(probe->hint.has_value());
    EXPECT_EQ(0, probe->hint_level);
    EXPECT_FALSE(Status().StartsWith("Hint")) << "the hint's words go with it: " << Status();

    Command(ID_HINT);
    Command(ID_HINT);
    ASSERT_EQ(2, probe->hint_level);
    Type({{1, 2}});
    EXPECT_FALSE(probe->hint.has_value());
    EXPECT_EQ(0, probe->hint_level);
    Command(ID_HINT);
    EXPECT_EQ(1, probe->hint_level) << "after a change the next press starts over";
}

// ---------------------------------------------------------------- Check Puzzle

TEST_F(TeachingTest, CheckPuzzleJudgesTheGivensThenTheOtherDigits) {
    const sample_board& hard = sample("Hard Board 1");
    // Open cells of Hard Board 1: r1c1 is 4, r1c2 is 2, r1c5 is 9.
    const struct {
        const char* name;
        std::string givens;  // empty: digits typed on an empty board
        typed_digits typed;
        const char* message;
        std::vector<int> marked;
    } cases[] = {
        {"only the givens", hard.board, {}, "This puzzle has exactly one solution.", {}},
        {"a right digit", hard.board, {{0, 4}},
         "This puzzle has exactly one solution.\nAll other digits agree with the solution.", {}},
        {"one wrong digit", hard.board, {{0, 4}, {1, 5}},
         "This puzzle has exactly one solution.\n1 digit disagrees with the solution; it is marked.", {1}},
        {"two wrong digits", hard.board, {{4, 1}, {0, 4}, {1, 5}},
         "This puzzle has exactly one solution.\n2 digits disagree with the solution; they are marked.", {1, 4}},
        {"givens without a solution", no_solution, {{20, 3}}, "This puzzle has no solution.", {}},
        {"givens with several solutions", several_solutions, {{20, 3}}, "This puzzle has more than one solution.", {}},
        {"no givens, a few digits", "", {{0, 1}, {40, 2}}, "This puzzle has more than one solution.", {}},
        {"no givens, clashing digits", "", {{0, 1}, {1, 1}}, "This puzzle has no solution.", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Command(wxID_NEW);
        if (!c.givens.empty()) window->SetBoard(c.givens);
        Type(c.typed);
        const shown_dialog box = CheckPuzzle();
        EXPECT_EQ("Check Puzzle", box.caption);
        EXPECT_EQ(c.message, box.message);
        EXPECT_EQ(c.marked, probe->marked_cells);
    }
}

TEST_F(TeachingTest, CheckPuzzleWithoutGivensJudgesAllDigitsOnTheBoardInOneLine) {
    const sample_board& hard = sample("Hard Board 1");
    Command(SampleId(hard.name));
    // As if the same digits had been typed by hand.
    probe->givens.clear();
    Type({{0, 4}});
    EXPECT_EQ("This puzzle has exactly one solution.", CheckPuzzle().message);
}

TEST_F(TeachingTest, MarkedCellsLastUntilTheNextChange) {
    Command(SampleId("Hard Board 1"));
    Type({{1, 5}});
    CheckPuzzle();
    ASSERT_EQ(std::vector<int>{1}, probe->marked_cells);
    Type({{0, 4}});
    EXPECT_TRUE(probe->marked_cells.empty());
}

// ---------------------------------------------------------------- Back to Last Right Position

TEST_F(TeachingTest, BackToLastRightPositionUndoesToTheLastEntryWithOnlyRightDigits) {
    const sample_board& hard = sample("Hard Board 1");
    Command(SampleId(hard.name));
    const std::size_t loaded = probe->history.Position();
    Type({{0, 4}});  // right
    const std::string right = BoardText();
    Type({{1, 5}, {4, 9}});  // wrong, then right but too late
    ASSERT_TRUE(BackEnabled());

    Command(ID_BACK_TO_RIGHT);
    EXPECT_EQ(right, BoardText());
    EXPECT_EQ(loaded + 1, probe->history.Position());
    EXPECT_EQ(loaded + 4, probe->undo_stack().size()) << "the later entries stay for Redo";

    ASSERT_TRUE(BackEnabled()) << "the loaded puzzle is right too";
    Command(ID_BACK_TO_RIGHT);
    EXPECT_EQ(loaded, probe->history.Position());
    EXPECT_FALSE(BackEnabled()) << "before loading there was another puzzle";

    Command(wxID_REDO);
    Command(wxID_REDO);
    EXPECT_EQ(loaded + 2, probe->history.Position());
    EXPECT_EQ('5', probe->board.GetCell(1));
}

TEST_F(TeachingTest, BackToLastRightPositionIsOffWithoutOneSolutionOrARightEntryBehind) {
    const sample_board& hard = sample("Hard Board 1");
    const struct {
        const char* name;
        std::string givens;  // empty: digits typed on an empty board
        typed_digits typed;
    } cases[] = {
        {"no givens", "", {{0, 4}, {1, 5}}},
        {"givens with several solutions", several_solutions, {{1, 2}, {2, 3}}},
        {"givens without a solution", no_solution, {{20, 3}, {21, 4}}},
        {"just loaded", hard.board, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Command(wxID_NEW);
        if (!c.givens.empty()) window->SetBoard(c.givens);
        Type(c.typed);
        EXPECT_FALSE(BackEnabled());
        const std::string before = BoardText();
        Command(ID_BACK_TO_RIGHT);
        EXPECT_EQ(before, BoardText());
    }
}

TEST_F(TeachingTest, TheStatusBarNamesTheCursorCellWithItsCandidatesAndSaysSolved) {
    EXPECT_EQ("r1c1: 1 2 3 4 5 6 7 8 9", Status()) << "at start";
    Command(ID_ANALYSE);
    Keys("235678");
    EXPECT_EQ("r1c7: 1 4 9", Status()) << "after typing, the cursor moved on";
    Key(WXK_DOWN);
    EXPECT_EQ("r2c7: 1 2 3 4 5 6 7 8 9", Status());

    const sample_board& easy = sample("Easy Board 4");
    Command(SampleId(easy.name));
    EXPECT_EQ("Solved!", Status()) << "the sample's singles fill it with analysis on";
}
