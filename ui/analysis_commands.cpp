// Runtime Analysis and Solve.
#include "sudoku_ui.h"

#include <wx/utils.h>

void MainWindow::SetAnalysis(bool on) {
    analyse = on;
    if (wxMenuBar* bar = GetMenuBar()) bar->Check(ID_ANALYSE, analyse);
    board.Analyse(analyse);
}

void MainWindow::ToggleAnalysis() {
    SetAnalysis(!analyse);
    // Reloading from the recorded position lets the engine recompute every
    // candidate list under the new setting.
    LoadBoard(undo_stack.Current().text);
    AfterChange(history_step::none, board_check::report);
}

void MainWindow::OnAnalyse(wxCommandEvent&) { ToggleAnalysis(); }

void MainWindow::OnSolve(wxCommandEvent&) {
    wxBusyCursor busy;
    if (!analyse) ToggleAnalysis();
    while (board.Solve()) DrawNow();
    AfterChange(history_step::record, board_check::report);
    if (!Solved()) Announce(SolveStoppedText(board));
}
