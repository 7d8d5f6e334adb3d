// Program start: one main window and the toolkit's event loop.
#include "sudoku_ui.h"

#include <wx/app.h>

class SudokuApp : public wxApp {
public:
    bool OnInit() override {
        RegisterCommandIds();
        new MainWindow(nullptr, wxID_ANY, MainWindow::title);
        return true;
    }
    // The command line carries nothing for this program.
    bool OnCmdLineParsed(wxCmdLineParser&) override { return true; }
};

wxIMPLEMENT_APP(SudokuApp);
