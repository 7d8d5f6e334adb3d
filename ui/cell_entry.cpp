// The cursor, value entry by keys and the candidate popup, and the move
// history that records every accepted entry.
#include "sudoku_ui.h"

#include "board_marks.h"

#include <wx/statusbr.h>

namespace {

int wrap_cursor(int position) {
    if (position >= ncells) return position - ncells;
    if (position < 0) return position + ncells;
    return position;
}

}  // namespace

// ---------------------------------------------------------------- mouse

void MainWindow::OnLeftDown(wxMouseEvent& event) {
    mouse_x = event.GetX();
    mouse_y = event.GetY();
    event.Skip();  // lets the toolkit give the frame the focus
    for (int i = 0; i < ncells; ++i) {
        if (rects[i].Contains(mouse_x, mouse_y)) {
            selected_cell = i;
            DrawNow();
            ShowCursorStatus();
            return;
        }
    }
}

void MainWindow::OnLeftUp(wxMouseEvent& event) {
    if (HasCapture()) ReleaseMouse();
    event.Skip();
}

void MainWindow::OnMotion(wxMouseEvent& event) { event.Skip(); }

void MainWindow::OnRightUp(wxMouseEvent& event) { ShowCandidateMenu(event.GetPosition()); }

void MainWindow::ShowCandidateMenu(const wxPoint& at) {
    const cell& current = board._cells[selected_cell];
    MakeMenu(&current);
    if (analyse && current.Count() > 1) {
        popup_menu->AppendSeparator();
        for (int n : current._values)
            // TRANSLATORS: strikes the candidate digit from the cursor cell.
            popup_menu->Append(strike_items + n - 1, wxString::Format(_("Strike %d"), n));
    }
    PopupMenu(popup_menu.get(), at);
}

std::pair<int, int> MainWindow::MakeMenu(const cell* for_cell) {
    popup_menu = std::make_unique<wxMenu>();
    const int first = menuItems.begin()->first;
    const int last = menuItems.rbegin()->first;
    if (for_cell) {
        for (int n : for_cell->_values) {
            const int id = first + n - 1;
            popup_menu->Append(id, menuItems.at(id));
        }
    }
    return {first, last};
}

void MainWindow::OnMenuSetValue(wxCommandEvent& event) { SetValue(event.GetId() - 99); }

void MainWindow::OnMenuStrike(wxCommandEvent& event) { ToggleStrike(event.GetId() - strike_items + 1); }

void MainWindow::Cleanup(wxWindowDestroyEvent& event) {
    if (event.GetEventObject() == this) popup_menu.reset();
    event.Skip();
}

// ---------------------------------------------------------------- keys

void MainWindow::MoveCursor(int step) {
    selected_cell = wrap_cursor(selected_cell + step);
    DrawNow();
    ShowCursorStatus();
}

namespace {

// Keypad digits are digits, and Backspace deletes, as on the main keys.
int main_key(int key) {
    if (key >= WXK_NUMPAD1 && key <= WXK_NUMPAD9) return '1' + (key - WXK_NUMPAD1);
    if (key == WXK_BACK || key == WXK_NUMPAD_DELETE) return WXK_DELETE;
    return key;
}

}  // namespace

void MainWindow::OnKeyDown(wxKeyEvent& event) {
    const int key = main_key(event.GetKeyCode());
    switch (key) {
        case WXK_TAB:
        case WXK_RIGHT:
        case WXK_RETURN:
        case WXK_SPACE:
            MoveCursor(1);
            return;
        case WXK_UP:
            MoveCursor(-rows);
            return;
        case WXK_DOWN:
            MoveCursor(rows);
            return;
        case WXK_LEFT:
            MoveCursor(-1);
            return;
        case WXK_DELETE:
            if (!analyse) SetValue(0);
            return;
        default:
            break;
    }
    if (key >= '1' && key <= '9') {
        if (analyse && event.ControlDown())
            ToggleStrike(key - '0');
        else if (!analyse || board._cells[selected_cell].Count() > 1)
            SetValue(key - '0');
        return;
    }
    if (key == WXK_MENU || key == WXK_WINDOWS_MENU || (key == WXK_F10 && event.GetModifiers() == wxMOD_SHIFT)) {
        const wxRect& at = rects[selected_cell];
        ShowCandidateMenu(wxPoint(at.GetLeft() + at.GetWidth() / 2, at.GetTop() + at.GetHeight() / 2));
        return;
    }
    if (key == WXK_ESCAPE && (hint || !marked_cells.empty())) {
        hint.reset();
        hint_level = 0;
        marked_cells.clear();
        DrawNow();
        ShowCursorStatus();
        return;
    }
    // Unhandled keys must travel on, or the menu accelerators never fire.
    event.Skip();
}

