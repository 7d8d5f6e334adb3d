// The frame itself: construction, menus, event bindings, menu state, Exit,
// About and the bad-board report.
#include "sudoku_ui.h"
#include "mnemonics.h"
#include "sudoku_version.h"

#include <wx/app.h>
#include <wx/apptrait.h>
#include <wx/clipbrd.h>
#include <wx/config.h>
#include <wx/evtloop.h>
#include <wx/filefn.h>
#include <wx/msgdlg.h>
#include <wx/time.h>
#include <wx/utils.h>

// ---------------------------------------------------------------- command ids

int ID_ANALYSE = 0;
int ID_SOLVE = 0;
std::array<int, sample_boards.size()> ID_TEST_FILES{};
std::array<int, logic::level_count> ID_NEW_PUZZLE{};
int ID_RESTART = 0;
std::array<int, view_option_count> ID_VIEW_OPTIONS{};
int ID_LOCK_GIVENS = 0;
int ID_HINT = 0;
int ID_CHECK_PUZZLE = 0;
int ID_BACK_TO_RIGHT = 0;
std::array<int, 3> ID_COPY_AS{};
int ID_EXPORT_PICTURE = 0;

void RegisterCommandIds() {
    if (ID_ANALYSE != 0) return;
    // Keeps the drawn ids clear of the popup's fixed 100..108.
    wxRegisterId(5500);
    ID_ANALYSE = wxNewId();
    ID_SOLVE = wxNewId();
    for (int& id : ID_TEST_FILES) id = wxNewId();
    for (int& id : ID_NEW_PUZZLE) id = wxNewId();
    ID_RESTART = wxNewId();
    for (int& id : ID_VIEW_OPTIONS) id = wxNewId();
    ID_LOCK_GIVENS = wxNewId();
    ID_HINT = wxNewId();
    ID_CHECK_PUZZLE = wxNewId();
    ID_BACK_TO_RIGHT = wxNewId();
    for (int& id : ID_COPY_AS) id = wxNewId();
    ID_EXPORT_PICTURE = wxNewId();
}

// ---------------------------------------------------------------- class constants

const std::map<int, wxString> MainWindow::menuItems = {
    {100, "1"}, {101, "2"}, {102, "3"}, {103, "4"}, {104, "5"},
    {105, "6"}, {106, "7"}, {107, "8"}, {108, "9"},
};
const wxString MainWindow::title = "Sudoku";
const wxString MainWindow::extension = ".txt";
const wxString MainWindow::wildcard =
    "Sudoku files (*" + extension + ")|*" + extension + "|All files (*.*)|*.*";
const wxString MainWindow::open_wildcard =
    wildcard + "|Puzzles of other programs (*.sdk, *.sdm, *.ss)|*.sdk;*.sdm;*.ss";
const wxString MainWindow::save_wildcard = wildcard + "|Sudoku with candidates (*" + extension + ")|*" + extension;

// ---------------------------------------------------------------- construction

MainWindow::MainWindow(wxWindow* parent, wxWindowID, const wxString& caption)
    : wxFrame(parent, wxID_ANY, caption, wxDefaultPosition, wxSize(302, 302),
              wxDEFAULT_FRAME_STYLE | wxNO_FULL_REPAINT_ON_RESIZE) {
    RegisterCommandIds();
    CreateStatusBar(1);
    rects.fill(wxRect());
    // The palette of the first picture is the saved options' one.
    view = LoadViewOptions(wxConfigBase::Get(false));
    InitBuffer();
    SetMenuBar(BuildMenuBar());
    BindEvents();
    const auto [first, last] = MakeMenu();
    Bind(wxEVT_MENU, &MainWindow::OnMenuSetValue, this, first, last);
    Bind(wxEVT_MENU, &MainWindow::OnMenuStrike, this, strike_items, strike_items + nelements - 1);
    dirname = wxGetCwd();
    filename.clear();
    undo_stack.Reset(CurrentEntry());
    // A frame without child windows only receives key events on GTK when it
    // can take the focus.
    SetCanFocus(true);
    Show();
    SetFocus();
    ShowCursorStatus();
}

MainWindow::~MainWindow() {
    // The base class would send it only after this class's members are gone.
    SendDestroyEvent();
}

