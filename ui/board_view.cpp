// Drawing: every cell a square in the colour of its candidate count, digits in
// solved cells, the cursor in yellow. All drawing goes to `buffer`, made at
// the window's pixel density; painting only copies it.
#include "sudoku_ui.h"
#include "board_marks.h"

#include <wx/dcbuffer.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/settings.h>

#include <algorithm>

namespace {

constexpr int cell_gap = 2;
constexpr int box_gap = 3;

// Whole-number division rounded towards minus infinity, as the layout needs
// for client areas smaller than the gaps.
int floor_div(int a, int b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

}  // namespace

void MainWindow::InitBuffer() {
    const wxSize size = GetClientSize();
    const int w = size.GetWidth();
    const int h = size.GetHeight();
    reInitBuffer = false;
    RectWidth = floor_div(w - rows * cell_gap - 2 * box_gap, rows);
    RectHeight = floor_div(h - rows * cell_gap - 2 * box_gap, rows);

    int y = 0;
    for (int i = 0; i < rows; ++i) {
        if (i > 0 && i % 3 == 0) y += box_gap;
        int x = 0;
        for (int j = 0; j < rows; ++j) {
            if (j > 0 && j % 3 == 0) x += box_gap;
            rects[i * rows + j] = wxRect(x, y, RectWidth, RectHeight);
            x += RectWidth + cell_gap;
        }
        y += RectHeight + cell_gap;
    }

    // No bitmap can have a zero side: keep none until the window grows again.
    if (w <= 0 || h <= 0) {
        buffer = wxBitmap();
        return;
    }
    buffer.CreateWithDIPSize(size, GetContentScaleFactor());
    wxMemoryDC dc(buffer);
    // The desktop's own face and size, so that digits follow its text scaling.
    dc.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
    dc.SetBackground(wxBrush(PaletteFor(view).background));
    dc.Clear();
    const wxSize text = dc.GetTextExtent("X");
    TextWidth = text.GetWidth();
    TextHeight = text.GetHeight();
    Draw(dc);
}

void MainWindow::Draw(wxDC& dc) {
    // Below one pixel per cell there is nothing to draw but the background.
    if (RectWidth < 1 || RectHeight < 1) return;
    // Made once, and set only when they change: a pen, brush, colour or
    // string built per cell cost a dozen heap allocations each, and the DC makes
    // its own copy of every pen and brush it is given. Kept for the life of
    // the program; they hold no toolkit resources.
    const auto& digits = DigitTexts();

    // With no option, hint or mark, the loop below draws exactly the plain
    // board: every extra call is behind a test of `extras`.
    const bool extras = std::find(view.on.begin(), view.on.end(), true) != view.on.end() ||
                        (hint && hint_level >= 1) || !marked_cells.empty();
    board_marks marks;
    if (extras) marks = MarksFor(board, selected_cell, view, givens, marked_cells, hint ? &*hint : nullptr, hint_level);
    const wxFont base = extras ? dc.GetFont() : wxFont();
    const bool large = view[view_option::large_digits];
    const palette& colours = PaletteFor(view);

    wxColour ink = colours.digit;
    dc.SetTextForeground(ink);
    const int dx = floor_div(rects[0].GetWidth() - TextWidth, 2);
    const int dy = floor_div(rects[0].GetHeight() - TextHeight, 2);
    int pen_colour = -1;
    int brush_colour = -1;
    int font_kind = -1;  // -1 the DC's own face, else a face_kind
    std::array<std::size_t, ncells> fill_of{};
    for (int i = 0; i < ncells; ++i) {
        const wxRect& r = rects[i];
        const int n = board._cells[i].Count();
        const cell_marks& m = marks.cells[static_cast<std::size_t>(i)];
        const bool cursor = i == selected_cell;
        const int fill = cursor ? static_cast<int>(n == 1 && analyse ? solved_cursor_fill : cursor_fill)
                                : n + static_cast<int>(plain_fill_count) * m.tint;
        fill_of[static_cast<std::size_t>(i)] = static_cast<std::size_t>(fill);
        if (n != pen_colour) dc.SetPen(BorderPen(colours, static_cast<std::size_t>(pen_colour = n)));
        if (fill != brush_colour) dc.SetBrush(FillBrush(colours, static_cast<std::size_t>(brush_colour = fill)));
        dc.DrawRectangle(r.GetLeft(), r.GetTop(), RectWidth, RectHeight);
        if (n != 1) continue;
        const wxColour& cell_ink = cursor ? colours.cursor_digit : m.given ? colours.given : colours.digit;
        if (cell_ink != ink) dc.SetTextForeground(ink = cell_ink);
        const char symbol = board.GetCell(i);
        const bool digit = symbol >= '1' && symbol <= '9';
        const wxString& text = digit ? digits[static_cast<std::size_t>(symbol - '0')] : wxString(symbol);
        if (m.ring) {
            DrawRing(dc, wxRect(r.GetLeft(), r.GetTop(), RectWidth, RectHeight), colours);
            pen_colour = brush_colour = -1;
        }
        const int kind = !digit || !(large || m.bold)
                             ? -1
                             : static_cast<int>(large ? (m.bold ? face_kind::large_bold : face_kind::large)
                                                      : face_kind::bold);
        if (kind < 0) {
            if (font_kind >= 0) dc.SetFont(base);
            font_kind = kind;
            dc.DrawText(text, r.GetLeft() + dx, r.GetTop() + dy);
            continue;
        }
        const face& f = FaceFor(dc, base, static_cast<face_kind>(kind), RectHeight);
        if (font_kind != kind) dc.SetFont(f.font);
        font_kind = kind;
        const wxSize& extent = f.extents[static_cast<std::size_t>(symbol - '0')];
        dc.DrawText(text, r.GetLeft() + floor_div(RectWidth - extent.GetWidth(), 2),
                    r.GetTop() + floor_div(RectHeight - extent.GetHeight(), 2));
    }
    if (!extras) return;

    const candidate_area area{board, rects, RectWidth, RectHeight, view[view_option::candidates], colours};
    DrawCandidates(dc, base, area, marks, fill_of);
    DrawCounts(dc, base, area);
    for (int i = 0; i < ncells; ++i) {
        const cell_marks& m = marks.cells[static_cast<std::size_t>(i)];
        const wxRect cell(rects[i].GetLeft(), rects[i].GetTop(), RectWidth, RectHeight);
        if (m.framed) DrawFrame(dc, cell, frame::hint, colours);
        if (m.red) DrawFrame(dc, cell, frame::red, colours);
    }
    dc.SetFont(base);
}

void MainWindow::DrawNow() {
    if (!buffer.IsOk()) return;
    {
        wxMemoryDC dc(buffer);
        Draw(dc);
    }
    // Drawing through a client DC shows nothing on some backends (GTK 3 under
    // Wayland): repaint from the buffer at once instead.
    Refresh(false);
    Update();
}

void MainWindow::OnPaint(wxPaintEvent&) {
    if (buffer.IsOk()) {
        wxBufferedPaintDC dc(this, buffer);
        return;
    }
    wxPaintDC dc(this);
    dc.SetBackground(wxBrush(PaletteFor(view).background));
    dc.Clear();
}

void MainWindow::OnSize(wxSizeEvent& event) {
    reInitBuffer = true;
    event.Skip();
}

void MainWindow::OnIdle(wxIdleEvent& event) {
    if (reInitBuffer) {
        InitBuffer();
        Refresh(false);
    }
    event.Skip();
}
