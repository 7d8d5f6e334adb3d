// The window as it starts, its menus and command ids, Exit, About and the
// bad-board report; then the board view: layout, colours read back from the
// picture, the idle-time rebuild, painting, and client areas too small for a
// board.
#include <wx/app.h>
#include <wx/image.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/statusbr.h>
#include <wx/toplevel.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "gui_harness.h"

namespace {

const wxColour background(96, 96, 255);
const wxColour white(255, 255, 255);

// Colours as text, so that a failure says which colour was drawn.
std::string Rgb(const wxColour& c) {
    return std::to_string(int(c.Red())) + "," + std::to_string(int(c.Green())) + "," +
           std::to_string(int(c.Blue()));
}

wxColour Pixel(const wxImage& image, int x, int y) {
    return {image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)};
}

// The candidate count a symbol of a sample or board text stands for.
int CountOf(char symbol) {
    if (symbol >= '1' && symbol <= '9') return 1;
    if (symbol >= 'B' && symbol <= 'I') return symbol - 'A' + 1;
    return 9;  // a blank given
}

bool SameImage(const wxImage& a, const wxImage& b) {
    return a.GetSize() == b.GetSize() &&
           std::equal(a.GetData(), a.GetData() + 3 * a.GetWidth() * a.GetHeight(), b.GetData());
}

struct menu_state {
    bool undo_enabled;
    bool redo_enabled;
    bool analysis_checked;
};

// Expects what the menu bar shows, both from the window's own answer to
// menu-state requests and from the menu bar after the frame's update pass.
void ExpectMenuState(MainWindow* window, const menu_state& expected) {
    std::map<int, wxUpdateUIEvent> answers;
    for (int id : {int(wxID_UNDO), int(wxID_REDO), ID_ANALYSE}) {
        wxUpdateUIEvent event(id);
        event.SetEventObject(window);
        window->ProcessWindowEvent(event);
        answers.emplace(id, event);
    }
    EXPECT_TRUE(answers.at(wxID_UNDO).GetSetEnabled());
    EXPECT_EQ(expected.undo_enabled, answers.at(wxID_UNDO).GetEnabled()) << "Undo";
    EXPECT_TRUE(answers.at(wxID_REDO).GetSetEnabled());
    EXPECT_EQ(expected.redo_enabled, answers.at(wxID_REDO).GetEnabled()) << "Redo";
    EXPECT_TRUE(answers.at(ID_ANALYSE).GetSetChecked());
    EXPECT_EQ(expected.analysis_checked, answers.at(ID_ANALYSE).GetChecked()) << "Runtime Analysis";
    EXPECT_TRUE(answers.at(ID_ANALYSE).GetEnabled());

    window->UpdateWindowUI();
    wxMenuBar* bar = window->GetMenuBar();
    EXPECT_EQ(expected.undo_enabled, bar->IsEnabled(wxID_UNDO)) << "Undo in the menu bar";
    EXPECT_EQ(expected.redo_enabled, bar->IsEnabled(wxID_REDO)) << "Redo in the menu bar";
    EXPECT_EQ(expected.analysis_checked, bar->IsChecked(ID_ANALYSE)) << "Runtime Analysis in the menu bar";
}

class BoardViewTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        ResizeClient(300, 250);
    }

    // One cell of the picture: a border in `border`, filled with `fill`, the
    // gaps right and below it in the background colour, and white digit
    // pixels exactly when the cell is solved.
    void ExpectCell(const wxImage& image, int position, const wxColour& border, const wxColour& fill,
                    bool digit) const {
        SCOPED_TRACE("cell " + std::to_string(position));
        const wxRect& r = probe->rects[position];
        const int right = r.GetLeft() + probe->RectWidth - 1;
        const int bottom = r.GetTop() + probe->RectHeight - 1;
        // Edge midpoints: the toolkit smooths the corners.
        const int mid_x = r.GetLeft() + probe->RectWidth / 2;
        const int mid_y = r.GetTop() + probe->RectHeight / 2;
        for (const wxPoint& edge : {wxPoint(mid_x, r.GetTop()), wxPoint(mid_x, bottom),
                                    wxPoint(r.GetLeft(), mid_y), wxPoint(right, mid_y)})
            EXPECT_EQ(Rgb(border), Rgb(Pixel(image, edge.x, edge.y)))
                << "border at " << edge.x << "," << edge.y;
        EXPECT_EQ(Rgb(fill), Rgb(Pixel(image, r.GetLeft() + 2, r.GetTop() + 2))) << "fill";
        EXPECT_EQ(Rgb(background), Rgb(Pixel(image, right + 1, r.GetTop() + 2))) << "gap on the right";
        EXPECT_EQ(Rgb(background), Rgb(Pixel(image, r.GetLeft() + 2, bottom + 1))) << "gap below";
        bool has_white = false;
        for (int y = r.GetTop() + 1; y < bottom; ++y)
            for (int x = r.GetLeft() + 1; x < right; ++x) has_white |= Pixel(image, x, y) == white;
        EXPECT_EQ(digit, has_white) << "digit drawn";
    }

    // Every cell as its count gives it, the cursor as the cursor rules give it.
    void ExpectBoardAsCounted(const std::vector<int>& counts) const {
        const wxImage image = probe->buffer.ConvertToImage();
        for (int i = 0; i < 81; ++i) {
            const int n = counts[static_cast<std::size_t>(i)];
            const wxColour fill =
                i != probe->selected_cell ? colors[n] : colors[n == 1 && probe->analyse ? 11 : 10];
            ExpectCell(image, i, colors[n], fill, n == 1);
        }
    }

    std::vector<int> CountsOf(const std::string& text) const {
        std::vector<int> counts;
        for (char symbol : text) counts.push_back(CountOf(symbol));
        return counts;
    }

    wxImage CellImage(const wxImage& image, int position) const {
        return image.GetSubImage(
            wxRect(probe->rects[position].GetTopLeft(), wxSize(probe->RectWidth, probe->RectHeight)));
    }
};

}  // namespace

// ---------------------------------------------------------------- the window at start

TEST_F(WindowTest, StartsWithTitleEmptyBoardAndCursorOnTheFirstCell) {
    EXPECT_EQ("Sudoku", window->GetTitle());
    EXPECT_EQ(wxSize(302, 302), window->GetSize());
    ASSERT_NE(nullptr, window->GetStatusBar());
    EXPECT_EQ(1, window->GetStatusBar()->GetFieldsCount());
    EXPECT_EQ(std::string(81, 'I'), BoardText());
    EXPECT_EQ(0, probe->selected_cell);
    EXPECT_FALSE(probe->analyse);
    EXPECT_EQ(colors[10], CellColour(0));
    EXPECT_EQ(colors[9], CellColour(1));
    ExpectMenuState(window, {false, false, false});
}

TEST_F(WindowTest, MenuStateFollowsTheHistoryAndTheAnalysisSwitch) {
    struct step {
        const char* what;
        std::function<void()> act;
        menu_state expected;
    };
    const std::vector<step> steps = {
        {"a value entered", [&] { Key('5'); }, {true, false, false}},
        {"the entry undone", [&] { Command(wxID_UNDO); }, {false, true, false}},
        {"the entry redone", [&] { Command(wxID_REDO); }, {true, false, false}},
        {"analysis switched on", [&] { Command(ID_ANALYSE); }, {true, false, true}},
        {"analysis switched off", [&] { Command(ID_ANALYSE); }, {true, false, false}},
    };
    for (const step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        ExpectMenuState(window, s.expected);
    }
}

