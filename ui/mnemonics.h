// Keyboard mnemonics for menu items whose labels are data, such as the
// sample puzzles' names.
#ifndef SUDOKU_UI_MNEMONICS_H
#define SUDOKU_UI_MNEMONICS_H

#include <wx/string.h>

#include <set>

class wxMenu;

// The character after a label's "&", lower-cased; 0 when it has none.
wxUniChar MnemonicOf(const wxString& label);

// label with "&" before the first letter or digit not in taken, trying its
// last word first (a sample's number) and then the label from the start;
// taken gains that character. Unchanged when every one is taken.
wxString WithFreeMnemonic(const wxString& label, std::set<wxUniChar>& taken);

// Gives every item of menu that has no mnemonic one that no other item of
// the menu uses.
void GiveMnemonics(wxMenu& menu);

#endif
