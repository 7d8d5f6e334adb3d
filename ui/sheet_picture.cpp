// The sheet: grid, digits, candidates and caption, sized from the rectangle.
#include "sheet_picture.h"

#include <wx/brush.h>
#include <wx/font.h>
#include <wx/pen.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// The caption's band as a share of the grid's side.
constexpr double caption_share = 0.08;
// Text heights (ascent and descent) as shares of a cell's side, or of the
// caption's band.
constexpr double digit_height = 0.72;
constexpr double candidate_height = 0.26;
constexpr double caption_height = 0.6;

int round_to_int(double v) { return static_cast<int>(std::lround(v)); }

// A sans-serif face whose digits stand height logical units tall on this DC.
// Measured on the DC itself, because a point means a different number of
// units on a screen, a printer and an SVG file.
wxFont FontOfHeight(wxDC& dc, double height, wxFontWeight weight) {
    constexpr double reference_points = 100.0;
    wxFont font(wxFontInfo(reference_points).Family(wxFONTFAMILY_SWISS).Weight(weight));
    dc.SetFont(font);
    const int measured = dc.GetTextExtent("0123456789").GetHeight();
    if (measured > 0) font.SetFractionalPointSize(reference_points * height / measured);
    return font;
}

void DrawCentred(wxDC& dc, const wxString& text, const wxRect& box) {
    const wxSize extent = dc.GetTextExtent(text);
    dc.DrawText(text, box.x + (box.width - extent.GetWidth()) / 2, box.y + (box.height - extent.GetHeight()) / 2);
}

const wxString& DigitText(int digit) {
    static const auto& made = *new std::array<wxString, 10>([] {
        std::array<wxString, 10> out;
        for (int d = 1; d <= 9; ++d) out[static_cast<std::size_t>(d)] = wxString(static_cast<char>('0' + d));
        return out;
    }());
    return made[static_cast<std::size_t>(digit)];
}

void DrawLines(wxDC& dc, const sheet_layout& layout) {
    const wxRect& g = layout.grid;
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(*wxBLACK_BRUSH);
    // Filled bands rather than wide pens: a band covers the same pixels on
    // every kind of DC, whatever its pen caps and joins.
    for (int k = 0; k <= nelements; ++k) {
        dc.DrawRectangle(g.x + layout.LineStart(k), g.y, layout.LineWidth(k), g.height);
        dc.DrawRectangle(g.x, g.y + layout.LineStart(k), g.width, layout.LineWidth(k));
    }
}

void DrawDigits(wxDC& dc, const sheet_picture& sheet, const sheet_layout& layout, double cell_side) {
    const wxFont regular = FontOfHeight(dc, digit_height * cell_side, wxFONTWEIGHT_NORMAL);
    const wxFont bold = FontOfHeight(dc, digit_height * cell_side, wxFONTWEIGHT_BOLD);
    for (int i = 0; i < ncells; ++i) {
        const int digit = sheet.digits[static_cast<std::size_t>(i)];
        if (digit < 1 || digit > 9) continue;
        dc.SetFont(sheet.givens[static_cast<std::size_t>(i)] ? bold : regular);
        DrawCentred(dc, DigitText(digit), layout.CellInside(i));
    }
}

void DrawCandidates(wxDC& dc, const sheet_picture& sheet, const sheet_layout& layout, double cell_side) {
    dc.SetFont(FontOfHeight(dc, candidate_height * cell_side, wxFONTWEIGHT_NORMAL));
    for (int i = 0; i < ncells; ++i) {
        const std::uint16_t shown = (*sheet.candidates)[static_cast<std::size_t>(i)];
        if (sheet.digits[static_cast<std::size_t>(i)] != 0 || shown == 0) continue;
        const wxRect inside = layout.CellInside(i);
        for (int d = 1; d <= 9; ++d) {
            if (!(shown >> d & 1u)) continue;
            const int col = (d - 1) % 3;
            const int row = (d - 1) / 3;
            const int left = inside.x + col * inside.width / 3;
            const int top = inside.y + row * inside.height / 3;
            DrawCentred(dc, DigitText(d),
                        wxRect(left, top, inside.x + (col + 1) * inside.width / 3 - left,
                               inside.y + (row + 1) * inside.height / 3 - top));
        }
    }
}

