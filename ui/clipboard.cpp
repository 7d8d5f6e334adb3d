// Copy and Paste as plain text, in this program's form and other programs'.
#include "sudoku_ui.h"

#include <wx/clipbrd.h>
#include <wx/msgdlg.h>

namespace {

std::u32string characters(const wxString& text) {
    std::u32string out;
    out.reserve(text.length());
    for (const wxUniChar ch : text) out += static_cast<char32_t>(ch.GetValue());
    return out;
}

void PutText(const wxString& text) {
    if (!wxTheClipboard->Open()) return;
    wxTheClipboard->SetData(new wxTextDataObject(text));
    wxTheClipboard->Close();
}

}  // namespace

void MainWindow::OnCopy(wxCommandEvent&) {
    PutText(wxString::FromAscii(ClipboardTextFor(undo_stack.Current().text).c_str()));
}

void MainWindow::OnCopyAs(wxCommandEvent& event) {
    const loaded_puzzle puzzle = CurrentPuzzle();
    const int id = event.GetId();
    std::string text;
    if (id == ID_COPY_AS[0])
        text = LineTextFor(puzzle, line_digits::placed) + "\n";
    else if (id == ID_COPY_AS[1])
        text = PencilGridTextFor(puzzle);
    else
        text = SdkTextFor(puzzle);
    PutText(wxString::FromAscii(text.c_str()));
}

void MainWindow::OnPaste(wxCommandEvent&) {
    if (!wxTheClipboard->Open()) return;
    wxTextDataObject data;
    const bool has_text =
        (wxTheClipboard->IsSupported(wxDF_UNICODETEXT) || wxTheClipboard->IsSupported(wxDF_TEXT)) &&
        wxTheClipboard->GetData(data);
    wxTheClipboard->Close();
    if (!has_text) return;

    if (const auto text = BoardTextFromClipboard(characters(data.GetText()))) {
        SetBoard(*text);
        return;
    }
    const foreign_read foreign = ReadForeign(data.GetText().utf8_string());
    wxString error =
        wxString::Format(_("The contents of the clipboard was not a text string of %d characters."), ncells);
    if (foreign.result == foreign_read::outcome::refused) error = wxString::FromUTF8(foreign.error);
    if (foreign.result == foreign_read::outcome::loaded) {
        const auto chosen = ChooseFromList(_("The clipboard"), foreign.puzzles);
        if (!chosen) return;
        LoadPuzzle(*chosen);
        AfterChange(history_step::record, board_check::none);
        return;
    }
    Announce(error);
    wxMessageDialog box(this, error, _("Paste Error"), wxOK);
    box.ShowModal();
}