void MainWindow::SetValue(int value) {
    cell& current = board._cells[selected_cell];
    if (analyse && !current._values.Contains(value)) return;
    if (value == 0) {
        current.Reset();
        selected_cell = wrap_cursor(selected_cell - 1);
    } else {
        board.SetCell(selected_cell, value);
        selected_cell = wrap_cursor(selected_cell + 1);
    }
    AfterChange(history_step::record, board_check::report);
}

// ---------------------------------------------------------------- history

bool MainWindow::Solved() const {
    bool full = true;
    for (const cell& c : board._cells) full = full && c.Count() == 1;
    return full && ConflictCells(board).none();
}

wxString MainWindow::CursorStatus() const {
    if (Solved()) return _("Solved!");
    const cell& current = board._cells[selected_cell];
    // TRANSLATORS: the cursor cell by row and column, as the hints name cells.
    wxString text = wxString::Format(_("r%dc%d:"), selected_cell / rows + 1, selected_cell % rows + 1);
    for (int n : current._values) text += wxString::Format(" %d", n);
    return text;
}

void MainWindow::ShowCursorStatus() {
    accessible.Describe(CellDescription(board, selected_cell, givens));
    // While a hint is on, its words keep the status bar.
    if (hint) return;
    const wxString status = CursorStatus();
    // Said when the board comes to be solved, not again at each move on it.
    if (Solved() && GetStatusBar() && GetStatusBar()->GetStatusText() != status) Announce(status);
    SetStatusText(status);
}

history_entry MainWindow::CurrentEntry() const { return {board.Get("", ""), selected_cell, givens, struck}; }

void MainWindow::AfterChange(history_step step, board_check check) {
    hint.reset();
    hint_level = 0;
    marked_cells.clear();
    if (step == history_step::record) undo_stack.Record(CurrentEntry());
    if (step == history_step::restart) undo_stack.Reset(CurrentEntry());
    DrawNow();
    ShowCursorStatus();
    if (check == board_check::report) ReportBadBoard();
}

void MainWindow::LoadBoard(const std::string& text) {
    board.Reset();
    board.SetBoard(text);
    if (analyse) ApplyStrikes();
}

void MainWindow::SetBoard(const std::string& text) {
    struck = {};
    LoadBoard(text);
    givens = GivensOf(text);
    AfterChange(history_step::record, board_check::none);
}

bool MainWindow::CanUndo() const { return undo_stack.CanUndo(); }

bool MainWindow::CanRedo() const { return undo_stack.CanRedo(); }

void MainWindow::RestoreEntry(const history_entry& entry) {
    selected_cell = entry.cursor;
    givens = entry.givens;
    struck = entry.struck;
    LoadBoard(entry.text);
    AfterChange(history_step::none, board_check::none);
}

void MainWindow::OnUndo(wxCommandEvent&) {
    if (CanUndo()) RestoreEntry(undo_stack.Undo());
}

void MainWindow::OnRedo(wxCommandEvent&) {
    if (CanRedo()) RestoreEntry(undo_stack.Redo());
}

void MainWindow::OnNew(wxCommandEvent&) {
    board.Reset();
    givens.clear();
    struck = {};
    SetTitle(title);
    filename.clear();
    save_as = save_form::own;
    AfterChange(history_step::restart, board_check::none);
}