void DrawCaption(wxDC& dc, const wxString& caption, const wxRect& band) {
    wxFont font = FontOfHeight(dc, caption_height * band.height, wxFONTWEIGHT_NORMAL);
    dc.SetFont(font);
    // A long file name is made smaller rather than run past the grid.
    const int width = dc.GetTextExtent(caption).GetWidth();
    if (width > band.width) {
        font.SetFractionalPointSize(font.GetFractionalPointSize() * band.width / width);
        dc.SetFont(font);
    }
    DrawCentred(dc, caption, band);
}

}  // namespace

// ---------------------------------------------------------------- layout

int sheet_layout::LineStart(int k) const {
    const int centre = round_to_int(k * grid.width / static_cast<double>(nelements));
    return std::clamp(centre - LineWidth(k) / 2, 0, std::max(0, grid.width - LineWidth(k)));
}

wxRect sheet_layout::CellInside(int position) const {
    const int row = position / nelements;
    const int col = position % nelements;
    const int left = LineStart(col) + LineWidth(col);
    const int top = LineStart(row) + LineWidth(row);
    return {grid.x + left, grid.y + top, LineStart(col + 1) - left, LineStart(row + 1) - top};
}

sheet_layout LayOutSheet(const wxRect& area) {
    sheet_layout layout;
    const int side = std::max(0, std::min(area.width, round_to_int(area.height / (1 + caption_share))));
    const int band = round_to_int(side * caption_share);
    const int left = area.x + (area.width - side) / 2;
    const int top = area.y + (area.height - side - band) / 2;
    layout.grid = wxRect(left, top, side, side);
    layout.caption = wxRect(left, top + side, side, band);
    layout.thin_line = std::max(1, round_to_int(side / 500.0));
    layout.thick_line = std::max(layout.thin_line + 2, round_to_int(side / 160.0));
    return layout;
}

// ---------------------------------------------------------------- drawing

void DrawSheet(wxDC& dc, const sheet_picture& sheet, const wxRect& area) {
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(*wxWHITE_BRUSH);
    dc.DrawRectangle(area);
    const sheet_layout layout = LayOutSheet(area);
    // Below a few units per cell no line or digit could be told apart.
    if (layout.grid.width < 3 * nelements) return;
    const double cell_side = layout.grid.width / static_cast<double>(nelements);
    DrawLines(dc, layout);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc.SetTextForeground(*wxBLACK);
    DrawDigits(dc, sheet, layout, cell_side);
    if (sheet.candidates) DrawCandidates(dc, sheet, layout, cell_side);
    if (!sheet.caption.empty()) DrawCaption(dc, sheet.caption, layout.caption);
}

void DrawPicture(wxDC& dc, const sheet_picture& sheet) {
    constexpr int margin = 30;
    const wxRect whole(0, 0, picture_width, picture_height);
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(*wxWHITE_BRUSH);
    dc.DrawRectangle(whole);
    DrawSheet(dc, sheet, wxRect(whole).Deflate(margin));
}

// ---------------------------------------------------------------- printout

SheetPrintout::SheetPrintout(sheet_picture sheet, const wxString& title)
    : wxPrintout(title), _sheet(std::move(sheet)) {}

bool SheetPrintout::OnPrintPage(int page) {
    wxDC* dc = GetDC();
    if (!dc || !HasPage(page)) return false;
    // In the DC's own units: a printer's dots, or the preview's pixels.
    const wxRect printable = GetLogicalPageRect();
    dc->SetPen(*wxTRANSPARENT_PEN);
    dc->SetBrush(*wxWHITE_BRUSH);
    dc->DrawRectangle(printable);
    DrawSheet(*dc, _sheet, SheetArea(printable));
    return true;
}

void SheetPrintout::GetPageInfo(int* min_page, int* max_page, int* from_page, int* to_page) {
    *min_page = *max_page = *from_page = *to_page = 1;
}

wxRect SheetPrintout::SheetArea(const wxRect& page) {
    const int margin = std::min(page.width, page.height) / 12;
    return wxRect(page).Deflate(margin);
}