TEST_F(WindowTest, MenuBarListsEveryCommandWithAcceleratorAndHelpInOrder) {
    struct row {
        wxString menu;
        int id;  // wxID_SEPARATOR for a separator
        wxString text;
        wxString help;
        wxItemKind kind;
    };
    std::vector<row> expected = {
        {"&File", wxID_NEW, "&New\tCtrl+N", "Create a new game", wxITEM_NORMAL},
        // A submenu's id is the toolkit's choice (wxID_ANY here); its items are
        // checked with the generator's commands.
        {"&File", wxID_ANY, "New P&uzzle", "Make a new puzzle of a chosen difficulty", wxITEM_NORMAL},
        {"&File", ID_RESTART, "&Restart", "Go back to the puzzle's givens", wxITEM_NORMAL},
        {"&File", wxID_OPEN, "&Open...\tCtrl+O", "Open a game", wxITEM_NORMAL},
        {"&File", wxID_SAVE, "&Save\tCtrl+S", "Save the game", wxITEM_NORMAL},
        {"&File", wxID_SAVEAS, "Save &As...", "Save the game in a new file", wxITEM_NORMAL},
        {"&File", wxID_SEPARATOR, "", "", wxITEM_SEPARATOR},
        {"&File", wxID_PRINT, "&Print...\tCtrl+P", "Print the puzzle", wxITEM_NORMAL},
        {"&File", wxID_PREVIEW, "Print Pre&view...", "Show how the printed puzzle will look", wxITEM_NORMAL},
        {"&File", ID_EXPORT_PICTURE, "&Export Picture...", "Save the board as a PNG or SVG picture", wxITEM_NORMAL},
        {"&File", wxID_SEPARATOR, "", "", wxITEM_SEPARATOR},
    };
    // The samples' names, each with a mnemonic no other File item has.
    const char* const sample_labels[] = {"Easy Board &1", "Easy Board &2", "Easy Board &3",
                                         "Easy Board &4", "Easy Board &5", "&Hard Board 1",
                                         "Har&d Board 2", "Hard &Board 3", "Too D&ifficult"};
    for (std::size_t k = 0; k < ID_TEST_FILES.size(); ++k)
        expected.push_back({"&File", ID_TEST_FILES[k], sample_labels[k], "Open a test file", wxITEM_NORMAL});
    const std::vector<row> rest = {
        {"&File", wxID_SEPARATOR, "", "", wxITEM_SEPARATOR},
        {"&File", wxID_EXIT, "E&xit\tCtrl+W", "Quit the program", wxITEM_NORMAL},
        {"&Edit", wxID_UNDO, "&Undo\tCtrl+Z", "Undo the last action", wxITEM_NORMAL},
        {"&Edit", wxID_REDO, "&Redo\tCtrl+Y", "Redo the action undone", wxITEM_NORMAL},
        {"&Edit", wxID_SEPARATOR, "", "", wxITEM_SEPARATOR},
        {"&Edit", wxID_COPY, "&Copy\tCtrl+C", "Copy a board in text format", wxITEM_NORMAL},
        {"&Edit", wxID_ANY, "Cop&y As", "Copy the board in another program's form", wxITEM_NORMAL},
        {"&Edit", wxID_PASTE, "&Paste\tCtrl+V", "Paste a text representation of a board", wxITEM_NORMAL},
        {"&Edit", wxID_SEPARATOR, "", "", wxITEM_SEPARATOR},
        {"&Edit", ID_ANALYSE, "Runtime &Analysis\tCtrl+R", "Perform runtime cell reduction", wxITEM_CHECK},
        {"&Edit", ID_SOLVE, "&Solve\tCtrl+L", "Attempt to solve", wxITEM_NORMAL},
        {"&Edit", wxID_SEPARATOR, "", "", wxITEM_SEPARATOR},
        {"&Edit", ID_HINT, "&Hint\tCtrl+H", "Show the next logical step, a little more with each press",
         wxITEM_NORMAL},
        {"&Edit", ID_CHECK_PUZZLE, "Chec&k Puzzle", "Check the puzzle's solutions and the digits against them",
         wxITEM_NORMAL},
        {"&Edit", ID_BACK_TO_RIGHT, "&Back to Last Right Position",
         "Undo back to the last position whose digits all agree with the solution", wxITEM_NORMAL},
        {"&Edit", ID_LOCK_GIVENS, "&Lock Givens", "Make the digits now on the board the puzzle's givens",
         wxITEM_NORMAL},
        {"&View", ID_VIEW_OPTIONS[0], "Show &Candidates", "Show the candidates of every open cell", wxITEM_CHECK},
        {"&View", ID_VIEW_OPTIONS[1], "&Highlight Row, Column, Box and Digit",
         "Tint the cursor's row, column and box and mark its digit", wxITEM_CHECK},
        {"&View", ID_VIEW_OPTIONS[2], "Show C&onflicts", "Mark clashing digits and cells without a candidate in red",
         wxITEM_CHECK},
        {"&View", ID_VIEW_OPTIONS[3], "&Givens in Bold", "Draw the puzzle's givens in bold", wxITEM_CHECK},
        {"&View", ID_VIEW_OPTIONS[4], "&Large Digits", "Scale the digits with the cells", wxITEM_CHECK},
        {"&View", ID_VIEW_OPTIONS[5], "High Con&trast", "Use colours that are easy to tell apart", wxITEM_CHECK},
        {"&Help", wxID_ABOUT, "&About...\tCtrl+I", "Information about Sudoku", wxITEM_NORMAL},
    };
    expected.insert(expected.end(), rest.begin(), rest.end());

    wxMenuBar* bar = window->GetMenuBar();
    ASSERT_NE(nullptr, bar);
    ASSERT_EQ(4u, bar->GetMenuCount());
    std::vector<row> actual;
    for (std::size_t m = 0; m < bar->GetMenuCount(); ++m) {
        const wxString menu = bar->GetMenuLabel(m);
        for (const wxMenuItem* item : bar->GetMenu(m)->GetMenuItems())
            actual.push_back({menu, item->IsSeparator() ? int(wxID_SEPARATOR) : item->GetId(),
                              item->IsSeparator() ? wxString() : item->GetItemLabel(), item->GetHelp(),
                              item->GetKind()});
    }

    ASSERT_EQ(expected.size(), actual.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const row& e = expected[i];
        const row& a = actual[i];
        SCOPED_TRACE("item " + std::to_string(i) + " " + e.text.ToStdString());
        EXPECT_EQ(e.menu, a.menu);
        if (e.id != wxID_ANY) {
            EXPECT_EQ(e.id, a.id);
        }
        EXPECT_EQ(e.text, a.text);
        EXPECT_EQ(e.help, a.help);
        EXPECT_EQ(e.kind, a.kind);
        if (e.kind == wxITEM_SEPARATOR) continue;
        // Highlighting the item puts its help text in the status bar.
        wxMenuEvent highlight(wxEVT_MENU_HIGHLIGHT, a.id);
        highlight.SetEventObject(window);
        window->ProcessWindowEvent(highlight);
        EXPECT_EQ(e.help, window->GetStatusBar()->GetStatusText(0)) << "status bar";
    }
}