wxMenuBar* MainWindow::BuildMenuBar() const {
    auto* file = new wxMenu;
    file->Append(wxID_NEW, _("&New\tCtrl+N"), _("Create a new game"));
    auto* levels = new wxMenu;
    const char* const level_labels[] = {wxTRANSLATE("&Easy"), wxTRANSLATE("&Medium"), wxTRANSLATE("&Hard"),
                                        wxTRANSLATE("E&xpert"), wxTRANSLATE("Ex&treme")};
    for (int k = 0; k < logic::level_count; ++k)
        levels->Append(ID_NEW_PUZZLE[static_cast<std::size_t>(k)], wxGetTranslation(level_labels[k]),
                       wxString::Format(_("Make a new %s puzzle"),
                                        wxGetTranslation(logic::level_name(static_cast<logic::level>(k)))));
    file->AppendSubMenu(levels, _("New P&uzzle"), _("Make a new puzzle of a chosen difficulty"));
    file->Append(ID_RESTART, _("&Restart"), _("Go back to the puzzle's givens"));
    file->Append(wxID_OPEN, _("&Open...\tCtrl+O"), _("Open a game"));
    file->Append(wxID_SAVE, _("&Save\tCtrl+S"), _("Save the game"));
    file->Append(wxID_SAVEAS, _("Save &As..."), _("Save the game in a new file"));
    file->AppendSeparator();
    file->Append(wxID_PRINT, _("&Print...\tCtrl+P"), _("Print the puzzle"));
    file->Append(wxID_PREVIEW, _("Print Pre&view..."), _("Show how the printed puzzle will look"));
    file->Append(ID_EXPORT_PICTURE, _("&Export Picture..."), _("Save the board as a PNG or SVG picture"));
    file->AppendSeparator();
    for (std::size_t k = 0; k < sample_boards.size(); ++k)
        file->Append(ID_TEST_FILES[k], wxGetTranslation(sample_boards[k].name), _("Open a test file"));
    file->AppendSeparator();
    file->Append(wxID_EXIT, _("E&xit\tCtrl+W"), _("Quit the program"));
    GiveMnemonics(*file);

    auto* edit = new wxMenu;
    edit->Append(wxID_UNDO, _("&Undo\tCtrl+Z"), _("Undo the last action"));
    edit->Append(wxID_REDO, _("&Redo\tCtrl+Y"), _("Redo the action undone"));
    edit->AppendSeparator();
    edit->Append(wxID_COPY, _("&Copy\tCtrl+C"), _("Copy a board in text format"));
    auto* copy_as = new wxMenu;
    copy_as->Append(ID_COPY_AS[0], _("&81-Character Line"), _("Copy the digits as one line, \".\" for an empty cell"));
    copy_as->Append(ID_COPY_AS[1], _("&Pencil-Mark Grid"), _("Copy the digits and the candidates as a grid in bars"));
    copy_as->Append(ID_COPY_AS[2], _("&SadMan Format"), _("Copy the givens as nine rows of nine"));
    edit->AppendSubMenu(copy_as, _("Cop&y As"), _("Copy the board in another program's form"));
    edit->Append(wxID_PASTE, _("&Paste\tCtrl+V"), _("Paste a text representation of a board"));
    edit->AppendSeparator();
    edit->AppendCheckItem(ID_ANALYSE, _("Runtime &Analysis\tCtrl+R"), _("Perform runtime cell reduction"));
    edit->Append(ID_SOLVE, _("&Solve\tCtrl+L"), _("Attempt to solve"));
    edit->AppendSeparator();
    edit->Append(ID_HINT, _("&Hint\tCtrl+H"), _("Show the next logical step, a little more with each press"));
    edit->Append(ID_CHECK_PUZZLE, _("Chec&k Puzzle"), _("Check the puzzle's solutions and the digits against them"));
    edit->Append(ID_BACK_TO_RIGHT, _("&Back to Last Right Position"),
                 _("Undo back to the last position whose digits all agree with the solution"));
    edit->Append(ID_LOCK_GIVENS, _("&Lock Givens"), _("Make the digits now on the board the puzzle's givens"));

    auto* view = new wxMenu;
    const struct {
        const char* label;
        const char* help;
    } view_items[view_option_count] = {
        {wxTRANSLATE("Show &Candidates"), wxTRANSLATE("Show the candidates of every open cell")},
        {wxTRANSLATE("&Highlight Row, Column, Box and Digit"),
         wxTRANSLATE("Tint the cursor's row, column and box and mark its digit")},
        {wxTRANSLATE("Show C&onflicts"), wxTRANSLATE("Mark clashing digits and cells without a candidate in red")},
        {wxTRANSLATE("&Givens in Bold"), wxTRANSLATE("Draw the puzzle's givens in bold")},
        {wxTRANSLATE("&Large Digits"), wxTRANSLATE("Scale the digits with the cells")},
        {wxTRANSLATE("High Con&trast"), wxTRANSLATE("Use colours that are easy to tell apart")},
    };
    for (std::size_t k = 0; k < view_option_count; ++k)
        view->AppendCheckItem(ID_VIEW_OPTIONS[k], wxGetTranslation(view_items[k].label),
                              wxGetTranslation(view_items[k].help));

    auto* help = new wxMenu;
    help->Append(wxID_ABOUT, _("&About...\tCtrl+I"), _("Information about Sudoku"));

    auto* bar = new wxMenuBar;
    bar->Append(file, _("&File"));
    bar->Append(edit, _("&Edit"));
    bar->Append(view, _("&View"));
    bar->Append(help, _("&Help"));
    return bar;
}

