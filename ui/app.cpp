// Program start: one main window and the toolkit's event loop.
#include "sudoku_ui.h"
#include "translations.h"

#include <wx/app.h>
#include <wx/config.h>

#include <cstdlib>

class SudokuApp : public wxApp {
public:
    bool OnInit() override {
        UseUserLanguage();
        RegisterCommandIds();
        // Only the View menu's options are kept; the board starts fresh.
        wxConfigBase::Set(MakeUserConfig());
        new MainWindow(nullptr, wxID_ANY, MainWindow::title);
        return true;
    }
    // The command line carries nothing for this program.
    bool OnCmdLineParsed(wxCmdLineParser&) override { return true; }
};

wxIMPLEMENT_APP_NO_MAIN(SudokuApp);

int main(int argc, char** argv) {
    // The window never uses OpenGL, but GTK 3 on X11 probes GLX to choose a
    // visual whenever the display has no record of an earlier probe, which
    // loads the software GL driver where there is no GPU: a third of the
    // start-up time and 11 MB of private memory. A user's setting stays.
    setenv("GDK_GL", "disable", 0);
    return wxEntry(argc, argv);
}
