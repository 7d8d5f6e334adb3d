// The board's accessible object, through ATK on the widget the board is drawn
// on. wxWidgets has no accessibility on GTK; GTK makes each widget's ATK
// object and the AT-SPI bridge carries it and its signals to a screen reader.
#include "accessibility.h"

#include "sudoku_ui.h"

#include <wx/window.h>

#include <atk/atk.h>
#include <gtk/gtk.h>

// ---------------------------------------------------------------- the cell's words

std::string CellDescription(const board& b, int position, const std::string& givens) {
    const cell& c = b._cells[static_cast<std::size_t>(position)];
    std::string text = "Row " + std::to_string(position / nelements + 1) + ", column " +
                       std::to_string(position % nelements + 1) + ", ";
    if (c.Count() == 1) {
        text += std::to_string(c.Value());
        const auto k = static_cast<std::size_t>(position);
        if (k < givens.size() && givens[k] == b.GetCell(position)) text += ", given";
        return text;
    }
    if (c.Count() == 0) return text + "empty, no candidates";
    text += "empty, candidates";
    for (int n : c._values) text += " " + std::to_string(n);
    return text;
}

std::string SolveStoppedText(const board& b) {
    int open = 0;
    for (const cell& c : b._cells) open += c.Count() != 1;
    return "Solve stopped with " + std::to_string(open) + (open == 1 ? " open cell." : " open cells.");
}

// ---------------------------------------------------------------- the accessible object

BoardAccessible::BoardAccessible(wxWindow& window)
    : _object(static_cast<AtkObject*>(g_object_ref(gtk_widget_get_accessible(window.GetConnectWidget())))) {
    // A canvas: the board draws itself and has no parts of its own to visit.
    // A table role would send readers looking for rows and cells through the
    // table interface; for a canvas Orca speaks the name, the role and the
    // description on focus, and every new description of the focused object.
    atk_object_set_role(_object, ATK_ROLE_CANVAS);
    atk_object_set_name(_object, "Sudoku board");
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
