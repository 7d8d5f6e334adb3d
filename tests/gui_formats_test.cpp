// Other programs' puzzle forms on the real window: Open and Paste of each
// sample, the list chooser, refusals, Copy As and the candidate-keeping save.
#include "gui_harness.h"

#include "puzzle_list_dialog.h"

#include <wx/clipbrd.h>
#include <wx/filedlg.h>

#include <fstream>
#include <functional>
#include <sstream>

namespace {

const std::string givens = "53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5....8..79";
const std::string placed = "53467....6..195...198....6.8...6...34..8.3..17...2...6.6....28....419..5....8..79";
// Where neither the form nor its reader can tell a given from a placed digit.
const std::string with_singles = "53467....6..195...198....6.8...6...34..853..17...2...6.6...7284...419.35....8..79";

std::string Sample(const std::string& name) {
    std::ifstream in(std::string(SUDOKU_FORMATS_DATA) + "/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// What a sample must load as: its givens, its digits, and whether it lists
// candidates (then the window holds exactly the others as strikes).
struct sample_case {
    const char* file;
    const std::string& givens;
    const std::string& placed;
    bool candidates;
};

const sample_case samples[] = {
    {"headers.sdk", givens, givens, false},
    {"section.sdk", givens, givens, false},
    {"givens.ss", givens, givens, false},
    {"position.ss", givens, placed, false},
    {"marks.ss", givens, placed, true},
    {"forum.txt", with_singles, with_singles, true},
    {"candidates.txt", with_singles, with_singles, true},
};

ModalAnswers::answer ChooseEntry(std::size_t index) {
    return [index](wxDialog& dialog) {
        auto* list = dynamic_cast<PuzzleListDialog*>(&dialog);
        if (!list) {
            ADD_FAILURE() << "expected the puzzle list, got \"" << dialog.GetTitle() << "\"";
            return int(wxID_CANCEL);
        }
        list->Choose(index);
        return int(wxID_OK);
    };
}

class FormatsTest : public WindowTest {
protected:
    // then answers a box that follows the file dialog.
    void OpenSample(const std::string& name, ModalAnswers::answer then = nullptr) {
        folder.Write(name, Sample(name));
        modal_answers().Expect(ChooseFile(folder.Dir(), name));
        if (then) modal_answers().Expect(then);
        Command(wxID_OPEN);
    }

    // Only the file dialog showed, no box after it.
    static bool OnlyTheFileDialog() {
        const auto& shown = modal_answers().Shown();
        return !shown.empty() && shown.back().message.empty();
    }

    void Paste(const std::string& text) {
        PutOnClipboard(wxString::FromUTF8(text));
        Command(wxID_PASTE);
    }

    // Cell by cell and candidate by candidate against what the form holds.
    void ExpectLoaded(const sample_case& c) {
        const loaded_puzzle want = ReadForeign(Sample(c.file)).puzzles.at(0).puzzle;
        EXPECT_EQ(c.givens, probe->givens);
        EXPECT_EQ(c.candidates, probe->analyse) << "analysis is turned on for listed candidates only";
        for (std::size_t k = 0; k < ncells; ++k) {
            SCOPED_TRACE("cell r" + std::to_string(k / 9 + 1) + "c" + std::to_string(k % 9 + 1));
            const cell& shown = probe->board._cells[k];
            if (c.placed[k] != '.') {
                ASSERT_EQ(1, shown.Count());
                EXPECT_EQ(c.placed[k] - '0', shown.Value());
                continue;
            }
            const std::uint16_t listed = want.candidates[k];
            const std::uint16_t strikes = c.candidates ? CandidatesLeft(c.placed, k) & ~listed : 0;
            EXPECT_EQ(strikes, probe->struck[k]);
            // Analysis may solve further cells from the strikes, never
            // bring back a struck candidate.
            if (c.candidates) {
                EXPECT_EQ(0, shown._values.Mask() & ~listed);
            }
        }
    }

    // A sample that analysis does not solve, with two candidates struck by
    // hand at the cursor.
    void StartStruckPosition() {
        Command(SampleId("Hard Board 1"));
        Command(ID_ANALYSE);
        std::size_t open = 0;
        while (probe->board._cells[open].Count() < 3) ++open;
        probe->selected_cell = static_cast<int>(open);
        for (int strikes = 0; strikes < 2; ++strikes)
            window->ToggleStrike(*probe->board._cells[open]._values.begin());
        ASSERT_NE(0, probe->struck[open]);
    }

    std::string Digits() const {
        std::string digits(ncells, '.');
        for (std::size_t k = 0; k < ncells; ++k)
            if (probe->board._cells[k].Count() == 1) digits[k] = static_cast<char>('0' + probe->board._cells[k].Value());
        return digits;
    }

    std::array<std::uint16_t, ncells> ShownCandidates() const {
        std::array<std::uint16_t, ncells> shown{};
        for (std::size_t k = 0; k < ncells; ++k)
            if (probe->board._cells[k].Count() > 1) shown[k] = probe->board._cells[k]._values.Mask();
        return shown;
    }

    TempFolder folder;
};

}  // namespace

TEST_F(FormatsTest, OpenAndPasteLoadEverySampleAlike) {
    for (const auto& c : samples) {
        SCOPED_TRACE(c.file);
        if (probe->analyse) Command(ID_ANALYSE);
        OpenSample(c.file);
        EXPECT_TRUE(OnlyTheFileDialog()) << modal_answers().Shown().back().message;
        EXPECT_EQ(wxString(c.file), probe->filename);
        ExpectLoaded(c);
        EXPECT_EQ(1u, probe->undo_stack().size());

        if (probe->analyse) Command(ID_ANALYSE);
        Command(wxID_NEW);
        Paste(Sample(c.file));
        ExpectLoaded(c);
        EXPECT_EQ(2u, probe->undo_stack().size()) << "a paste is one step of the history";
    }
}

TEST_F(FormatsTest, AListOffersItsEntriesAndLoadsTheOneChosen) {
    const std::string second = "1....7.9..3..2...8..96..5....53..9...1..8...26....4...3......1..4......7..7...3..";
    OpenSample("list.sdm", ChooseEntry(1));
    EXPECT_TRUE(modal_answers().AllUsed());
    EXPECT_EQ(second, probe->givens);
    EXPECT_EQ("Choose a Puzzle", modal_answers().Shown().back().caption);

    // Cancelling the chooser leaves everything as it was.
    const window_state before = window_state::Of(*window);
    OpenSample("list.sdm", Reply(wxID_CANCEL));
    EXPECT_EQ(before, window_state::Of(*window));

    // A library file lists its lines too; the second has no deletions.
    OpenSample("library.txt", ChooseEntry(1));
    EXPECT_EQ(givens, probe->givens);
    const std::array<std::uint16_t, ncells> none{};
    EXPECT_EQ(none, probe->struck);
}

TEST_F(FormatsTest, ABrokenFormNamesItselfAndThePlace) {
    std::string forum = Sample("forum.txt");
    forum.replace(forum.find("| 8   125"), 9, "|     125");
    const char why[] = "Looks like a pencil-mark grid, but row 4 has 8 cells (line 6).";

    Command(SampleId("Easy Board 3"));
    const window_state before = window_state::Of(*window);
    folder.Write("broken.txt", forum);
    modal_answers().Expect(ChooseFile(folder.Dir(), "broken.txt"));
    modal_answers().Expect(Reply(wxID_OK));
    Command(wxID_OPEN);
    ASSERT_FALSE(modal_answers().Shown().empty());
    EXPECT_EQ("Open Error", modal_answers().Shown().back().caption);
    EXPECT_NE(wxNOT_FOUND, modal_answers().Shown().back().message.Find(why));
    EXPECT_EQ(before, window_state::Of(*window));

    modal_answers().Expect(Reply(wxID_OK));
    Paste(forum);
    EXPECT_EQ("Paste Error", modal_answers().Shown().back().caption);
    EXPECT_EQ(why, modal_answers().Shown().back().message);
    EXPECT_EQ(before, window_state::Of(*window));
}

TEST_F(FormatsTest, CopyAsTextsPasteBackToTheSamePosition) {
    StartStruckPosition();
    const std::string digits = Digits();
    const auto shown = ShownCandidates();
    const std::string sample_givens = probe->givens;

    const struct {
        int item;
        const char* form;
        std::function<bool(const std::string&)> looks_right;
        bool keeps_candidates;  // and the digits; the SadMan form keeps the givens only
    } cases[] = {
        {ID_COPY_AS[0], "line", [&](const std::string& t) { return t == digits + "\n"; }, false},
        {ID_COPY_AS[1], "grid", [](const std::string& t) { return t.rfind(".---", 0) == 0; }, true},
        {ID_COPY_AS[2], "SadMan",
         [&](const std::string& t) { return t.size() == 90 && t.substr(0, 10) == sample_givens.substr(0, 9) + "\n"; },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        if (probe->analyse) Command(ID_ANALYSE);
        StartStruckPosition();
        Command(c.item);
        const std::string text = ClipboardText().utf8_string();
        EXPECT_TRUE(c.looks_right(text)) << text;
        Command(ID_ANALYSE);
        Command(wxID_NEW);
        Paste(text);
        if (c.keeps_candidates) {
            EXPECT_TRUE(probe->analyse);
            EXPECT_EQ(digits, Digits());
            EXPECT_EQ(shown, ShownCandidates());
        } else {
            EXPECT_EQ(c.item == ID_COPY_AS[0] ? digits : sample_givens, Digits());
        }
    }
}

TEST_F(FormatsTest, SaveWithCandidatesReadsBackTheWholePosition) {
    StartStruckPosition();
    const std::string digits = Digits();
    const std::string saved_givens = probe->givens;
    const auto saved_struck = probe->struck;
    modal_answers().Expect(ChooseFile(folder.Dir(), "kept.txt", MainWindow::save_candidates_filter));
    Command(wxID_SAVE);
    ASSERT_TRUE(modal_answers().AllUsed());
    EXPECT_EQ(0u, Bytes(folder.Path("kept.txt")).rfind("Givens: " + saved_givens + "\nDigits: ", 0));

    Command(ID_ANALYSE);
    Command(wxID_NEW);
    modal_answers().Expect(ChooseFile(folder.Dir(), "kept.txt"));
    Command(wxID_OPEN);
    EXPECT_TRUE(probe->analyse);
    EXPECT_EQ(saved_givens, probe->givens);
    EXPECT_EQ(digits, Digits());
    EXPECT_EQ(saved_struck, probe->struck);

    // Saved once in that form, Save keeps to it without asking.
    window->ToggleStrike(*probe->board._cells[static_cast<std::size_t>(probe->selected_cell)]._values.begin());
    const std::string before = Bytes(folder.Path("kept.txt"));
    Command(wxID_SAVE);
    EXPECT_TRUE(modal_answers().AllUsed());
    EXPECT_NE(before, Bytes(folder.Path("kept.txt")));
    EXPECT_EQ(0u, Bytes(folder.Path("kept.txt")).rfind("Givens: ", 0));
}

TEST_F(FormatsTest, SaveWritesAHandWrittenPuzzleFileWithoutAsking) {
    // One line of 81 or nine rows of nine read as other programs' forms too,
    // but in a .txt of givens alone they are this program's puzzle files.
    const std::string rows = Sample("section.sdk").substr(Sample("section.sdk").find('\n') + 1);
    for (const std::string& text : {givens + "\n", rows}) {
        SCOPED_TRACE(text);
        folder.Write("mine.txt", text);
        modal_answers().Expect(ChooseFile(folder.Dir(), "mine.txt"));
        Command(wxID_OPEN);
        EXPECT_EQ(givens, probe->givens);
        Command(wxID_SAVE);
        EXPECT_TRUE(modal_answers().AllUsed());
        EXPECT_EQ(0u, Bytes(folder.Path("mine.txt")).rfind("5 3 ", 0));
    }
}

TEST_F(FormatsTest, SaveDoesNotWriteOverAnotherProgramsFile) {
    OpenSample("headers.sdk");
    const std::string bytes = Bytes(folder.Path("headers.sdk"));
    modal_answers().Expect([](wxDialog& dialog) {
        auto* files = dynamic_cast<wxFileDialog*>(&dialog);
        if (!files) {
            ADD_FAILURE() << "expected a file dialog, got \"" << dialog.GetTitle() << "\"";
        } else {
            EXPECT_EQ("headers.txt", files->GetFilename());
        }
        return int(wxID_CANCEL);
    });
    Command(wxID_SAVE);
    EXPECT_TRUE(modal_answers().AllUsed());
    EXPECT_EQ(bytes, Bytes(folder.Path("headers.sdk")));
}