TEST(CommandIds, AreDrawnAboveTheReservedIdInOrderWithConsecutiveSampleIds) {
    EXPECT_GT(ID_ANALYSE, 5500);
    EXPECT_LT(ID_ANALYSE, ID_SOLVE);
    EXPECT_LT(ID_SOLVE, ID_TEST_FILES[0]);
    for (std::size_t k = 0; k < ID_TEST_FILES.size(); ++k)
        EXPECT_EQ(ID_TEST_FILES[0] + int(k), ID_TEST_FILES[k]) << "sample " << k;
    // Clear of the popup's fixed ids and of the toolkit's own.
    std::set<int> ids = {ID_ANALYSE, ID_SOLVE};
    ids.insert(ID_TEST_FILES.begin(), ID_TEST_FILES.end());
    for (int standard : {wxID_NEW, wxID_OPEN, wxID_SAVE, wxID_SAVEAS, wxID_EXIT, wxID_UNDO, wxID_REDO,
                         wxID_COPY, wxID_PASTE, wxID_ABOUT})
        EXPECT_EQ(0u, ids.count(standard)) << standard;
    EXPECT_EQ(ID_TEST_FILES.size() + 2, ids.size());
    EXPECT_GT(*ids.begin(), MainWindow::menuItems.rbegin()->first);
}

