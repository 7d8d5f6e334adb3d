// Runtime Analysis, Solve, puzzle files, samples, Copy and Paste on the real
// window.
#include "gui_harness.h"
#include "sample_facts.h"

#include <wx/clipbrd.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/process.h>
#include <wx/stream.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <stdexcept>

namespace {

namespace fs = std::filesystem;

// The board text of a board loaded with analysis off: every blank is a cell
// with all nine candidates.
std::string Givens(const std::string& board_with_spaces) {
    std::string text = board_with_spaces;
    std::replace(text.begin(), text.end(), ' ', 'I');
    return text;
}

const std::string empty_board(81, 'I');

// The puzzle file form of a board text, built independently of the engine.
std::string FileText(const std::string& board_text) {
    std::string text;
    for (std::size_t i = 0; i < board_text.size(); ++i) {
        if (i > 0) text += i % 9 == 0 ? '\n' : ' ';
        text += board_text[i];
    }
    return text;
}

int SolvedCount(const std::string& board_text) {
    return static_cast<int>(std::count_if(board_text.begin(), board_text.end(),
                                          [](char ch) { return ch >= '1' && ch <= '9'; }));
}

// Counts the window's paints, noting the board and the picture each one
// shows. Sits in front of the window's own handlers and passes every event
// on.
class PaintRecorder : public wxEvtHandler {
public:
    explicit PaintRecorder(MainWindow* window) : _window(window), _state(*window) {
        Bind(wxEVT_PAINT, &PaintRecorder::OnPaint, this);
        _window->PushEventHandler(this);
    }
    ~PaintRecorder() override { _window->PopEventHandler(); }

    std::vector<std::string> texts;        // the board text at each paint
    std::vector<int> solved_in_picture;    // cells drawn in a solved colour

private:
    void OnPaint(wxPaintEvent& event) {
        texts.push_back(_state.board.Get("", ""));
        const wxImage image = _state.buffer.ConvertToImage();
        int solved = 0;
        for (const wxRect& r : _state.rects) {
            const wxColour corner(image.GetRed(r.x + 1, r.y + 1), image.GetGreen(r.x + 1, r.y + 1),
                                  image.GetBlue(r.x + 1, r.y + 1));
            solved += corner == colors[1] || corner == colors[11];
        }
        solved_in_picture.push_back(solved);
        event.Skip();
    }

    MainWindow* _window;
    WindowProbe _state;
};

class CommandsTest : public WindowTest {
protected:
    // The fill colour at a cell's corner, clear of any digit drawn in it.
    wxColour FillColour(int position) const {
        const wxRect& r = probe->rects[position];
        return BufferPixel({r.x + 1, r.y + 1});
    }
    bool MenuChecked(int id) const { return window->GetMenuBar()->IsChecked(id); }
    bool PasteEnabled() const {
        window->UpdateWindowUI();
        return window->GetMenuBar()->IsEnabled(wxID_PASTE);
    }
    std::vector<std::string> HistoryTexts() const {
        std::vector<std::string> texts;
        for (const history_entry& entry : probe->undo_stack()) texts.push_back(entry.text);
        return texts;
    }
    const shown_dialog& LastShown() const {
        static const shown_dialog none{"<no dialog>", ""};
        return modal_answers().Shown().empty() ? none : modal_answers().Shown().back();
    }
    // Chooses a file in the Open dialog; the answers for the boxes it may
    // show are queued by the caller.
    void OpenFile(const TempFolder& folder, const std::string& name) {
        modal_answers().Expect(ChooseFile(folder.Dir(), name));
        Command(wxID_OPEN);
    }
    void SaveAs(const TempFolder& folder, const std::string& name) {
        modal_answers().Expect(ChooseFile(folder.Dir(), name));
        Command(wxID_SAVEAS);
    }
};

// Makes writing beyond a few bytes fail inside this process, as a full disk
// would, for as long as it lives.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        _old_handler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &_old);
        rlimit limited = _old;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &_old);
        std::signal(SIGXFSZ, _old_handler);
    }

private:
    rlimit _old{};
    void (*_old_handler)(int);
};

// ---------------------------------------------------------------- analysis and solve

