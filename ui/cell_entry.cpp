// The cursor, value entry by keys and the candidate popup, and the move
// history that records every accepted entry.
#include "sudoku_ui.h"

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
            return;
        }
    }
}

void MainWindow::OnLeftUp(wxMouseEvent& event) {
    if (HasCapture()) ReleaseMouse();
    event.Skip();
}

void MainWindow::OnMotion(wxMouseEvent& event) { event.Skip(); }

void MainWindow::OnRightUp(wxMouseEvent& event) {
    MakeMenu(&board._cells[selected_cell]);
    PopupMenu(popup_menu.get(), event.GetPosition());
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

void MainWindow::Cleanup(wxWindowDestroyEvent& event) {
    if (event.GetEventObject() == this) popup_menu.reset();
    event.Skip();
}

// ---------------------------------------------------------------- keys

void MainWindow::MoveCursor(int step) {
    selected_cell = wrap_cursor(selected_cell + step);
    DrawNow();
}

void MainWindow::OnKeyDown(wxKeyEvent& event) {
    const int key = event.GetKeyCode();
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
        if (!analyse || board._cells[selected_cell].Count() > 1) SetValue(key - '0');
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
    Record();
    DrawNow();
    ReportBadBoard();
}

// ---------------------------------------------------------------- history

void MainWindow::Record() {
    undo_stack.resize(static_cast<std::size_t>(undo_pos + 1));
    undo_stack.push_back({board.Get("", ""), selected_cell});
    undo_pos = static_cast<int>(undo_stack.size()) - 1;
}

void MainWindow::SetBoard(const std::string& text) {
    board.Reset();
    board.SetBoard(text);
    Record();
}

bool MainWindow::CanUndo() const { return undo_pos > 0; }

bool MainWindow::CanRedo() const {
    return undo_stack.size() > 1 && undo_pos < static_cast<int>(undo_stack.size()) - 1;
}

void MainWindow::RestoreEntry(const history_entry& entry) {
    selected_cell = entry.cursor;
    board.Reset();
    board.SetBoard(entry.text);
    DrawNow();
}

void MainWindow::OnUndo(wxCommandEvent&) {
    if (!CanUndo()) return;
    --undo_pos;
    RestoreEntry(undo_stack[undo_pos]);
}

void MainWindow::OnRedo(wxCommandEvent&) {
    if (!CanRedo()) return;
    ++undo_pos;
    RestoreEntry(undo_stack[undo_pos]);
}

void MainWindow::OnNew(wxCommandEvent&) {
    board.Reset();
    undo_stack = {{board.Get("", ""), selected_cell}};
    undo_pos = 0;
    SetTitle(title);
    filename.clear();
    DrawNow();
}