void MainWindow::BindEvents() {
    Bind(wxEVT_MENU, &MainWindow::OnNew, this, wxID_NEW);
    Bind(wxEVT_MENU, &MainWindow::OnOpen, this, wxID_OPEN);
    Bind(wxEVT_MENU, &MainWindow::OnSave, this, wxID_SAVE);
    Bind(wxEVT_MENU, &MainWindow::OnSaveAs, this, wxID_SAVEAS);
    Bind(wxEVT_MENU, &MainWindow::OnPrint, this, wxID_PRINT);
    Bind(wxEVT_MENU, &MainWindow::OnPrintPreview, this, wxID_PREVIEW);
    Bind(wxEVT_MENU, &MainWindow::OnExportPicture, this, ID_EXPORT_PICTURE);
    Bind(wxEVT_MENU, &MainWindow::OnExit, this, wxID_EXIT);
    Bind(wxEVT_MENU, &MainWindow::OnUndo, this, wxID_UNDO);
    Bind(wxEVT_MENU, &MainWindow::OnRedo, this, wxID_REDO);
    Bind(wxEVT_MENU, &MainWindow::OnCopy, this, wxID_COPY);
    Bind(wxEVT_MENU, &MainWindow::OnPaste, this, wxID_PASTE);
    Bind(wxEVT_MENU, &MainWindow::OnCopyAs, this, ID_COPY_AS.front(), ID_COPY_AS.back());
    Bind(wxEVT_MENU, &MainWindow::OnAnalyse, this, ID_ANALYSE);
    Bind(wxEVT_MENU, &MainWindow::OnSolve, this, ID_SOLVE);
    Bind(wxEVT_MENU, &MainWindow::OnAbout, this, wxID_ABOUT);
    Bind(wxEVT_MENU, &MainWindow::OnSampleFile, this, ID_TEST_FILES.front(), ID_TEST_FILES.back());
    Bind(wxEVT_MENU, &MainWindow::OnNewPuzzle, this, ID_NEW_PUZZLE.front(), ID_NEW_PUZZLE.back());
    Bind(wxEVT_MENU, &MainWindow::OnRestart, this, ID_RESTART);
    Bind(wxEVT_MENU, &MainWindow::OnViewOption, this, ID_VIEW_OPTIONS.front(), ID_VIEW_OPTIONS.back());
    Bind(wxEVT_MENU, &MainWindow::OnLockGivens, this, ID_LOCK_GIVENS);
    Bind(wxEVT_MENU, &MainWindow::OnHint, this, ID_HINT);
    Bind(wxEVT_MENU, &MainWindow::OnCheckPuzzle, this, ID_CHECK_PUZZLE);
    Bind(wxEVT_MENU, &MainWindow::OnBackToRight, this, ID_BACK_TO_RIGHT);

    Bind(wxEVT_LEFT_DOWN, &MainWindow::OnLeftDown, this);
    Bind(wxEVT_LEFT_UP, &MainWindow::OnLeftUp, this);
    Bind(wxEVT_RIGHT_DOWN, &MainWindow::OnLeftDown, this);
    Bind(wxEVT_RIGHT_UP, &MainWindow::OnRightUp, this);
    Bind(wxEVT_MOTION, &MainWindow::OnMotion, this);
    Bind(wxEVT_SIZE, &MainWindow::OnSize, this);
    Bind(wxEVT_IDLE, &MainWindow::OnIdle, this);
    Bind(wxEVT_PAINT, &MainWindow::OnPaint, this);
    Bind(wxEVT_DESTROY, &MainWindow::Cleanup, this);
    for (int id : {int(wxID_UNDO), int(wxID_REDO), int(wxID_PASTE), ID_ANALYSE, ID_RESTART, ID_LOCK_GIVENS,
                   ID_BACK_TO_RIGHT})
        Bind(wxEVT_UPDATE_UI, &MainWindow::OnUpdateMenu, this, id);
    Bind(wxEVT_UPDATE_UI, &MainWindow::OnUpdateMenu, this, ID_VIEW_OPTIONS.front(), ID_VIEW_OPTIONS.back());
    Bind(wxEVT_KEY_DOWN, &MainWindow::OnKeyDown, this);
}

