// The main window: the board drawn in shades of blue by candidate count, the
// cursor, value entry by mouse and keyboard, the move history, the analysis
// and solve commands, puzzle files and clipboard exchange.
#ifndef SUDOKU_UI_SUDOKU_UI_H
#define SUDOKU_UI_SUDOKU_UI_H

#include "accessibility.h"
#include "sudoku.h"
#include "foreign_formats.h"
#include "generator.h"
#include "history.h"
#include "text_formats.h"
#include "view_options.h"

#include <wx/bitmap.h>
#include <wx/cmndata.h>
#include <wx/colour.h>
#include <wx/frame.h>
#include <wx/menu.h>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// ---------------------------------------------------------------- module data

// Fill colours by candidate count (1..9), then the cursor (10) and the cursor
// on a solved cell while analysis is on (11).
extern const std::array<wxColour, 12> colors;

// Command ids drawn at start; RegisterCommandIds fills them once, above the
// reserved 5500, before the first window is built.
extern int ID_ANALYSE;
extern int ID_SOLVE;
extern std::array<int, sample_boards.size()> ID_TEST_FILES;
// New Puzzle's levels, easiest first, then Restart.
extern std::array<int, logic::level_count> ID_NEW_PUZZLE;
extern int ID_RESTART;
// The View menu's options in view_option order, then the Edit menu's
// teaching commands.
extern std::array<int, view_option_count> ID_VIEW_OPTIONS;
extern int ID_LOCK_GIVENS;
extern int ID_HINT;
extern int ID_CHECK_PUZZLE;
extern int ID_BACK_TO_RIGHT;
// Edit > Copy As: the 81-character line, the pencil-mark grid, SadMan.
extern std::array<int, 3> ID_COPY_AS;
extern int ID_EXPORT_PICTURE;
void RegisterCommandIds();

// Runs work on a worker thread while a progress dialog with a Cancel button
// keeps the window answering; the dialog shows only when the work outlasts a
// glance. work is handed a keep_going test to call often. Nothing when work
// made nothing or the user cancelled.
using progress_work = std::function<std::optional<std::string>(const std::function<bool()>& keep_going)>;
std::optional<std::string> RunWithProgress(wxWindow* parent, const wxString& caption, const wxString& message,
                                           const progress_work& work);

// The folder and the name chosen in a file dialog.
class wxFileDialog;
std::pair<wxString, wxString> ChosenFile(const wxFileDialog& dialog);

struct sheet_picture;

// ---------------------------------------------------------------- the window

class MainWindow : public wxFrame {
public:
    static const std::map<int, wxString> menuItems;
    // The popup's strike items for 1..9, after its value items.
    static constexpr int strike_items = 200;
    static const wxString title;
    static const wxString extension;
    static const wxString wildcard;
    // Open's filter adds other programs' puzzle files; Save As's adds the
    // form that keeps candidates (its filter index save_candidates_filter).
    static const wxString open_wildcard;
    static const wxString save_wildcard;
    static constexpr int save_candidates_filter = 2;
    static constexpr int rows = nelements;

    MainWindow(wxWindow* parent, wxWindowID id, const wxString& caption);
    ~MainWindow() override;

    // Board view
    void InitBuffer();
    void Draw(wxDC& dc);
    void DrawNow();
    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnIdle(wxIdleEvent& event);