TEST_F(CommandsTest, RuntimeAnalysisReloadsFromTheCurrentEntryAndRecordsNothing) {
    const sample_board& easy = sample("Easy Board 4");
    Key('5');  // a position of its own before the sample
    Command(SampleId(easy.name));
    ASSERT_EQ(Givens(easy.board), BoardText());
    ASSERT_EQ(3u, probe->undo_stack().size());

    Command(ID_ANALYSE);
    EXPECT_TRUE(probe->analyse);
    EXPECT_EQ(easy.scanned, BoardText()) << "switching on must solve the whole board at once";
    EXPECT_EQ(colors[1], FillColour(2)) << "the picture shows the deduced digit";
    EXPECT_EQ(3u, probe->undo_stack().size());
    EXPECT_EQ(2, probe->undo_pos());
    EXPECT_EQ(Givens(easy.board), probe->undo_stack()[2].text) << "the entry keeps the givens only";

    Command(ID_ANALYSE);
    EXPECT_FALSE(probe->analyse);
    EXPECT_EQ(Givens(easy.board), BoardText()) << "switching off reloads the givens without the deductions";
    EXPECT_EQ(colors[9], FillColour(2));
    EXPECT_EQ(3u, probe->undo_stack().size());

    Command(ID_ANALYSE);
    ASSERT_EQ(easy.scanned, BoardText());
    Command(wxID_UNDO);
    EXPECT_EQ(1, probe->undo_pos());
    EXPECT_EQ('5', probe->board.GetCell(0)) << "Undo goes back to the position before the sample";
    EXPECT_EQ(8, probe->board._cells[1].Count()) << "reloaded with elimination, as analysis is on";
    EXPECT_EQ(1, probe->selected_cell);
}

TEST_F(CommandsTest, SolveSwitchesAnalysisOnAndRedrawsAfterEachProductivePass) {
    const sample_board& hard = sample("Hard Board 3");
    // The premise of the count below.
    ASSERT_EQ(2, solve_facts(hard.name).passes());
    Command(SampleId(hard.name));
    ASSERT_FALSE(probe->analyse);
    const std::size_t entries = probe->undo_stack().size();
    Settle();

    std::vector<std::string> painted;
    std::vector<int> solved_in_picture;
    {
        PaintRecorder recorder(window);
        Command(ID_SOLVE);
        painted = recorder.texts;
        solved_in_picture = recorder.solved_in_picture;
    }

    EXPECT_TRUE(probe->analyse);
    EXPECT_TRUE(MenuChecked(ID_ANALYSE));
    window->UpdateWindowUI();
    EXPECT_TRUE(MenuChecked(ID_ANALYSE));
    EXPECT_EQ(hard.solution, BoardText());

    // Switching analysis on, each of the two passes, and the final redraw.
    ASSERT_EQ(4u, painted.size());
    EXPECT_EQ(hard.scanned, painted[0]);
    EXPECT_LT(SolvedCount(painted[0]), SolvedCount(painted[1]));
    EXPECT_LT(SolvedCount(painted[1]), SolvedCount(painted[2]));
    EXPECT_EQ(hard.solution, painted[2]);
    EXPECT_EQ(hard.solution, painted[3]);
    for (std::size_t i = 0; i < painted.size(); ++i)
        EXPECT_EQ(SolvedCount(painted[i]), solved_in_picture[i]) << "paint " << i << " shows a stale picture";

    ASSERT_EQ(entries + 1, probe->undo_stack().size()) << "Solve records exactly one entry";
    EXPECT_EQ(hard.solution, probe->undo_stack().back().text);
    EXPECT_EQ(probe->selected_cell, probe->undo_stack().back().cursor);
    EXPECT_EQ(static_cast<int>(entries), probe->undo_pos());
}

TEST_F(CommandsTest, SolveLeavesTooDifficultPartlySolvedInItsCountColours) {
    const sample_board& hard = sample("Too Difficult");
    Command(SampleId(hard.name));
    Command(ID_SOLVE);

    EXPECT_TRUE(MenuChecked(ID_ANALYSE));
    EXPECT_EQ(hard.solution, BoardText());
    EXPECT_EQ('6', probe->board.GetCell(2));
    EXPECT_EQ(Givens(hard.board), probe->undo_stack()[probe->undo_pos() - 1].text);
    EXPECT_EQ(hard.solution, probe->undo_stack()[probe->undo_pos()].text);
    int open = 0;
    for (int i = 0; i < 81; ++i) {
        const int count = probe->board._cells[i].Count();
        if (count == 1) continue;
        ++open;
        SCOPED_TRACE(i);
        EXPECT_GE(count, 2);
        EXPECT_LE(count, 6);
        if (i != probe->selected_cell) {
            EXPECT_EQ(colors[count], FillColour(i));
        }
    }
    EXPECT_EQ(61, open);
    EXPECT_TRUE(modal_answers().Shown().empty()) << "an unfinished puzzle is not reported";
}

