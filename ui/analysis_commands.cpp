// Runtime Analysis and Solve.
#include "sudoku_ui.h"

#include <wx/utils.h>

void MainWindow::ToggleAnalysis() {
    analyse = !analyse;
    if (wxMenuBar* bar = GetMenuBar()) bar->Check(ID_ANALYSE, analyse);
    board.Analyse(analyse);
    // Reloading from the recorded position lets the engine recompute every
    // candidate list under the new setting.
    board.Reset();
    board.SetBoard(undo_stack[undo_pos].text);
    DrawNow();
    ReportBadBoard();
}

void MainWindow::OnAnalyse(wxCommandEvent&) { ToggleAnalysis(); }

void MainWindow::OnSolve(wxCommandEvent&) {
    wxBusyCursor busy;
    if (!analyse) ToggleAnalysis();
    while (board.Solve()) DrawNow();
    DrawNow();
    Record();
    ReportBadBoard();
}
