// Starts the toolkit without its event loop, then runs the window tests.
#include "gui_harness.h"

#include <wx/app.h>
#include <wx/log.h>

namespace {

class TestApp : public wxApp {
public:
    bool OnInit() override { return true; }
};

void fail_on_assert(const wxString& file, int line, const wxString& func, const wxString& cond,
                    const wxString& msg) {
    ADD_FAILURE_AT(file.utf8_str(), line) << "wx assert in " << func << ": " << cond << " " << msg;
}

}  // namespace

wxIMPLEMENT_APP_NO_MAIN(TestApp);

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Test discovery runs at build time, where there is no display.
    if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
    UseTestEnvironment();
    if (!wxEntryStart(argc, argv)) return 2;
    wxSetAssertHandler(fail_on_assert);
    delete wxLog::SetActiveTarget(new wxLogStderr);
    modal_answers();
    RegisterCommandIds();
    if (!wxTheApp->CallOnInit()) {
        wxEntryCleanup();
        return 3;
    }
    const int result = RUN_ALL_TESTS();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return result;
}