TEST_F(CommandsTest, SolveOnASolvedEntryRecordsAnIdenticalEntryAndChangesNothingOnScreen) {
    Command(ID_ANALYSE);
    const sample_board& easy = sample("Easy Board 4");
    Command(SampleId(easy.name));
    ASSERT_EQ(easy.scanned, probe->undo_stack().back().text);
    Settle();
    std::vector<wxColour> before;
    for (int i = 0; i < 81; ++i) before.push_back(FillColour(i));

    Command(ID_SOLVE);

    ASSERT_EQ(3u, probe->undo_stack().size());
    EXPECT_EQ(probe->undo_stack()[1].text, probe->undo_stack()[2].text);
    EXPECT_EQ(probe->undo_stack()[1].cursor, probe->undo_stack()[2].cursor);
    EXPECT_EQ(2, probe->undo_pos());
    EXPECT_TRUE(probe->analyse);
    EXPECT_EQ(easy.scanned, BoardText());
    // Compared by fill colour: repainting a cell's outline may shade its edge
    // pixels a little differently.
    for (int i = 0; i < 81; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(before[i], FillColour(i));
    }
}

// ---------------------------------------------------------------- samples

TEST_F(CommandsTest, EverySampleLoadsThroughItsMenuItem) {
    for (bool analysis : {false, true}) {
        if (analysis) Command(ID_ANALYSE);
        for (std::size_t k = 0; k < sample_boards.size(); ++k) {
            const sample_board& sample = sample_boards[k];
            SCOPED_TRACE(std::string(sample.name) + (analysis ? ", analysis on" : ", analysis off"));
            // The name as shown, without the mnemonic's "&".
            EXPECT_EQ(sample.name, wxMenuItem::GetLabelText(window->GetMenuBar()->GetLabel(ID_TEST_FILES[k])));
            const std::size_t entries = probe->undo_stack().size();
            Command(ID_TEST_FILES[k]);
            EXPECT_EQ(analysis ? sample.scanned : Givens(sample.board), BoardText());
            EXPECT_EQ(entries + 1, probe->undo_stack().size());
            EXPECT_EQ(BoardText(), probe->undo_stack().back().text);
            EXPECT_EQ("Sudoku", window->GetTitle());
            EXPECT_TRUE(probe->filename.empty());
        }
    }
    EXPECT_TRUE(modal_answers().Shown().empty()) << "loading a sample makes no bad-board report";
}

// ---------------------------------------------------------------- files

TEST_F(CommandsTest, SaveAsWritesNineSpacedLinesAndAppendsTxtOnlyWithoutAnExtension) {
    const struct {
        std::string chosen;
        std::string written;
    } cases[] = {{"empty", "empty.txt"}, {"game.", "game."}, {".game", ".game.txt"}, {"a.b", "a.b"}};
    const std::string empty_file =
        "I I I I I I I I I\nI I I I I I I I I\nI I I I I I I I I\n"
        "I I I I I I I I I\nI I I I I I I I I\nI I I I I I I I I\n"
        "I I I I I I I I I\nI I I I I I I I I\nI I I I I I I I I";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen);
        TempFolder folder;
        SaveAs(folder, c.chosen);
        EXPECT_EQ(empty_file, Bytes(folder.Path(c.written)));
        EXPECT_EQ(std::set<std::string>{c.written}, folder.Names()) << "nothing else is left in the folder";
        EXPECT_EQ("Sudoku -- " + c.written, window->GetTitle());
        EXPECT_EQ(c.written, probe->filename);
        EXPECT_EQ(folder.Dir(), probe->dirname);
        EXPECT_EQ(1u, probe->undo_stack().size()) << "saving leaves the history alone";
        Command(wxID_NEW);
        EXPECT_EQ("Sudoku", window->GetTitle());
    }
}

