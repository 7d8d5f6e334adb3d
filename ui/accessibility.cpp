// The board's accessible object, through ATK on the widget the board is drawn
// on. wxWidgets has no accessibility on GTK; GTK makes each widget's ATK
// object and the AT-SPI bridge carries it and its signals to a screen reader.
#include "accessibility.h"
#include "board_marks.h"

#include "sudoku_ui.h"

#include <wx/translation.h>
#include <wx/window.h>

#include <atk/atk.h>
#include <gtk/gtk.h>

// ---------------------------------------------------------------- the cell's words

wxString CellDescription(const board& b, int position, const std::string& givens) {
    const cell& c = b._cells[static_cast<std::size_t>(position)];
    const int row = position / nelements + 1;
    const int column = position % nelements + 1;
    if (c.Count() == 1) {
        if (ShowsGiven(b, givens, position))
            // TRANSLATORS: spoken by a screen reader: row, column and the digit of a given.
            return wxString::Format(_("Row %d, column %d, %d, given"), row, column, c.Value());
        // TRANSLATORS: spoken by a screen reader: row, column and a digit the player placed.
        return wxString::Format(_("Row %d, column %d, %d"), row, column, c.Value());
    }
    if (c.Count() == 0)
        // TRANSLATORS: spoken by a screen reader for an open cell left without candidates.
        return wxString::Format(_("Row %d, column %d, empty, no candidates"), row, column);
    wxString candidates;
    for (int n : c._values) candidates += wxString::Format(candidates.empty() ? "%d" : " %d", n);
    // TRANSLATORS: spoken by a screen reader: row, column and the open cell's candidates, "2 4 7".
    return wxString::Format(_("Row %d, column %d, empty, candidates %s"), row, column, candidates);
}

wxString SolveStoppedText(const board& b) {
    int open = 0;
    for (const cell& c : b._cells) open += c.Count() != 1;
    // TRANSLATORS: spoken by a screen reader when Solve can place no more digits.
    return wxString::Format(wxPLURAL("Solve stopped with %d open cell.", "Solve stopped with %d open cells.", open),
                            open);
}

// ---------------------------------------------------------------- the accessible object

BoardAccessible::BoardAccessible(wxWindow& window)
    : _object(static_cast<AtkObject*>(g_object_ref(gtk_widget_get_accessible(window.GetConnectWidget())))) {
    // A canvas: the board draws itself and has no parts of its own to visit.
    // A table role would send readers looking for rows and cells through the
    // table interface; for a canvas Orca speaks the name, the role and the
    // description on focus, and every new description of the focused object.
    atk_object_set_role(_object, ATK_ROLE_CANVAS);
    atk_object_set_name(_object, wxString(_("Sudoku board")).utf8_str());
}

BoardAccessible::~BoardAccessible() { g_object_unref(_object); }

void BoardAccessible::Describe(const wxString& text) {
    const wxScopedCharBuffer utf8 = text.utf8_str();
    const char* now = atk_object_get_description(_object);
    if (now && utf8.data() == std::string(now)) return;
    atk_object_set_description(_object, utf8.data());
}

void BoardAccessible::Announce(const wxString& text) {
    // ATK gained the signal in 2.46; older ones would warn of an unknown signal.
    if (text.empty() || !g_signal_lookup("announcement", ATK_TYPE_OBJECT)) return;
    g_signal_emit_by_name(_object, "announcement", text.utf8_str().data());
}

// ---------------------------------------------------------------- the window's side

void MainWindow::Announce(const wxString& text) { accessible.Announce(text); }

void MainWindow::ShowAndAnnounce(const wxString& text) {
    SetStatusText(text);
    Announce(text);
}
