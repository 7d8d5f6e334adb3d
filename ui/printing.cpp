// Print, Print Preview and Export Picture: the board as a black-and-white
// sheet on paper, in the preview frame, or in a PNG or SVG file.
#include "sudoku_ui.h"
#include "board_marks.h"
#include "sheet_picture.h"
#include "translations.h"

#include "puzzle_file.h"

#include <wx/dcmemory.h>
#include <wx/dcsvg.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/mstream.h>
#include <wx/print.h>

#include <fstream>
#include <iterator>

namespace {

const wxString picture_wildcard = "PNG picture (*.png)|*.png|SVG picture (*.svg)|*.svg";
enum class picture_kind { png, svg };  // in the wildcard's order

std::optional<picture_kind> KindOfName(const wxString& name) {
    const wxString extension = wxFileName(name).GetExt().Lower();
    if (extension == "png") return picture_kind::png;
    if (extension == "svg") return picture_kind::svg;
    return std::nullopt;
}

std::optional<std::string> PngBytes(const sheet_picture& sheet) {
    wxBitmap bitmap(picture_width, picture_height, 24);
    {
        wxMemoryDC dc(bitmap);
        DrawPicture(dc, sheet);
    }
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
    wxMemoryOutputStream out;
    if (!bitmap.ConvertToImage().SaveFile(out, wxBITMAP_TYPE_PNG)) return std::nullopt;
    std::string bytes(out.GetSize(), '\0');
    out.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

// The SVG DC writes only to a file; it is made in the temporary folder and
// read back, so that the chosen file is written the way puzzle files are.
std::optional<std::string> SvgBytes(const sheet_picture& sheet) {
    const wxString scratch = wxFileName::CreateTempFileName("sudoku-picture");
    if (scratch.empty()) return std::nullopt;
    bool drawn = false;
    {
        wxSVGFileDC dc(scratch, picture_width, picture_height, 96.0, MainWindow::title);
        drawn = dc.IsOk();
        if (drawn) DrawPicture(dc, sheet);
    }
    std::ifstream in(std::string(scratch.fn_str()), std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    in.close();
    wxRemoveFile(scratch);
    if (!drawn || bytes.empty()) return std::nullopt;
    return bytes;
}

wxString Capitalised(const wxString& word) {
    wxString text(word);
    if (!text.empty()) text[0] = wxToupper(text[0]);
    return text;
}

void ShowPrintError(MainWindow* parent, const wxString& message) {
    parent->Announce(message);
    wxMessageDialog box(parent, message, _("Print Error"), wxOK | wxICON_ERROR);
    box.ShowModal();
}

}  // namespace

// ---------------------------------------------------------------- the sheet

wxString MainWindow::SheetCaption() const {
    if (!filename.empty()) return filename;
    if (made && made->givens == givens && HasDigit(givens))
        return wxString::Format(_("%s puzzle, rating %.1f"),
                                Capitalised(wxGetTranslation(logic::level_name(made->level))),
                                logic::rate(givens).difficulty);
    return {};
}

sheet_picture MainWindow::Sheet() const {
    sheet_picture sheet;
    std::array<std::uint16_t, ncells> candidates{};
    for (int i = 0; i < ncells; ++i) {
        const cell& c = board._cells[static_cast<std::size_t>(i)];
        sheet.digits[static_cast<std::size_t>(i)] = c.Value();
        sheet.givens[static_cast<std::size_t>(i)] = ShowsGiven(board, givens, i);
        candidates[static_cast<std::size_t>(i)] = ShownCandidates(c);
    }
    if (view[view_option::candidates]) sheet.candidates = candidates;
    sheet.caption = SheetCaption();
    return sheet;
}

// ---------------------------------------------------------------- commands

wxPrintDialogData& MainWindow::PrintData() {
    if (!print_data) print_data = std::make_unique<wxPrintDialogData>();
    return *print_data;
}

void MainWindow::OnPrint(wxCommandEvent&) {
    wxPrinter printer(&PrintData());
    SheetPrintout printout(Sheet(), title);
    if (printer.Print(this, &printout, true)) {
        PrintData() = printer.GetPrintDialogData();
        return;
    }
    if (wxPrinter::GetLastError() == wxPRINTER_ERROR) ShowPrintError(this, _("The puzzle could not be printed."));
}

void MainWindow::OnPrintPreview(wxCommandEvent&) {
    const sheet_picture sheet = Sheet();
    // The preview owns both printouts: one to show, one for its Print button.
    auto* preview = new wxPrintPreview(new SheetPrintout(sheet, title), new SheetPrintout(sheet, title), &PrintData());
    if (!preview->IsOk()) {
        delete preview;
        ShowPrintError(this, _("The print preview could not be made."));
        return;
    }
    auto* frame = new wxPreviewFrame(preview, this, _("Print Preview"), wxDefaultPosition, wxSize(640, 760));
    frame->Initialize();
    frame->Show();
}

void MainWindow::OnExportPicture(wxCommandEvent&) {
    const wxString suggested = filename.empty() ? wxString("sudoku") : wxFileName(filename).GetName();
    wxFileDialog dialog(this, _("Export a picture..."), dirname, suggested, TranslateFilters(picture_wildcard),
                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (dialog.ShowModal() != wxID_OK) return;
    auto [chosen_dir, chosen_name] = ChosenFile(dialog);
    std::optional<picture_kind> kind = KindOfName(chosen_name);
    if (!kind) {
        kind = dialog.GetFilterIndex() == 1 ? picture_kind::svg : picture_kind::png;
        chosen_name += *kind == picture_kind::svg ? ".svg" : ".png";
        // The dialog only asked about the name without the extension.
        const wxString path = wxFileName(chosen_dir, chosen_name).GetFullPath();
        if (wxFileName::Exists(path) && !ConfirmReplace(path, _("Export Picture"))) return;
    }
    const wxString path = wxFileName(chosen_dir, chosen_name).GetFullPath();
    std::optional<std::string> bytes;
    {
        // Failures are reported in the box below, not in a log window.
        wxLogNull quiet;
        bytes = *kind == picture_kind::svg ? SvgBytes(Sheet()) : PngBytes(Sheet());
    }
    const wxString error =
        bytes ? wxString::FromUTF8(WritePuzzleFile(std::string(path.fn_str()), *bytes)) : _("The picture could not be made.");
    if (!error.empty()) ShowFileError(_("Export Error"), _("Could not export"), path, error);
}
