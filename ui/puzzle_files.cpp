// Puzzle files (nine lines of nine space-separated symbols, or other
// programs' forms) and the built-in samples.
#include "sudoku_ui.h"

#include "puzzle_file.h"
#include "puzzle_list_dialog.h"
#include "translations.h"

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>

#include <algorithm>
#include <string>
#include <utility>

namespace {

std::string native_path(const wxString& path) { return std::string(path.fn_str()); }

const char not_a_puzzle[] =
    wxTRANSLATE("It holds a digit past the 81st cell, so it is not a puzzle file. Every "
                "symbol other than a space or a line break, a tab included, takes a cell.");

}  // namespace

// The folder and the name the user chose. Only the whole path keeps the
// folder of a name typed with one ("sub/name.txt"); the two parts are the
// fallback for when the path is still empty, as it can be right after a GTK
// dialog closes.
std::pair<wxString, wxString> ChosenFile(const wxFileDialog& dialog) {
    const wxString path = dialog.GetPath();
    if (path.empty()) return {dialog.GetDirectory(), dialog.GetFilename()};
    const wxFileName chosen(path);
    return {chosen.GetPath(), chosen.GetFullName()};
}

// ---------------------------------------------------------------- commands

void MainWindow::ShowFileError(const wxString& caption, const wxString& what, const wxString& path,
                               const wxString& reason) {
    const wxString message = what + " \"" + path + "\".\n\n" + reason;
    Announce(message);
    wxMessageDialog box(this, message, caption, wxOK | wxICON_ERROR);
    box.ShowModal();
}

void MainWindow::ShowFileTitle() { SetTitle(title + " -- " + filename); }

// How Save writes back a file read in another form: a pencil-mark grid as
// one; a puzzle file written by hand, a .txt of givens alone on one line or
// in rows, in this program's form, which loses nothing of it; anything else
// not before Save As has asked.
MainWindow::save_form MainWindow::SaveFormFor(const loaded_puzzle& puzzle, bool lone_txt_puzzle) {
    if (puzzle.format == pencil_grid_format) return save_form::candidates;
    const bool givens_only = puzzle.placed == puzzle.givens &&
                             std::all_of(puzzle.candidates.begin(), puzzle.candidates.end(),
                                         [](std::uint16_t c) { return c == 0; });
    return lone_txt_puzzle && givens_only ? save_form::own : save_form::ask;
}

bool MainWindow::OpenFile(const wxString& path) {
    const std::string extension = wxFileName(path).GetExt().utf8_string();
    const bool list = wxFileName(path).GetExt().Lower() == "sdm";
    std::string bytes;
    // The reasons are UTF-8 whatever the locale, as their catalogs are.
    const wxString error = wxString::FromUTF8(
        ReadPuzzleFile(native_path(path), bytes, list ? puzzle_file_kind::list : puzzle_file_kind::puzzle));
    if (!error.empty()) {
        ShowFileError(_("Open Error"), _("Could not open"), path, error);
        return false;
    }
    // Files saved by this program are never claimed by another form, and a
    // text that only looks like one but is broken keeps the answer it had.
    const foreign_read foreign = ReadForeign(bytes, extension);
    if (foreign.result == foreign_read::outcome::loaded) {
        const bool one = foreign.puzzles.size() == 1;
        const auto chosen = ChooseFromList("\"" + wxFileName(path).GetFullName() + "\"", foreign.puzzles);
        if (!chosen) return false;
        LoadPuzzle(*chosen);
        save_as = SaveFormFor(*chosen, one && ("." + wxFileName(path).GetExt()).Lower() == MainWindow::extension);
        return true;
    }
    const auto text = BoardTextFromFile(bytes);
    if (!text) {
        const bool refused = foreign.result == foreign_read::outcome::refused;
        ShowFileError(_("Open Error"), _("Could not open"), path,
                      refused ? wxString::FromUTF8(foreign.error) : wxGetTranslation(not_a_puzzle));
        return false;
    }
    struck = {};
    LoadBoard(*text);
    givens = GivensOf(*text);
    save_as = save_form::own;
    return true;
}