    // Cursor and value entry
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnRightUp(wxMouseEvent& event);
    // The candidate popup of the cursor cell, at a window point.
    void ShowCandidateMenu(const wxPoint& at);
    std::pair<int, int> MakeMenu(const cell* for_cell = nullptr);
    void OnMenuSetValue(wxCommandEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void SetValue(int value);
    // With analysis on: strikes value from the cursor cell's candidates, or
    // puts a struck one back unless a solved cell of its houses holds it.
    void ToggleStrike(int value);
    void OnMenuStrike(wxCommandEvent& event);
    void Cleanup(wxWindowDestroyEvent& event);

    // Move history
    // Loads text as a new position and records it.
    void SetBoard(const std::string& text);
    bool CanUndo() const;
    bool CanRedo() const;
    void OnUndo(wxCommandEvent& event);
    void OnRedo(wxCommandEvent& event);
    void OnNew(wxCommandEvent& event);

    // Analysis and solving
    void OnAnalyse(wxCommandEvent& event);
    void OnSolve(wxCommandEvent& event);

    // New puzzles and Restart
    void OnNewPuzzle(wxCommandEvent& event);
    void OnRestart(wxCommandEvent& event);
    // Makes a puzzle of a level, or nothing once keep_going answers false.
    using puzzle_maker =
        std::function<std::optional<std::string>(logic::level, const std::function<bool()>& keep_going)>;

    // View options and givens
    void OnViewOption(wxCommandEvent& event);
    void OnLockGivens(wxCommandEvent& event);

    // Teaching: graded hints and checks against the solution
    void OnHint(wxCommandEvent& event);
    void OnCheckPuzzle(wxCommandEvent& event);
    void OnBackToRight(wxCommandEvent& event);
    bool CanGoBackToRight() const;

    // Files and samples
    void OnOpen(wxCommandEvent& event);
    void OnSave(wxCommandEvent& event);
    void OnSaveAs(wxCommandEvent& event);
    bool SaveFile();
    void OnSampleFile(wxCommandEvent& event);

    // Printing and picture export
    void OnPrint(wxCommandEvent& event);
    void OnPrintPreview(wxCommandEvent& event);
    void OnExportPicture(wxCommandEvent& event);
    // What they show: the board now, its candidates while Show Candidates is
    // on, and a caption naming the file or the made puzzle's level.
    sheet_picture Sheet() const;

    // Clipboard
    void OnCopy(wxCommandEvent& event);
    void OnCopyAs(wxCommandEvent& event);
    void OnPaste(wxCommandEvent& event);

    // Menus and the rest
    void OnUpdateMenu(wxUpdateUIEvent& event);
    void OnExit(wxCommandEvent& event);
    void OnAbout(wxCommandEvent& event);
    // Runs Check and shows a conflict in a "Bad Board" box.
    void ReportBadBoard();
    // Speaks a result to a screen reader; ShowAndAnnounce also shows it in
    // the status bar.
    void Announce(const wxString& text);
    void ShowAndAnnounce(const wxString& text);

private:
    // The tests' one way into the state below.
    friend class WindowProbe;

    // What a change of the board asks of the history, and whether it ends
    // with the bad-board report.
    enum class history_step { none, record, restart };
    enum class board_check { none, report };
    // Every change of the board ends here, so the history, the picture and
    // the report follow it in the same order whatever made the change.
    void AfterChange(history_step step, board_check check);
    // logic::generate with symmetric givens and a new seed each time.
    static puzzle_maker GeneratorWithFreshSeeds();
    // Resets the board and loads text, then, with analysis on, strikes the
    // candidates in struck; the history is left to the caller.
    void LoadBoard(const std::string& text);
    void ApplyStrikes();
    history_entry CurrentEntry() const;
    // The status bar's words when no hint speaks: the cursor cell and its
    // candidates ("r3c5: 1 4 9"), or "Solved!" for a full board without a
    // conflict.
    wxString CursorStatus() const;
    bool Solved() const;
    void ShowCursorStatus();

    wxMenuBar* BuildMenuBar() const;
    void BindEvents();
    void RestoreEntry(const history_entry& entry);
    // Sets the flag, its menu check and the engine's mode; the board is
    // left to the caller to reload.
    void SetAnalysis(bool on);
    void ToggleAnalysis();
    void MoveCursor(int step);
    bool OpenFile(const wxString& path);
    // A puzzle read in another program's form: its digits, its givens, and
    // its candidates as strikes, which count only with analysis on, so
    // analysis is turned on when there are any. The history is left to the
    // caller.
    void LoadPuzzle(const loaded_puzzle& puzzle);
    // The current position as a format-neutral puzzle: the digits on the
    // board, the givens among them (all of them for a board typed by hand),
    // and with analysis on the candidates shown.
    loaded_puzzle CurrentPuzzle() const;
    // The entry the user picks from a list of several, or the only one;
    // nothing when the user cancels. source names where the list is from.
    std::optional<loaded_puzzle> ChooseFromList(const wxString& source, const std::vector<listed_puzzle>& list);
    // caption is the box's title: the command that would replace the file.
    bool ConfirmReplace(const wxString& path, const wxString& caption);
    void ShowFileError(const wxString& caption, const wxString& what, const wxString& path,
                       const wxString& reason);
    void ShowFileTitle();
    wxString SheetCaption() const;

    std::array<wxRect, ncells> rects;
    ::board board;
    int selected_cell = 0;
    bool analyse = false;
    wxBitmap buffer;
    int RectWidth = 0;
    int RectHeight = 0;
    int TextWidth = 0;
    int TextHeight = 0;
    bool reInitBuffer = false;
    std::unique_ptr<wxMenu> popup_menu;
    int mouse_x = 0;
    int mouse_y = 0;
    wxString dirname;
    wxString filename;
    // What Save writes to filename: this program's own form, the pencil-mark
    // grid with candidates, or, for a file read in another program's form,
    // nothing until Save As has asked for a name and form.
    enum class save_form { own, candidates, ask };
    save_form save_as = save_form::own;
    static save_form SaveFormFor(const loaded_puzzle& puzzle, bool lone_txt_puzzle);
    // The digits of the last loaded puzzle text, "." for blanks; empty when
    // the board was started by hand.
    std::string givens;
    // Candidates struck by hand (bit v for digit v); they count only while
    // analysis is on. A newly loaded puzzle starts with none.
    std::array<std::uint16_t, ncells> struck{};
    move_history undo_stack{{std::string(), 0, std::string(), {}}};
    puzzle_maker make_puzzle = GeneratorWithFreshSeeds();
    view_options view;
    // The hint on show and how far it has gone: 1 names the technique and
    // its houses, 2 adds the cells and the sentence. Any change clears it.
    std::optional<logic::step> hint;
    int hint_level = 0;
    // Cells Check Puzzle found wrong, marked until the next change.
    std::vector<int> marked_cells;
    // Kept across prints, so that the printer and paper chosen stay chosen;
    // made at the first print, as the toolkit's print settings are no part
    // of start-up.
    std::unique_ptr<wxPrintDialogData> print_data;
    wxPrintDialogData& PrintData();
    // The level New Puzzle last made and the givens it made: the sheet names
    // the level while those are still the puzzle's givens.
    struct made_puzzle {
        logic::level level;
        std::string givens;
    };
    std::optional<made_puzzle> made;
    BoardAccessible accessible{*this};
};

#endif