TEST_F(CommandsTest, SaveWritesTheScreenToTheNamedFileWithoutAsking) {
    TempFolder folder;
    const sample_board& easy = sample("Easy Board 4");
    // Without a name, Save asks for one.
    modal_answers().Expect(ChooseFile(folder.Dir(), "game"));
    Command(wxID_SAVE);
    ASSERT_EQ("game.txt", probe->filename);

    // A sample keeps the title and the name, so Save writes it there.
    Command(SampleId(easy.name));
    EXPECT_EQ("Sudoku -- game.txt", window->GetTitle());
    const std::size_t entries = probe->undo_stack().size();
    Command(wxID_SAVE);
    const std::string saved = Bytes(folder.Path("game.txt"));
    EXPECT_EQ(FileText(Givens(easy.board)), saved);
    EXPECT_EQ("5 3 I I 7 I I I I\n", saved.substr(0, 18));
    EXPECT_EQ(entries, probe->undo_stack().size());

    // Saved with analysis on, the file holds what the screen shows.
    Command(ID_ANALYSE);
    Command(wxID_SAVE);
    EXPECT_EQ(FileText(easy.scanned), Bytes(folder.Path("game.txt")));
    EXPECT_EQ(std::set<std::string>{"game.txt"}, folder.Names());
    EXPECT_EQ("Sudoku -- game.txt", window->GetTitle());
}

TEST_F(CommandsTest, OpenReplacesTheHistoryWithTheFileAsItsOnlyEntry) {
    TempFolder folder;
    SaveAs(folder, "empty");
    Keys("56");
    Command(wxID_NEW);
    Keys("7");
    ASSERT_EQ(2u, probe->undo_stack().size());

    OpenFile(folder, "empty.txt");
    EXPECT_EQ(empty_board, BoardText());
    EXPECT_EQ(std::vector<std::string>{empty_board}, HistoryTexts());
    EXPECT_EQ(0, probe->undo_pos());
    EXPECT_EQ("Sudoku -- empty.txt", window->GetTitle());
    EXPECT_EQ("empty.txt", probe->filename);
    EXPECT_EQ(folder.Dir(), probe->dirname);

    // A file saved with analysis on holds the deductions; opened with it off,
    // they come back as plain givens and the letters as blanks.
    const sample_board& hard = sample("Hard Board 3");
    Command(ID_ANALYSE);
    Command(SampleId(hard.name));
    SaveAs(folder, "hard");
    ASSERT_EQ(FileText(hard.scanned), Bytes(folder.Path("hard.txt")));
    Command(ID_ANALYSE);
    OpenFile(folder, "hard.txt");
    std::string expected = hard.scanned;
    for (char& ch : expected)
        if (ch < '1' || ch > '9') ch = 'I';
    EXPECT_EQ(expected, BoardText());
    EXPECT_EQ(1u, probe->undo_stack().size());
    EXPECT_EQ("Sudoku -- hard.txt", window->GetTitle());
}

// The dialog is shown for real and a name with a folder is typed into it,
// as a user would: the folder typed must win over the one the dialog showed.
class TypedPathTest : public CommandsTest {
protected:
    // Shows the next file dialog for real and, once it is on screen, sends
    // keys: Ctrl+L first where the dialog needs its location field.
    void TypeIntoNextFileDialog(const std::string& typed, bool location_field) {
        modal_answers().Expect([this, typed, location_field](wxDialog& dialog) {
            _typing.SetOwner(&_timer_events);
            _timer_events.Bind(wxEVT_TIMER, [&dialog, typed, location_field, this](wxTimerEvent&) {
                if (!dialog.IsShownOnScreen()) return;
                _typing.Stop();
                wxUIActionSimulator keys;
                // Without a window manager the keyboard follows the pointer.
                const wxRect shown = dialog.GetScreenRect();
                keys.MouseMove(shown.GetLeft() + shown.GetWidth() / 2, shown.GetTop() + 10);
                if (location_field) keys.Char('l', wxMOD_CONTROL);
                keys.Char('a', wxMOD_CONTROL);
                keys.Text(typed.c_str());
                keys.Char(WXK_RETURN);
            });
            _typing.Start(20);
            return int(wxID_NONE);  // shows the real dialog
        });
        // The GTK file dialog passes the hook twice on its way to showing.
        modal_answers().Expect(Reply(wxID_NONE));
    }

    wxEvtHandler _timer_events;
    wxTimer _typing;
};