// ---------------------------------------------------------------- menu state, Exit, About

namespace {

// On X11 the toolkit asks the clipboard's owner which formats it offers, and
// its synchronous query waits for a hung owner for half a minute per format,
// on every opening of the Edit menu and every accelerator of that menu. The
// query is therefore sent without waiting, the answer awaited only briefly,
// and an answer that comes later updates the Paste item when it arrives.
class ClipboardQuery : public wxEvtHandler {
public:
    ClipboardQuery() { Bind(wxEVT_CLIPBOARD_CHANGED, &ClipboardQuery::OnAnswer, this); }

    bool OffersText() {
        // While an earlier query is unanswered the owner is slow or hung:
        // keep the last answer rather than wait again.
        if (_pending) return _offers_text;
        _pending = wxTheClipboard->IsSupportedAsync(this);
        if (!_pending) return _offers_text;
        wxEventLoopBase* loop = wxEventLoopBase::GetActive();
        std::unique_ptr<wxEventLoopBase> temporary;
        if (!loop) {
            temporary.reset(wxTheApp->GetTraits()->CreateEventLoop());
            loop = temporary.get();
        }
        const wxLongLong deadline = wxGetLocalTimeMillis() + 250;
        while (_pending && wxGetLocalTimeMillis() < deadline) {
            loop->YieldFor(wxEVT_CATEGORY_CLIPBOARD);
            if (m_pendingEvents && !m_pendingEvents->IsEmpty()) ProcessPendingEvents();
            if (_pending) wxMicroSleep(50);
        }
        return _offers_text;
    }

private:
    void OnAnswer(wxClipboardEvent& event) {
        // Most programs offer only UTF-8 text, which GTK does not count as
        // wxDF_TEXT.
        _offers_text = event.SupportsFormat(wxDF_UNICODETEXT) || event.SupportsFormat(wxDF_TEXT);
        _pending = false;
        auto* frame = wxDynamicCast(wxTheApp->GetTopWindow(), wxFrame);
        if (wxMenuBar* bar = frame ? frame->GetMenuBar() : nullptr)
            if (bar->FindItem(wxID_PASTE)) bar->Enable(wxID_PASTE, _offers_text);
    }

    bool _pending = false;
    bool _offers_text = false;
};

bool ClipboardOffersText() {
    // Outlives every window: an answer may arrive after the window is gone.
    static ClipboardQuery* query = new ClipboardQuery;
    return query->OffersText();
}

}  // namespace

void MainWindow::OnUpdateMenu(wxUpdateUIEvent& event) {
    event.Enable(true);
    const int id = event.GetId();
    if (id == wxID_UNDO) {
        event.Enable(CanUndo());
    } else if (id == wxID_REDO) {
        event.Enable(CanRedo());
    } else if (id == wxID_PASTE) {
        event.Enable(ClipboardOffersText());
    } else if (id == ID_ANALYSE) {
        event.Check(analyse);
    } else if (id == ID_RESTART) {
        event.Enable(HasDigit(givens));
    } else if (id == ID_LOCK_GIVENS) {
        event.Enable(HasDigit(board.Get("", "")));
    } else if (id == ID_BACK_TO_RIGHT) {
        event.Enable(CanGoBackToRight());
    } else if (id >= ID_VIEW_OPTIONS.front() && id <= ID_VIEW_OPTIONS.back()) {
        event.Check(view.on[static_cast<std::size_t>(id - ID_VIEW_OPTIONS.front())]);
    }
}

void MainWindow::OnExit(wxCommandEvent&) { Close(true); }

void MainWindow::OnAbout(wxCommandEvent&) {
    wxMessageDialog box(this,
                        wxString::Format(_("Sudoku\n\nVersion %s\n"
                                           "Solve Sudoku puzzles by hand, with candidate shading, runtime "
                                           "analysis and a solver that never guesses."),
                                         SUDOKU_VERSION),
                        _("About Sudoku"), wxOK);
    box.ShowModal();
}

void MainWindow::ReportBadBoard() {
    try {
        board.Check();
    } catch (const conflict_error& conflict) {
        Announce(conflict.what());
        wxMessageDialog box(this, conflict.what(), _("Bad Board"), wxOK);
        box.ShowModal();
    }
}