// ---------------------------------------------------------------- About, Exit, bad board

TEST_F(WindowTest, AboutShowsItsCaptionAndTheProgramNameFirst) {
    long style = 0;
    wxWindow* parent = nullptr;
    modal_answers().Expect([&](wxDialog& dialog) {
        if (auto* box = dynamic_cast<wxMessageDialog*>(&dialog)) style = box->GetMessageDialogStyle();
        parent = dialog.GetParent();
        return int(wxID_OK);
    });
    Command(wxID_ABOUT);
    ASSERT_EQ(1u, modal_answers().Shown().size());
    const shown_dialog& about = modal_answers().Shown()[0];
    EXPECT_EQ("About Sudoku", about.caption);
    EXPECT_TRUE(about.message.StartsWith("Sudoku\n\n")) << about.message;
    EXPECT_GT(about.message.length(), wxString("Sudoku\n\n").length()) << "credit lines follow";
    EXPECT_EQ(window, parent);
    EXPECT_TRUE(style & wxOK);
    EXPECT_EQ(0, style & (wxCANCEL | wxYES_NO | wxHELP)) << "only an OK button";
    EXPECT_EQ(0, style & (wxICON_MASK & ~wxICON_NONE)) << "no icon asked for";
}

// Exit and the close box take the window away at once, even with an unsaved
// entry; no question is asked (any dialog would fail the test).
TEST(WindowClosing, ExitAndTheCloseBoxDestroyTheWindowWithoutAsking) {
    struct way {
        const char* what;
        std::function<void(MainWindow*)> close;
    };
    const std::vector<way> ways = {
        {"Exit command",
         [](MainWindow* w) {
             wxCommandEvent exit(wxEVT_MENU, wxID_EXIT);
             exit.SetEventObject(w);
             w->ProcessWindowEvent(exit);
         }},
        {"close box", [](MainWindow* w) { w->Close(); }},
    };
    for (const way& w : ways) {
        SCOPED_TRACE(w.what);
        modal_answers().Clear();
        const std::size_t windows_before = wxTopLevelWindows.size();
        auto* window = new MainWindow(nullptr, wxID_ANY, MainWindow::title);
        bool destroyed = false;
        window->Bind(wxEVT_DESTROY, [&](wxWindowDestroyEvent& event) {
            if (event.GetEventObject() == window) destroyed = true;
            event.Skip();
        });
        ASSERT_TRUE(PumpUntil([&] { return window->IsShownOnScreen(); }));
        Settle();
        wxKeyEvent key(wxEVT_KEY_DOWN);
        key.m_keyCode = '5';
        key.SetEventObject(window);
        window->ProcessWindowEvent(key);
        ASSERT_EQ('5', WindowProbe(*window).board.GetCell(0));

        w.close(window);
        Settle();
        EXPECT_TRUE(destroyed);
        EXPECT_EQ(windows_before, wxTopLevelWindows.size());
        EXPECT_TRUE(modal_answers().Shown().empty());
        if (!destroyed) {
            window->Destroy();
            Settle();
        }
    }
}