TEST_F(TypedPathTest, OpenAndSaveAsUseTheFolderOfATypedName) {
    TempFolder folder;
    std::filesystem::create_directory(folder.Path("sub"));
    const std::string easy_board = sample("Easy Board 4").board;
    folder.Write("sub/given.txt", FileText(Givens(easy_board)));
    probe->dirname = folder.Dir();

    TypeIntoNextFileDialog("sub/given.txt", true);
    Command(wxID_OPEN);
    EXPECT_EQ(Givens(easy_board), BoardText());
    EXPECT_EQ(folder.FullPath("sub"), probe->dirname);
    EXPECT_EQ("given.txt", probe->filename);

    probe->dirname = folder.Dir();
    TypeIntoNextFileDialog("sub/typed.txt", false);
    Command(wxID_SAVEAS);
    EXPECT_EQ(FileText(Givens(easy_board)), Bytes(folder.Path("sub/typed.txt")));
    EXPECT_FALSE(std::filesystem::exists(folder.Path("typed.txt"))) << "saved into the folder the dialog showed";
    EXPECT_EQ(folder.FullPath("sub"), probe->dirname);
    EXPECT_EQ("Sudoku -- typed.txt", window->GetTitle());
}

TEST_F(CommandsTest, OpenReadsHandWrittenFiles) {
    const std::string easy_board = sample("Easy Board 4").board;
    std::string dotted = easy_board;
    std::replace(dotted.begin(), dotted.end(), ' ', '.');
    auto lines = [&](const std::string& text, const std::string& line_end) {
        std::string out;
        for (std::size_t row = 0; row < 9; ++row) out += text.substr(row * 9, 9) + (row < 8 ? line_end : "");
        return out;
    };
    std::string saved_crlf;
    for (char ch : FileText(Givens(easy_board))) saved_crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);

    const struct {
        std::string name;
        std::string bytes;
        std::string board;
    } cases[] = {
        {"dots.txt", lines(dotted, "\n"), Givens(easy_board)},
        {"crlf.txt", lines(dotted, "\r\n") + "\r\n", Givens(easy_board)},
        {"saved-crlf.txt", saved_crlf, Givens(easy_board)},
        {"one-line.txt", dotted + "\n", Givens(easy_board)},
        {"short.txt", "12\n3", "123" + std::string(78, 'I')},
        {"other-blanks.txt", "0_xA\x80\xff" "5", "IIIIII5" + std::string(74, 'I')},
        {"empty.txt", "", empty_board},
        {"trailing-blanks.txt", dotted + "\n...\n", Givens(easy_board)},
    };
    TempFolder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        folder.Write(c.name, c.bytes);
        OpenFile(folder, c.name);
        EXPECT_EQ(c.board, BoardText());
        EXPECT_EQ(std::vector<std::string>{c.board}, HistoryTexts());
        EXPECT_EQ("Sudoku -- " + c.name, window->GetTitle());
    }
    EXPECT_TRUE(modal_answers().Shown().size() == std::size(cases)) << "only the file dialogs were shown";
}

TEST_F(CommandsTest, OpenReportsConflictsOnlyWithAnalysisOn) {
    TempFolder folder;
    folder.Write("two-fives.txt", "55");
    OpenFile(folder, "two-fives.txt");
    EXPECT_EQ("55" + std::string(79, 'I'), BoardText());
    EXPECT_EQ(1u, modal_answers().Shown().size()) << "no report with analysis off";

    // Switching analysis on reloads the same board and reports it already.
    modal_answers().Expect(Reply(wxID_OK));
    Command(ID_ANALYSE);
    EXPECT_EQ("Bad Board", LastShown().caption);
    modal_answers().Expect(ChooseFile(folder.Dir(), "two-fives.txt"));
    modal_answers().Expect(Reply(wxID_OK));
    Command(wxID_OPEN);
    ASSERT_EQ(4u, modal_answers().Shown().size());
    EXPECT_EQ("Bad Board", LastShown().caption);
    EXPECT_TRUE(LastShown().message.StartsWith("Bad Board : cell[")) << LastShown().message;
}

// What Open refuses, and why, is in the bad-input table.
TEST_F(CommandsTest, CancelledOpenChangesNothing) {
    TempFolder folder;
    SaveAs(folder, "current");
    Keys("12");
    Command(SampleId("Easy Board 1"));
    Key(WXK_RIGHT);
    const window_state opened = window_state::Of(*window);
    modal_answers().Expect(Reply(wxID_CANCEL));
    Command(wxID_OPEN);
    EXPECT_EQ(opened, window_state::Of(*window)) << "a cancelled dialog changes nothing";
}

