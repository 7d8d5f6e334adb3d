// The View menu's options and Lock Givens.
#include "sudoku_ui.h"

#include <wx/config.h>

void MainWindow::OnViewOption(wxCommandEvent& event) {
    const std::size_t k = static_cast<std::size_t>(event.GetId() - ID_VIEW_OPTIONS.front());
    view.on[k] = !view.on[k];
    if (wxMenuBar* bar = GetMenuBar()) bar->Check(event.GetId(), view.on[k]);
    SaveViewOptions(view, wxConfigBase::Get(false));
    // The palette also colours the gaps, which only a new buffer repaints.
    if (static_cast<view_option>(k) == view_option::high_contrast) {
        InitBuffer();
        Refresh(false);
        Update();
        return;
    }
    DrawNow();
}

void MainWindow::OnLockGivens(wxCommandEvent&) {
    const std::string now = GivensOf(board.Get("", ""));
    if (!HasDigit(now)) return;
    givens = now;
    AfterChange(history_step::record, board_check::none);
}
