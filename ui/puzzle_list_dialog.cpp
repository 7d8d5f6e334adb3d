#include "puzzle_list_dialog.h"

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace {

// Asks for the rows' text only as they scroll into view.
class PuzzleListView : public wxListCtrl {
public:
    PuzzleListView(wxWindow* parent, const std::vector<listed_puzzle>& puzzles)
        : wxListCtrl(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                     wxLC_REPORT | wxLC_VIRTUAL | wxLC_SINGLE_SEL | wxBORDER_THEME),
          _puzzles(puzzles) {
        AppendColumn(_("Line"), wxLIST_FORMAT_RIGHT);
        AppendColumn(_("Puzzle"));
        SetFont(wxFontInfo(GetFont().GetPointSize()).Family(wxFONTFAMILY_TELETYPE));
        SetItemCount(static_cast<long>(_puzzles.size()));
        SetColumnWidth(0, GetTextExtent("00000000").x);
        SetColumnWidth(1, GetTextExtent(wxString('0', 84)).x);
    }

private:
    wxString OnGetItemText(long item, long column) const override {
        const listed_puzzle& entry = _puzzles[static_cast<std::size_t>(item)];
        if (column == 0) return wxString::Format("%zu", entry.line);
        return LineTextFor(entry.puzzle, line_digits::placed);
    }

    const std::vector<listed_puzzle>& _puzzles;
};

}  // namespace

PuzzleListDialog::PuzzleListDialog(wxWindow* parent, const wxString& source,
                                   const std::vector<listed_puzzle>& puzzles)
    : wxDialog(parent, wxID_ANY, _("Choose a Puzzle"), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER) {
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxStaticText(this, wxID_ANY,
                                wxString::Format(wxPLURAL("%s holds %zu puzzle. Choose one to open:",
                                                          "%s holds %zu puzzles. Choose one to open:",
                                                          static_cast<unsigned>(puzzles.size())),
                                                 source, puzzles.size())),
               wxSizerFlags().Border());
    _list = new PuzzleListView(this, puzzles);
    _list->SetMinSize(wxSize(_list->GetColumnWidth(0) + _list->GetColumnWidth(1) + 40, 320));
    sizer->Add(_list, wxSizerFlags(1).Expand().Border(wxLEFT | wxRIGHT));
    sizer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), wxSizerFlags().Expand().Border());
    SetSizerAndFit(sizer);
    Choose(0);
    _list->SetFocus();
    _list->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { EndModal(wxID_OK); });
}

std::size_t PuzzleListDialog::Chosen() const {
    const long selected = _list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    return selected < 0 ? 0 : static_cast<std::size_t>(selected);
}

void PuzzleListDialog::Choose(std::size_t index) {
    const long item = static_cast<long>(index);
    _list->SetItemState(item, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                        wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    _list->EnsureVisible(item);
}