// Failures of the system while writing; refusals of what is there are in the
// bad-input table.
TEST_F(CommandsTest, FailedSaveKeepsTheOldFileTheTitleAndTheName) {
    TempFolder folder;
    SaveAs(folder, "game");
    const std::string old_bytes = Bytes(folder.Path("game.txt"));
    ASSERT_EQ(FileText(empty_board), old_bytes);
    Command(SampleId("Easy Board 4"));
    const window_state before = window_state::Of(*window);

    {
        SCOPED_TRACE("writing stops part way, as on a full disk");
        modal_answers().Expect(Reply(wxID_OK));
        {
            FileSizeLimit limit(40);
            Command(wxID_SAVE);
        }
        EXPECT_EQ("Save Error", LastShown().caption);
        EXPECT_TRUE(LastShown().message.Contains(folder.FullPath("game.txt"))) << LastShown().message;
        EXPECT_EQ(old_bytes, Bytes(folder.Path("game.txt")));
        EXPECT_EQ(std::set<std::string>{"game.txt"}, folder.Names()) << "no temporary file is left";
        EXPECT_EQ(before, window_state::Of(*window));
    }
    {
        SCOPED_TRACE("Save As under a new name, writing stops part way");
        modal_answers().Expect(ChooseFile(folder.Dir(), "other.txt"));
        modal_answers().Expect(Reply(wxID_OK));
        {
            FileSizeLimit limit(40);
            Command(wxID_SAVEAS);
        }
        EXPECT_EQ("Save Error", LastShown().caption);
        EXPECT_TRUE(LastShown().message.Contains(folder.FullPath("other.txt"))) << LastShown().message;
        EXPECT_EQ(std::set<std::string>{"game.txt"}, folder.Names());
        EXPECT_EQ(before, window_state::Of(*window));
    }
    {
        SCOPED_TRACE("Save into a folder that was removed");
        TempFolder gone;
        SaveAs(gone, "lost");
        const window_state saved = window_state::Of(*window);
        ASSERT_EQ("Sudoku -- lost.txt", saved.title);
        fs::remove_all(gone.Path(""));
        modal_answers().Expect(Reply(wxID_OK));
        Command(wxID_SAVE);
        EXPECT_EQ("Save Error", LastShown().caption);
        EXPECT_TRUE(LastShown().message.Contains(gone.FullPath("lost.txt"))) << LastShown().message;
        EXPECT_EQ(saved, window_state::Of(*window));
    }
}

TEST_F(CommandsTest, SaveAsAsksBeforeReplacingTheFileItsAppendedExtensionNames) {
    TempFolder folder;
    folder.Write("game.txt", "old contents");
    Command(SampleId("Easy Board 2"));
    const window_state before = window_state::Of(*window);

    modal_answers().Expect(ChooseFile(folder.Dir(), "game"));
    modal_answers().Expect(Reply(wxID_NO));
    Command(wxID_SAVEAS);
    ASSERT_EQ(2u, modal_answers().Shown().size());
    EXPECT_EQ("Save As", LastShown().caption);
    EXPECT_TRUE(LastShown().message.Contains("game.txt")) << LastShown().message;
    EXPECT_EQ("old contents", Bytes(folder.Path("game.txt")));
    EXPECT_EQ(before, window_state::Of(*window));

    modal_answers().Expect(ChooseFile(folder.Dir(), "game"));
    modal_answers().Expect(Reply(wxID_YES));
    Command(wxID_SAVEAS);
    EXPECT_EQ(FileText(BoardText()), Bytes(folder.Path("game.txt")));
    EXPECT_EQ("Sudoku -- game.txt", window->GetTitle());

    // A name the dialog itself showed was confirmed there; no second question.
    folder.Write("kept.txt", "old contents");
    SaveAs(folder, "kept.txt");
    EXPECT_EQ(FileText(BoardText()), Bytes(folder.Path("kept.txt")));
    EXPECT_EQ(5u, modal_answers().Shown().size());
}

// ---------------------------------------------------------------- clipboard