TEST_F(WindowTest, BadBoardReportShowsTheConflictOnlyWithAnalysisOn) {
    struct scenario {
        const char* what;
        std::function<void()> make_conflict;  // leaves two 5s in row 0
        bool reported;
    };
    const std::vector<scenario> scenarios = {
        {"analysis on",
         [&] {
             Command(ID_ANALYSE);
             probe->board.SetCell(0, 5);
             probe->board.SetCell(1, 5);
             window->ReportBadBoard();
         },
         true},
        {"analysis off",
         [&] {
             probe->board.SetCell(0, 5);
             probe->board.SetCell(1, 5);
             window->ReportBadBoard();
         },
         false},
        {"analysis switched on over two entered 5s",
         [&] {
             Keys("55");
             Command(ID_ANALYSE);
         },
         true},
    };
    for (const scenario& s : scenarios) {
        SCOPED_TRACE(s.what);
        if (probe->analyse) Command(ID_ANALYSE);
        Command(wxID_NEW);
        probe->selected_cell = 0;
        modal_answers().Clear();
        if (s.reported) modal_answers().Expect(Reply(wxID_OK));

        s.make_conflict();
        EXPECT_TRUE(modal_answers().AllUsed()) << "no report shown";
        ASSERT_EQ(s.reported ? 1u : 0u, modal_answers().Shown().size());
        EXPECT_EQ('5', probe->board.GetCell(0)) << "the board keeps its conflict";
        EXPECT_EQ('5', probe->board.GetCell(1)) << "the board keeps its conflict";
        if (!s.reported) continue;
        std::string conflict;
        try {
            probe->board.Check();
        } catch (const conflict_error& error) {
            conflict = error.what();
        }
        EXPECT_EQ(0u, conflict.rfind("Bad Board : cell[", 0)) << conflict;
        EXPECT_EQ("Bad Board", modal_answers().Shown()[0].caption);
        EXPECT_EQ(wxString(conflict), modal_answers().Shown()[0].message);
    }
}

// ---------------------------------------------------------------- board view

TEST_F(BoardViewTest, LaysOutCellsWithNarrowGapsAndWiderGapsBetweenBoxes) {
    EXPECT_EQ(30, probe->RectWidth);
    EXPECT_EQ(25, probe->RectHeight);
    const int xs[] = {0, 32, 64, 99, 131, 163, 198, 230, 262};
    const int ys[] = {0, 27, 54, 84, 111, 138, 168, 195, 222};
    for (int i = 0; i < 81; ++i)
        EXPECT_EQ(wxRect(xs[i % 9], ys[i / 9], 30, 25), probe->rects[i]) << "cell " << i;
    EXPECT_GT(probe->TextWidth, 0);
    EXPECT_GT(probe->TextHeight, 0);

    ASSERT_EQ(wxSize(300, 250), probe->buffer.GetSize());
    const wxImage image = probe->buffer.ConvertToImage();
    // The board starts at the top-left corner; what is left over at the right
    // and at the bottom is background.
    EXPECT_EQ(Rgb(colors[9]), Rgb(Pixel(image, 0, 12))) << "first cell's border at the left edge";
    EXPECT_EQ(Rgb(colors[9]), Rgb(Pixel(image, 15, 0))) << "first cell's border at the top edge";
    for (int x = 9 * 30 + 22; x < 300; ++x)
        EXPECT_EQ(Rgb(background), Rgb(Pixel(image, x, 100))) << "x " << x;
    for (int y = 9 * 25 + 22; y < 250; ++y)
        EXPECT_EQ(Rgb(background), Rgb(Pixel(image, 100, y))) << "y " << y;
}

TEST_F(BoardViewTest, CursorIsYellowAndOliveOnASolvedCellWhileAnalysing) {
    struct step {
        const char* what;
        std::function<void()> act;
        int border;  // the cursor cell's count colour
        int fill;
    };
    const std::vector<step> steps = {
        {"unsolved, analysis off", [] {}, 9, 10},
        {"solved, analysis off",
         [&] {
             Key('5');
             Key(WXK_LEFT);
         },
         1, 10},
        {"solved, analysis on", [&] { Command(ID_ANALYSE); }, 1, 11},
        {"unsolved with fewer candidates, analysis on", [&] { Key(WXK_RIGHT); }, 8, 10},
        {"solved again, analysis off",
         [&] {
             Key(WXK_LEFT);
             Command(ID_ANALYSE);
         },
         1, 10},
    };
    for (const step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        std::vector<int> counts;
        for (const cell& c : probe->board._cells) counts.push_back(c.Count());
        ASSERT_EQ(s.border, counts[static_cast<std::size_t>(probe->selected_cell)]);
        ExpectCell(probe->buffer.ConvertToImage(), probe->selected_cell, colors[s.border], colors[s.fill],
                   s.border == 1);
        ExpectBoardAsCounted(counts);
    }
}