std::optional<loaded_puzzle> MainWindow::ChooseFromList(const wxString& source,
                                                        const std::vector<listed_puzzle>& list) {
    if (list.size() == 1) return list.front().puzzle;
    PuzzleListDialog dialog(this, source, list);
    if (dialog.ShowModal() != wxID_OK) return std::nullopt;
    return list[dialog.Chosen()].puzzle;
}

void MainWindow::OnOpen(wxCommandEvent&) {
    wxFileDialog dialog(this, _("Open a sudoku file..."), dirname, "", TranslateFilters(open_wildcard), wxFD_OPEN);
    if (dialog.ShowModal() != wxID_OK) return;
    const auto [chosen_dir, chosen_name] = ChosenFile(dialog);
    if (!OpenFile(wxFileName(chosen_dir, chosen_name).GetFullPath())) return;
    dirname = chosen_dir;
    filename = chosen_name;
    ShowFileTitle();
    AfterChange(history_step::restart, board_check::report);
}

bool MainWindow::SaveFile() {
    const wxString path = wxFileName(dirname, filename).GetFullPath();
    const std::string text = save_as == save_form::candidates
                                 ? PencilGridTextFor(CurrentPuzzle(), pencil_captions::givens_and_digits)
                                 : FileTextFor(board.Get("", ""));
    const wxString error = wxString::FromUTF8(WritePuzzleFile(native_path(path), text));
    if (error.empty()) return true;
    ShowFileError(_("Save Error"), _("Could not save"), path, error);
    return false;
}

void MainWindow::OnSave(wxCommandEvent& event) {
    if (filename.empty() || save_as == save_form::ask) {
        OnSaveAs(event);
        return;
    }
    SaveFile();
}

bool MainWindow::ConfirmReplace(const wxString& path, const wxString& caption) {
    wxMessageDialog box(this,
                        wxString::Format(_("A file named \"%s\" already exists.\nDo you want to replace it?"),
                                         wxFileName(path).GetFullName()),
                        caption, wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION);
    return box.ShowModal() == wxID_YES;
}

void MainWindow::OnSaveAs(wxCommandEvent&) {
    // A file in another program's form is not written over in this one's.
    const wxString suggested = save_as == save_form::ask ? wxFileName(filename).GetName() + extension : filename;
    wxFileDialog dialog(this, _("Save a sudoku file..."), dirname, suggested, TranslateFilters(save_wildcard),
                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    dialog.SetFilterIndex(save_as == save_form::candidates ? save_candidates_filter : 0);
    if (dialog.ShowModal() != wxID_OK) return;
    const save_form chosen_form =
        dialog.GetFilterIndex() == save_candidates_filter ? save_form::candidates : save_form::own;
    auto [chosen_dir, chosen_name] = ChosenFile(dialog);
    if (!HasExtension(chosen_name.utf8_string())) {
        chosen_name += extension;
        // The dialog only asked about the name without the extension.
        const wxString path = wxFileName(chosen_dir, chosen_name).GetFullPath();
        if (wxFileName::Exists(path) && !ConfirmReplace(path, _("Save As"))) return;
    }
    const wxString old_dir = dirname;
    const wxString old_name = filename;
    const save_form old_form = save_as;
    dirname = chosen_dir;
    filename = chosen_name;
    save_as = chosen_form;
    if (!SaveFile()) {
        dirname = old_dir;
        filename = old_name;
        save_as = old_form;
        return;
    }
    ShowFileTitle();
}

void MainWindow::OnSampleFile(wxCommandEvent& event) {
    const int k = event.GetId() - ID_TEST_FILES.front();
    SetBoard(sample_boards[static_cast<std::size_t>(k)].board);
}