TEST_F(CommandsTest, CopyPutsTheCurrentEntryOnTheClipboard) {
    Command(SampleId("Easy Board 4"));
    Command(wxID_COPY);
    const wxString givens =
        "53__7____+6__195___+_98____6_+8___6___3+4__8_3__1+7___2___6+_6____28_+___419__5+____8__79";
    EXPECT_EQ(givens, ClipboardText());

    Command(ID_ANALYSE);
    ASSERT_EQ(std::string(sample("Easy Board 4").scanned), BoardText());
    Command(wxID_COPY);
    EXPECT_EQ(givens, ClipboardText()) << "the entry, not the screen, is copied";

    Command(ID_SOLVE);
    Command(wxID_COPY);
    EXPECT_EQ("534678912+672195348+198342567+859761423+426853791+713924856+961537284+287419635+345286179",
              ClipboardText());
}

TEST_F(CommandsTest, PasteAcceptsTheCommonLayouts) {
    const sample_board& easy = sample("Easy Board 4");
    const std::string givens = Givens(easy.board);
    // Rows such as "| 5 3 . | . 7 . | . . . |", bands framed by dashes and
    // plus signs.
    const std::string rule = "+-------+-------+-------+\n";
    std::string grid;
    for (int row = 0; row < 9; ++row) {
        if (row % 3 == 0) grid += rule;
        grid += "|";
        for (int col = 0; col < 9; ++col) {
            const char ch = easy.board[row * 9 + col];
            grid += ' ';
            grid += ch == ' ' ? '.' : ch;
            if (col % 3 == 2) grid += " |";
        }
        grid += "\n";
    }
    grid += rule;
    wxString grid_crlf = grid;
    grid_crlf.Replace("\n", "\r\n");
    std::string rows_crlf;
    for (int row = 0; row < 9; ++row) rows_crlf += std::string(easy.board).substr(row * 9, 9) + "\r\n";
    wxString non_ascii = wxString::FromUTF8(easy.board);
    non_ascii.Replace(" ", wxString::FromUTF8("\xc2\xb7"));  // a middle dot for every blank

    const struct {
        const char* layout;
        wxString text;
        std::string board;
    } cases[] = {
        {"the Copy form",
         "53__7____+6__195___+_98____6_+8___6___3+4__8_3__1+7___2___6+_6____28_+___419__5+____8__79", givens},
        {"an 81-character line with spaces", easy.board, givens},
        {"a grid with bars, dashes and plus signs", grid, givens},
        {"the grid with CRLF line ends", grid_crlf, givens},
        {"rows with CRLF line ends and spaces for blanks", rows_crlf, givens},
        {"a non-ASCII blank", non_ascii, givens},
        {"every symbol a blank but digits", wxString::FromUTF8("\xe2\x97\x8b") + "2" + wxString('x', 79),
         "I2" + std::string(79, 'I')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.layout);
        Command(wxID_NEW);
        PutOnClipboard(c.text);
        EXPECT_TRUE(PasteEnabled());
        Command(wxID_PASTE);
        EXPECT_EQ(c.board, BoardText());
        EXPECT_EQ(2u, probe->undo_stack().size());
        EXPECT_EQ(c.board, probe->undo_stack().back().text);
    }
    EXPECT_EQ("Sudoku", window->GetTitle());
    EXPECT_TRUE(modal_answers().Shown().empty());
}

