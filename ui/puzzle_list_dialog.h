// The chooser Open shows for a file that lists many puzzles: each entry's
// line number and its puzzle, in a list that stays quick with hundreds of
// thousands of entries.
#ifndef SUDOKU_UI_PUZZLE_LIST_DIALOG_H
#define SUDOKU_UI_PUZZLE_LIST_DIALOG_H

#include "foreign_formats.h"

#include <wx/dialog.h>

#include <vector>

class wxListCtrl;

class PuzzleListDialog : public wxDialog {
public:
    // source names where the list came from, as the message's subject:
    // "\"puzzles.sdm\"" or "The clipboard".
    PuzzleListDialog(wxWindow* parent, const wxString& source, const std::vector<listed_puzzle>& puzzles);

    // The index of the selected entry; the first until the user picks.
    std::size_t Chosen() const;
    void Choose(std::size_t index);

private:
    wxListCtrl* _list = nullptr;
};

#endif