TEST_F(BoardViewTest, CellsAreShadedByCandidateCountWithDigitsInSolvedCells) {
    const sample_board& sample = sample_boards[5];
    struct scenario {
        const char* what;
        bool analysis;
        std::string counted_from;
    };
    const std::vector<scenario> scenarios = {
        {"analysis off: solved or nine candidates", false, sample.board},
        {"analysis on: graded shades", true, sample.scanned},
    };
    for (const scenario& s : scenarios) {
        SCOPED_TRACE(s.what);
        if (probe->analyse != s.analysis) Command(ID_ANALYSE);
        Command(ID_TEST_FILES[5]);
        ASSERT_EQ(0, probe->selected_cell);
        const std::vector<int> counts = CountsOf(s.counted_from);
        ExpectBoardAsCounted(counts);
        if (s.analysis) {
            EXPECT_TRUE(std::any_of(counts.begin(), counts.end(), [](int n) { return n > 1 && n < 9; }));
        }

        // The same digit looks the same in every cell, and different digits differ.
        const wxImage image = probe->buffer.ConvertToImage();
        std::map<char, wxImage> digits;
        for (int i = 1; i < 81; ++i) {
            const char symbol = s.counted_from[static_cast<std::size_t>(i)];
            if (CountOf(symbol) != 1) continue;
            const wxImage cell_image = CellImage(image, i);
            auto [seen, first] = digits.emplace(symbol, cell_image);
            if (!first) {
                EXPECT_TRUE(SameImage(seen->second, cell_image)) << "digit " << symbol << " in cell " << i;
            }
        }
        EXPECT_EQ(9u, digits.size());
        for (auto a = digits.begin(); a != digits.end(); ++a)
            for (auto b = std::next(a); b != digits.end(); ++b)
                EXPECT_FALSE(SameImage(a->second, b->second)) << a->first << " and " << b->first;
    }
}

TEST_F(BoardViewTest, SeveralSizeEventsRebuildTheImageOnceAtIdleTime) {
    // Holding the old image keeps its storage alive, so a rebuilt image
    // cannot come back at the same address.
    const wxBitmap before = probe->buffer;
    const wxImage picture = before.ConvertToImage();
    for (const wxSize& size : {wxSize(200, 200), wxSize(250, 220), wxSize(300, 250)}) {
        wxSizeEvent event(size, window->GetId());
        event.SetEventObject(window);
        window->ProcessWindowEvent(event);
        EXPECT_TRUE(probe->reInitBuffer);
        EXPECT_EQ(before.GetRefData(), probe->buffer.GetRefData()) << "rebuilt at a size event";
    }
    EXPECT_TRUE(SameImage(picture, probe->buffer.ConvertToImage()));

    wxTheApp->ProcessIdle();
    EXPECT_FALSE(probe->reInitBuffer);
    const wxBitmap rebuilt = probe->buffer;
    EXPECT_NE(before.GetRefData(), rebuilt.GetRefData()) << "not rebuilt at idle time";
    EXPECT_EQ(window->GetClientSize(), rebuilt.GetSize());

    wxTheApp->ProcessIdle();
    wxTheApp->ProcessIdle();
    EXPECT_EQ(rebuilt.GetRefData(), probe->buffer.GetRefData()) << "rebuilt again without a resize";
}

