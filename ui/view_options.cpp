#include "view_options.h"

#include <wx/fileconf.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/utils.h>

namespace {

const char* const keys[view_option_count] = {
    "/View/ShowCandidates", "/View/Highlight", "/View/ShowConflicts", "/View/GivensInBold", "/View/LargeDigits",
    "/View/HighContrast",
};

}  // namespace

view_options LoadViewOptions(const wxConfigBase* config) {
    view_options options;
    if (!config) return options;
    for (std::size_t k = 0; k < view_option_count; ++k) options.on[k] = config->ReadBool(keys[k], false);
    return options;
}

void SaveViewOptions(const view_options& options, wxConfigBase* config) {
    if (!config) return;
    for (std::size_t k = 0; k < view_option_count; ++k) config->Write(keys[k], options.on[k]);
    config->Flush();
}

wxConfigBase* MakeUserConfig() {
    // The toolkit would name the file after the home folder on this system;
    // the XDG folder is named here, and made, so that saving never fails.
    wxString folder;
    if (!wxGetEnv("XDG_CONFIG_HOME", &folder) || !wxIsAbsolutePath(folder))
        folder = wxFileName::GetHomeDir() + "/.config";
    const wxFileName file(folder + "/sudoku", "sudoku.conf");
    file.Mkdir(wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    return new wxFileConfig("sudoku", wxEmptyString, file.GetFullPath(), wxEmptyString, wxCONFIG_USE_LOCAL_FILE);
}