TEST_F(CommandsTest, PasteOfTheWrongLengthShowsItsBoxAndChangesNothing) {
    Command(SampleId("Easy Board 3"));
    const window_state before = window_state::Of(*window);
    const struct {
        const char* what;
        wxString text;
    } cases[] = {
        {"80 characters", wxString('x', 80)},
        {"82 characters", wxString('x', 82)},
        {"82 that spaces only make too short", wxString(sample("Easy Board 4").board) + " "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PutOnClipboard(c.text);
        modal_answers().Expect(Reply(wxID_OK));
        Command(wxID_PASTE);
        EXPECT_EQ("Paste Error", LastShown().caption);
        EXPECT_EQ("The contents of the clipboard was not a text string of 81 characters.", LastShown().message);
        EXPECT_EQ(before, window_state::Of(*window));
    }
}

TEST_F(CommandsTest, PasteIsDisabledWhileTheClipboardHoldsNoText) {
    {
        wxClipboardLocker lock;
        ASSERT_FALSE(!lock);
        wxTheClipboard->Clear();
    }
    EXPECT_FALSE(PasteEnabled());
    const window_state before = window_state::Of(*window);
    Command(wxID_PASTE);
    EXPECT_EQ(before, window_state::Of(*window));
    PutOnClipboard("x");
    EXPECT_TRUE(PasteEnabled());
}

// ---------------------------------------------------------------- a real clipboard peer

// Another X client, run without blocking: this program has to keep answering
// the clipboard while it works.
class Peer : public wxProcess {
public:
    Peer() : wxProcess(wxPROCESS_REDIRECT) {}
    ~Peer() override {
        if (pid != 0 && !ended) {
            Kill(static_cast<int>(pid), wxSIGKILL);
            PumpUntil([this] { return ended; });
        }
    }
    bool Start(const wxString& command) {
        pid = wxExecute(command, wxEXEC_ASYNC, this);
        return pid > 0;
    }
    void Drain() {
        char chunk[256];
        while (IsInputAvailable()) {
            GetInputStream()->Read(chunk, sizeof chunk);
            output.append(chunk, GetInputStream()->LastRead());
            if (GetInputStream()->LastRead() == 0) break;
        }
    }
    void OnTerminate(int, int status) override {
        Drain();
        ended = true;
        exit_status = status;
    }

    long pid = 0;
    bool ended = false;
    int exit_status = -1;
    std::string output;
};

bool HaveXclip() {
    wxPathList path;
    path.AddEnvList("PATH");
    return !path.FindAbsoluteValidPath("xclip").empty();
}

TEST_F(CommandsTest, AnotherProgramReadsTheCopyAndItsTextIsPasted) {
    if (!HaveXclip()) GTEST_SKIP() << "xclip is not installed";
    const sample_board& easy = sample("Easy Board 4");
    Command(SampleId(easy.name));
    {
        wxClipboardLocker lock;
        ASSERT_FALSE(!lock);
        wxTheClipboard->Clear();
    }

    // Ctrl+C as real X key events, through the menu accelerator.
    window->Raise();
    window->SetFocus();
    ASSERT_TRUE(PumpUntil([this] { return wxWindow::FindFocus() == window; }));
    wxUIActionSimulator keys;
    keys.Char('c', wxMOD_CONTROL);
    ASSERT_TRUE(PumpUntil([] { return wxTheClipboard->IsSupported(wxDF_UNICODETEXT); }))
        << "Ctrl+C copied nothing";

    auto reader = std::make_unique<Peer>();
    ASSERT_TRUE(reader->Start("xclip -o -selection clipboard"));
    ASSERT_TRUE(PumpUntil([&] {
        reader->Drain();
        return reader->ended;
    }));
    EXPECT_EQ(0, reader->exit_status);
    EXPECT_EQ("53__7____+6__195___+_98____6_+8___6___3+4__8_3__1+7___2___6+_6____28_+___419__5+____8__79",
              reader->output);

    // The peer offers only UTF-8 text, which Paste must still take. Giving
    // up the clipboard first keeps wx from being told it lost the clipboard
    // while it waits for an answer about the formats on offer.
    {
        wxClipboardLocker lock;
        ASSERT_FALSE(!lock);
        wxTheClipboard->Clear();
    }
    EXPECT_FALSE(PasteEnabled());
    Command(wxID_NEW);
    const std::string puzzle = std::string(sample("Hard Board 2").board);
    auto writer = std::make_unique<Peer>();
    ASSERT_TRUE(writer->Start("xclip -i -quiet -selection clipboard"));
    writer->GetOutputStream()->Write(puzzle.data(), puzzle.size());
    writer->CloseOutput();
    ASSERT_TRUE(PumpUntil([&] {
        writer->Drain();
        return writer->ended || ClipboardText() == wxString(puzzle);
    }));
    ASSERT_FALSE(writer->ended) << "xclip ended: " << writer->output;
    EXPECT_TRUE(PasteEnabled());

    window->SetFocus();
    ASSERT_TRUE(PumpUntil([this] { return wxWindow::FindFocus() == window; }));
    keys.Char('v', wxMOD_CONTROL);
    EXPECT_TRUE(PumpUntil([&] { return BoardText() == Givens(puzzle); })) << BoardText();
    EXPECT_EQ(2u, probe->undo_stack().size());

    wxProcess::Kill(static_cast<int>(writer->pid), wxSIGTERM);
    EXPECT_TRUE(PumpUntil([&] { return writer->ended; }));
}

}  // namespace
