// Copy and Paste as plain text.
#include "sudoku_ui.h"

#include <wx/clipbrd.h>
#include <wx/msgdlg.h>

const std::map<char, char> clipboard_translation = {
    {'A', '_'}, {'B', '_'}, {'C', '_'}, {'D', '_'}, {'E', '_'},
    {'F', '_'}, {'G', '_'}, {'H', '_'}, {'I', '_'}, {'0', '_'},
};

wxString ClipboardTextFor(const std::string& board_text) {
    wxString text;
    for (std::size_t i = 0; i < board_text.size(); ++i) {
        if (i > 0 && i % nelements == 0) text += '+';
        const auto mapped = clipboard_translation.find(board_text[i]);
        text += mapped == clipboard_translation.end() ? board_text[i] : mapped->second;
    }
    return text;
}

std::optional<std::string> BoardTextFromClipboard(const wxString& clipboard_text) {
    const std::size_t cells = ncells;
    wxString text = clipboard_text;
    for (const char* removed : {"+", "\n", "\r"}) text.Replace(removed, "");
    // Spaces may stand for blanks, so they go only from texts that are too long.
    if (text.length() > cells) text.Replace(" ", "");
    if (text.length() > cells) {
        text.Replace("|", "");
        text.Replace("-", "");
    }
    if (text.length() != cells) return std::nullopt;
    std::string board_text;
    board_text.reserve(cells);
    for (const wxUniChar ch : text) board_text += ch.IsAscii() ? static_cast<char>(ch.GetValue()) : ' ';
    return board_text;
}

void MainWindow::OnCopy(wxCommandEvent&) {
    if (!wxTheClipboard->Open()) return;
    wxTheClipboard->SetData(new wxTextDataObject(ClipboardTextFor(undo_stack[undo_pos].text)));
    wxTheClipboard->Close();
}

void MainWindow::OnPaste(wxCommandEvent&) {
    if (!wxTheClipboard->Open()) return;
    wxTextDataObject data;
    const bool has_text =
        (wxTheClipboard->IsSupported(wxDF_UNICODETEXT) || wxTheClipboard->IsSupported(wxDF_TEXT)) &&
        wxTheClipboard->GetData(data);
    wxTheClipboard->Close();
    if (!has_text) return;

    if (const auto text = BoardTextFromClipboard(data.GetText())) {
        SetBoard(*text);
        DrawNow();
        return;
    }
    wxMessageDialog box(this,
                        wxString::Format("The contents of the clipboard was not a text string "
                                         "of %d characters.",
                                         ncells),
                        "Paste Error", wxOK);
    box.ShowModal();
}