TEST_F(BoardViewTest, PaintCopiesThePictureAndDrawNowShowsChanges) {
    ASSERT_TRUE(PumpUntil([&] {
        return SameImage(probe->buffer.ConvertToImage(), ClientAreaOnScreen(*window));
    })) << "the screen never showed the picture";

    // A board change the view was not told of: painting must not draw it.
    const wxImage before = probe->buffer.ConvertToImage();
    probe->board.SetCell(40, 7);
    window->Refresh(false);
    window->Update();
    Settle();
    EXPECT_TRUE(SameImage(before, probe->buffer.ConvertToImage()));
    EXPECT_EQ(Rgb(colors[9]), Rgb(CellColour(40)));
    EXPECT_TRUE(SameImage(probe->buffer.ConvertToImage(), ClientAreaOnScreen(*window)));

    // DrawNow draws the change into the picture and asks for the repaint at
    // once; GTK may still hold that paint back briefly after a resize, so the
    // screen is awaited rather than read on the spot.
    window->DrawNow();
    const wxPoint inside_40(probe->rects[40].GetLeft() + 2, probe->rects[40].GetTop() + 2);
    EXPECT_EQ(Rgb(colors[1]), Rgb(BufferPixel(inside_40)));
    EXPECT_TRUE(PumpUntil([&] {
        const wxImage screen = ClientAreaOnScreen(*window);
        return Rgb(colors[1]) == Rgb(Pixel(screen, inside_40.x, inside_40.y)) && SameImage(probe->buffer.ConvertToImage(), screen);
    })) << "the screen never showed the new picture";
}

TEST_F(BoardViewTest, TinyAndZeroClientAreasNeitherCrashNorAssertAndGrowingBackRestoresTheBoard) {
    Keys("12");
    const int floor_gap = 9 * 2 + 6;
    auto floor_cell = [&](int side) {
        return side >= floor_gap ? (side - floor_gap) / 9 : -((floor_gap - side + 8) / 9);
    };
    for (const wxSize& asked : {wxSize(0, 0), wxSize(10, 10), wxSize(24, 24), wxSize(30, 30), wxSize(300, 0),
                                wxSize(300, 1), wxSize(1, 250)}) {
        SCOPED_TRACE("asked for " + std::to_string(asked.x) + "x" + std::to_string(asked.y));
        window->SetClientSize(asked);
        // The toolkit may keep a larger size (the menu bar needs some width).
        PumpUntil([&] { return window->GetClientSize() == asked; }, 500);
        Settle();
        const wxSize got = window->GetClientSize();
        SCOPED_TRACE("got " + std::to_string(got.x) + "x" + std::to_string(got.y));
        EXPECT_FALSE(probe->reInitBuffer);
        EXPECT_EQ(floor_cell(got.x), probe->RectWidth);
        EXPECT_EQ(floor_cell(got.y), probe->RectHeight);
        if (got.x > 0 && got.y > 0) {
            ASSERT_TRUE(probe->buffer.IsOk());
            EXPECT_EQ(got, probe->buffer.GetSize());
            if (probe->RectWidth < 1 || probe->RectHeight < 1) {
                const wxImage image = probe->buffer.ConvertToImage();
                int cells = 0;
                for (int y = 0; y < got.y; ++y)
                    for (int x = 0; x < got.x; ++x) cells += Pixel(image, x, y) != background;
                EXPECT_EQ(0, cells) << "pixels other than background";
            }
        }
        // Drawing and painting at this size.
        Key(WXK_RIGHT);
        Key(WXK_LEFT);
        window->Refresh(false);
        window->Update();
        Settle();
    }

    ResizeClient(300, 250);
    EXPECT_EQ(30, probe->RectWidth);
    EXPECT_EQ(25, probe->RectHeight);
    std::vector<int> counts(81, 9);
    counts[0] = counts[1] = 1;
    ASSERT_EQ(2, probe->selected_cell);
    ExpectBoardAsCounted(counts);
    EXPECT_TRUE(PumpUntil([&] {
        return SameImage(probe->buffer.ConvertToImage(), ClientAreaOnScreen(*window));
    })) << "the screen does not show the board again";
}
