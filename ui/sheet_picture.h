// The board as a sheet of paper: black digits in a black grid on white, with
// a caption under it, drawn on any DC (a printer's, a bitmap's, an SVG
// file's) at whatever size the rectangle asks. It knows nothing of the
// window; the window fills a sheet_picture from its state.
#ifndef SUDOKU_UI_SHEET_PICTURE_H
#define SUDOKU_UI_SHEET_PICTURE_H

#include "sudoku.h"

#include <wx/dc.h>
#include <wx/gdicmn.h>
#include <wx/prntbase.h>
#include <wx/string.h>

#include <array>
#include <bitset>
#include <cstdint>
#include <optional>

struct sheet_picture {
    // By position: 1..9 for a placed digit, 0 for an open cell.
    std::array<int, ncells> digits{};
    // Placed digits that are the puzzle's givens, drawn bold.
    std::bitset<ncells> givens;
    // Each open cell's candidates, bit d for digit d; none when the sheet
    // shows no candidates.
    std::optional<std::array<std::uint16_t, ncells>> candidates;
    // One line under the grid; empty for none.
    wxString caption;
};

// Where the parts of a sheet fall in the rectangle it is drawn into: the
// grid a square, centred, with the caption's band under it. Every size is
// taken from the rectangle, never from the DC's resolution.
struct sheet_layout {
    wxRect grid;     // the outer edge of the border
    wxRect caption;  // the band the caption is centred in
    int thin_line = 1;
    int thick_line = 1;

    // The left or top edge of cell line k (0..9) from the grid's corner;
    // line k is thick when k is a multiple of 3.
    int LineStart(int k) const;
    int LineWidth(int k) const { return k % 3 == 0 ? thick_line : thin_line; }
    // The inside of the cell at position (0..80), between its lines.
    wxRect CellInside(int position) const;
};
sheet_layout LayOutSheet(const wxRect& area);

// Paints area white, then the sheet into it.
void DrawSheet(wxDC& dc, const sheet_picture& sheet, const wxRect& area);

// An exported picture: the sheet inside a white margin, picture_width by
// picture_height units.
constexpr int picture_width = 900;
constexpr int picture_height = 960;
void DrawPicture(wxDC& dc, const sheet_picture& sheet);

// One page with the sheet centred inside margins of a twelfth of the page's
// shorter side.
class SheetPrintout : public wxPrintout {
public:
    explicit SheetPrintout(sheet_picture sheet, const wxString& title = "Sudoku");

    bool OnPrintPage(int page) override;
    bool HasPage(int page) override { return page == 1; }
    void GetPageInfo(int* min_page, int* max_page, int* from_page, int* to_page) override;
    // The rectangle the sheet takes on a page of that size.
    static wxRect SheetArea(const wxRect& page);

private:
    sheet_picture _sheet;
};

#endif
