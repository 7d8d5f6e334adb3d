#include "translations.h"
#include "i18n.h"

#include <wx/filename.h>
#include <wx/arrstr.h>
#include <wx/stdpaths.h>
#include <wx/translation.h>
#include <wx/uilocale.h>

namespace {

// Names the window shows that come from the wx-free libraries, in English;
// listed here so that xgettext finds them. They are translated where they
// are shown, with wxGetTranslation.
[[maybe_unused]] const char* const library_names[] = {
    // logic::level_name
    wxTRANSLATE("easy"), wxTRANSLATE("medium"), wxTRANSLATE("hard"), wxTRANSLATE("expert"),
    wxTRANSLATE("extreme"),
    // logic::info(kind).name
    wxTRANSLATE("Full House"), wxTRANSLATE("Hidden Single"), wxTRANSLATE("Naked Single"),
    wxTRANSLATE("Locked Candidates (Pointing)"), wxTRANSLATE("Locked Candidates (Claiming)"),
    wxTRANSLATE("Naked Pair"), wxTRANSLATE("X-Wing"), wxTRANSLATE("Hidden Pair"), wxTRANSLATE("Naked Triple"),
    wxTRANSLATE("Swordfish"), wxTRANSLATE("Hidden Triple"), wxTRANSLATE("Finned X-Wing"),
    wxTRANSLATE("Sashimi X-Wing"), wxTRANSLATE("Skyscraper"), wxTRANSLATE("2-String Kite"),
    wxTRANSLATE("XY-Wing"), wxTRANSLATE("XYZ-Wing"), wxTRANSLATE("W-Wing"), wxTRANSLATE("Empty Rectangle"),
    wxTRANSLATE("Remote Pair"), wxTRANSLATE("Unique Rectangle Type 1"), wxTRANSLATE("Unique Rectangle Type 2"),
    wxTRANSLATE("Unique Rectangle Type 3"), wxTRANSLATE("Unique Rectangle Type 4"), wxTRANSLATE("Naked Quad"),
    wxTRANSLATE("Jellyfish"), wxTRANSLATE("Hidden Quad"), wxTRANSLATE("Finned Swordfish"),
    wxTRANSLATE("Sashimi Swordfish"), wxTRANSLATE("Simple Colouring"), wxTRANSLATE("BUG+1"),
    wxTRANSLATE("X-Chain"), wxTRANSLATE("Finned Jellyfish"), wxTRANSLATE("Sashimi Jellyfish"),
    wxTRANSLATE("XY-Chain"), wxTRANSLATE("ALS-XZ"), wxTRANSLATE("ALS-XY-Wing"), wxTRANSLATE("Nice Loop"),
    wxTRANSLATE("Forcing Chain"),
    // sample_boards[k].name
    wxTRANSLATE("Easy Board 1"), wxTRANSLATE("Easy Board 2"), wxTRANSLATE("Easy Board 3"),
    wxTRANSLATE("Easy Board 4"), wxTRANSLATE("Easy Board 5"), wxTRANSLATE("Hard Board 1"),
    wxTRANSLATE("Hard Board 2"), wxTRANSLATE("Hard Board 3"), wxTRANSLATE("Too Difficult"),
    // the descriptions in MainWindow's file dialog filters
    wxTRANSLATE("Sudoku files (*.txt)"), wxTRANSLATE("All files (*.*)"),
    wxTRANSLATE("Puzzles of other programs (*.sdk, *.sdm, *.ss)"), wxTRANSLATE("Sudoku with candidates (*.txt)"),
    wxTRANSLATE("PNG picture (*.png)"), wxTRANSLATE("SVG picture (*.svg)"),
};

}  // namespace

wxString CatalogFolder() {
    const wxString program_folder = wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath();
    if ((program_folder + "/").StartsWith(SUDOKU_BUILD_DIR "/")) return SUDOKU_BUILD_DIR "/locale";
    // Relative to the program, so that a package built for another prefix
    // than the build's finds its catalogs too.
    wxFileName installed(program_folder + "/" SUDOKU_LOCALE_DIR_FROM_BINDIR "/");
    installed.Normalize(wxPATH_NORM_DOTS);
    return installed.GetPath();
}

void LoadTranslations(const wxString& language) {
    // The catalogs are looked for under <prefix>/<lang>/LC_MESSAGES, the
    // prefixes added here before the system's own.
    static const bool prefix_added = [] {
        wxFileTranslationsLoader::AddCatalogLookupPathPrefix(CatalogFolder());
        return true;
    }();
    (void)prefix_added;
    auto* translations = new wxTranslations;
    if (!language.empty()) translations->SetLanguage(language);
    wxTranslations::Set(translations);
    translations->AddStdCatalog();
    translations->AddCatalog("sudoku");
    // The sentences the libraries write come through the same catalogs.
    i18n::install({[](const char* msgid) { return wxGetTranslation(wxString::FromUTF8(msgid)).utf8_string(); },
                   [](const char* singular, const char* plural, unsigned long count) {
                       return wxGetTranslation(wxString::FromUTF8(singular), wxString::FromUTF8(plural),
                                               static_cast<unsigned>(count))
                           .utf8_string();
                   }});
}

void UseUserLanguage() {
    wxUILocale::UseDefault();
    LoadTranslations();
}

wxString TranslateFilters(const wxString& wildcard) {
    wxArrayString fields = wxSplit(wildcard, '|', '\0');
    for (std::size_t k = 0; k < fields.size(); k += 2) fields[k] = wxGetTranslation(fields[k]);
    return wxJoin(fields, '|', '\0');
}

const wxString& TranslateUtf8(const char* msgid) { return wxGetTranslation(wxString::FromUTF8(msgid)); }
