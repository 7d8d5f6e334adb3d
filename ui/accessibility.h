// What a screen reader finds of the board. The board is drawn on the frame's
// own GTK widget, so that widget's accessible object speaks for it: named
// "Sudoku board", described by the cursor cell, and the source of the
// window's announcements (results, refusals, "Solved!").
#ifndef SUDOKU_UI_ACCESSIBILITY_H
#define SUDOKU_UI_ACCESSIBILITY_H

#include "sudoku.h"

#include <wx/string.h>

#include <string>

class wxWindow;
typedef struct _AtkObject AtkObject;

// The cell at position as a screen reader says it: "Row 3, column 5, 7,
// given", "Row 3, column 5, 7" for a placed digit, or "Row 3, column 5,
// empty, candidates 2 4 7" with the candidates the status bar lists. givens
// is the window's givens text ("." or blank for an open cell).
wxString CellDescription(const board& b, int position, const std::string& givens);

// What Solve says when it stops short: "Solve stopped with 61 open cells."
wxString SolveStoppedText(const board& b);

class BoardAccessible {
public:
    // window draws the board on its client area and takes the key focus.
    explicit BoardAccessible(wxWindow& window);
    ~BoardAccessible();
    BoardAccessible(const BoardAccessible&) = delete;
    BoardAccessible& operator=(const BoardAccessible&) = delete;

    // A changed description of the focused board is spoken at once; the
    // same text again is not repeated.
    void Describe(const wxString& text);
    void Announce(const wxString& text);

private:
    AtkObject* _object;
};

#endif
