// The marks the View options, the hint and Check Puzzle lay over the board,
// the pens and brushes they are drawn with, and the faces with their
// measured digits.
#include "board_marks.h"
#include "sudoku_ui.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_map>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>

namespace {

int house_of_kind(int kind, int cell) {
    return kind == 0 ? logic::row_house(logic::row_of(cell))
                     : kind == 1 ? logic::column_house(logic::column_of(cell))
                                 : logic::box_house(logic::box_of(cell));
}

std::uint16_t digit_bit(int digit) { return static_cast<std::uint16_t>(1u << digit); }

}  // namespace

// ---------------------------------------------------------------- marks

std::vector<clash> Clashes(const board& b) {
    std::vector<clash> found;
    for (int h = 0; h < logic::house_count; ++h) {
        std::array<int, nelements + 1> holder;
        holder.fill(-1);
        for (int c : logic::cells_of(h)) {
            const cell& at = b._cells[static_cast<std::size_t>(c)];
            if (at.Count() != 1) continue;
            int& first = holder[static_cast<std::size_t>(at.Value())];
            if (first >= 0)
                found.push_back({first, c, at.Value()});
            else
                first = c;
        }
    }
    return found;
}

std::uint16_t SolvedDigitsSeenBy(const board& b, int position) {
    std::uint16_t seen = 0;
    for (int h : logic::houses_of(position))
        for (int c : logic::cells_of(h)) {
            const cell& at = b._cells[static_cast<std::size_t>(c)];
            if (c != position && at.Count() == 1) seen |= digit_bit(at.Value());
        }
    return seen;
}

std::bitset<ncells> ConflictCells(const board& b) {
    std::bitset<ncells> conflicts;
    for (const clash& pair : Clashes(b)) {
        conflicts[static_cast<std::size_t>(pair.first)] = true;
        conflicts[static_cast<std::size_t>(pair.second)] = true;
    }
    for (int c = 0; c < ncells; ++c) {
        const cell& at = b._cells[static_cast<std::size_t>(c)];
        if (at.Count() != 1 && (at._values.Mask() & ~SolvedDigitsSeenBy(b, c)) == 0)
            conflicts[static_cast<std::size_t>(c)] = true;
    }
    return conflicts;
}

bool ShowsGiven(const board& b, const std::string& givens, int cell) {
    const auto k = static_cast<std::size_t>(cell);
    if (k >= givens.size()) return false;
    const char given = givens[k];
    return given >= '1' && given <= '9' && b.GetCell(cell) == given;
}

board_marks MarksFor(const board& b, int cursor, const view_options& view, const std::string& givens,
                     const std::vector<int>& marked_cells, const logic::step* hint, int hint_level) {
    board_marks marks;
    auto at = [&marks](int c) -> cell_marks& { return marks.cells[static_cast<std::size_t>(c)]; };

    if (view[view_option::highlight]) {
        for (int kind = 0; kind < 3; ++kind)
            for (int c : logic::cells_of(house_of_kind(kind, cursor))) at(c).tint |= tint_highlight;
        const cell& under_cursor = b._cells[static_cast<std::size_t>(cursor)];
        if (under_cursor.Count() == 1) {
            marks.digit = under_cursor.Value();
            for (const cell& c : b._cells)
                if (c.Count() == 1 && c.Value() == marks.digit) at(c._index).ring = true;
        }
    }
    if (view[view_option::conflicts]) {
        const std::bitset<ncells> conflicts = ConflictCells(b);
        for (int c = 0; c < ncells; ++c) at(c).red = conflicts[static_cast<std::size_t>(c)];
    }
    for (int c : marked_cells)
        if (c >= 0 && c < ncells) at(c).red = true;
    for (int c = 0; c < ncells; ++c) {
        at(c).given = ShowsGiven(b, givens, c);
        at(c).bold = at(c).given && view[view_option::bold_givens];
    }
    if (hint && hint_level >= 1) {
        for (int h : hint->houses)
            if (h >= 0 && h < logic::house_count)
                for (int c : logic::cells_of(h)) at(c).tint |= tint_hint;
        if (hint_level >= 2) {
            for (int c : hint->cells)
                if (c >= 0 && c < ncells) at(c).framed = true;
            for (const logic::candidate& k : hint->removed) at(k.cell).struck |= digit_bit(k.digit);
            for (const logic::candidate& k : hint->placed) at(k.cell).placed |= digit_bit(k.digit);
        }
    }
    return marks;
}

// ---------------------------------------------------------------- faces

const face& FaceFor(wxDC& dc, const wxFont& base, face_kind kind, int rect_height) {
    struct cached {
        int height = -1;
        wxFont base;
        face made;
    };
    // Kept for the life of the program, like the view's other caches.
    static auto& cache = *new std::array<cached, face_kind_count>();
    cached& slot = cache[static_cast<std::size_t>(kind)];
    if (slot.height == rect_height && slot.base == base) return slot.made;

    wxFont font = base;
    switch (kind) {
    case face_kind::candidate:
        font.SetPixelSize(wxSize(0, std::max(6, rect_height / 3)));
        break;
    case face_kind::count:
        font.SetPixelSize(wxSize(0, std::max(6, rect_height / 4)));
        font.SetWeight(wxFONTWEIGHT_BOLD);
        break;
    case face_kind::bold:
        font.SetWeight(wxFONTWEIGHT_BOLD);
        break;
    case face_kind::large:
    case face_kind::large_bold:
        font.SetPixelSize(wxSize(0, std::max(6, static_cast<int>(std::lround(0.6 * rect_height)))));
        if (kind == face_kind::large_bold) font.SetWeight(wxFONTWEIGHT_BOLD);
        break;
    }
    slot.height = rect_height;
    slot.base = base;
    slot.made.font = font;
    dc.SetFont(font);
    for (int d = 0; d <= 9; ++d)
        slot.made.extents[static_cast<std::size_t>(d)] = dc.GetTextExtent(wxString(static_cast<char>('0' + d)));
    return slot.made;
}

// ---------------------------------------------------------------- drawing

namespace {

// Everything made from one palette, made once: the fills with every tint,
// their brushes and inks, and the border pens.
struct palette_tables {
    std::array<wxColour, fill_count> fills;
    std::array<wxBrush, fill_count> brushes;
    std::array<wxColour, fill_count> inks;  // InkOn of each fill
    std::array<wxPen, plain_fill_count> borders;
    wxPen ring;
    wxPen hint_frame;
    wxPen conflict;
    wxBrush digit_disc;
    wxBrush placed_disc;
};

const palette_tables& TablesOf(const palette& colours) {
    static auto& made = *new std::array<std::unique_ptr<palette_tables>, palette_count>();
    std::unique_ptr<palette_tables>& slot = made[static_cast<std::size_t>(colours.kind)];
    if (slot) return *slot;
    slot = std::make_unique<palette_tables>();
    for (std::size_t k = 0; k < fill_count; ++k) {
        slot->fills[k] =
            Tinted(colours.fills[k % plain_fill_count], static_cast<std::uint8_t>(k / plain_fill_count), colours);
        slot->brushes[k] = wxBrush(slot->fills[k], wxBRUSHSTYLE_SOLID);
        slot->inks[k] = InkOn(slot->fills[k]);
    }
    for (std::size_t k = 0; k < plain_fill_count; ++k) slot->borders[k] = wxPen(colours.fills[k], 1, wxPENSTYLE_SOLID);
    slot->ring = wxPen(colours.ring, 2, wxPENSTYLE_SOLID);
    slot->hint_frame = wxPen(colours.hint_frame, 2, wxPENSTYLE_SOLID);
    slot->conflict = wxPen(colours.conflict, 2, wxPENSTYLE_SOLID);
    slot->digit_disc = wxBrush(colours.digit_disc, wxBRUSHSTYLE_SOLID);
    slot->placed_disc = wxBrush(colours.placed_disc, wxBRUSHSTYLE_SOLID);
    return *slot;
}

}  // namespace

const wxColour& FillColour(const palette& colours, std::size_t index) { return TablesOf(colours).fills[index]; }

const wxBrush& FillBrush(const palette& colours, std::size_t index) { return TablesOf(colours).brushes[index]; }

const wxPen& BorderPen(const palette& colours, std::size_t plain_fill) { return TablesOf(colours).borders[plain_fill]; }

void DrawRing(wxDC& dc, const wxRect& cell, const palette& colours) {
    const int radius = std::min(cell.GetWidth(), cell.GetHeight()) / 2 - 2;
    if (radius < 2) return;
    dc.SetPen(TablesOf(colours).ring);
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawCircle(cell.GetLeft() + cell.GetWidth() / 2, cell.GetTop() + cell.GetHeight() / 2, radius);
}

void DrawFrame(wxDC& dc, const wxRect& cell, frame kind, const palette& colours) {
    // Red sits just inside the count-coloured border, the hint's frame one
    // step further in, so a cell can show both.
    const int inset = kind == frame::red ? 2 : 4;
    if (cell.GetWidth() <= 2 * inset || cell.GetHeight() <= 2 * inset) return;
    dc.SetPen(kind == frame::red ? TablesOf(colours).conflict : TablesOf(colours).hint_frame);
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(cell.GetLeft() + inset, cell.GetTop() + inset, cell.GetWidth() - 2 * inset,
                     cell.GetHeight() - 2 * inset);
}

const std::array<wxString, 10>& DigitTexts() {
    static const auto& made = *new std::array<wxString, 10>([] {
        std::array<wxString, 10> out;
        for (int d = 0; d <= 9; ++d) out[static_cast<std::size_t>(d)] = wxString(static_cast<char>('0' + d));
        return out;
    }());
    return made;
}

namespace {

// What one cell's small digits look like beyond the digits themselves.
struct candidate_marks {
    std::uint16_t placed = 0;
    std::uint16_t struck = 0;
    int disc_digit = 0;  // the cursor's digit, on a disc
};

// The digits of shown for a cell whose top left corner is at origin; the
// DC already holds the candidate face.
void DrawCellCandidates(wxDC& dc, const face& f, const wxPoint& origin, int width, int height, std::uint16_t shown,
                        const candidate_marks& m, const wxColour& cell_ink, const palette& colours) {
    const palette_tables& tables = TablesOf(colours);
    dc.SetTextForeground(cell_ink);
    for (int d = 1; d <= 9; ++d) {
        if (!(shown >> d & 1u)) continue;
        const int col = (d - 1) % 3;
        const int row = (d - 1) / 3;
        const int left = origin.x + col * width / 3;
        const int top = origin.y + row * height / 3;
        const int w = origin.x + (col + 1) * width / 3 - left;
        const int h = origin.y + (row + 1) * height / 3 - top;
        const bool placed = m.placed >> d & 1u;
        const bool disc = placed || d == m.disc_digit;
        if (disc) {
            dc.SetPen(*wxTRANSPARENT_PEN);
            dc.SetBrush(placed ? tables.placed_disc : tables.digit_disc);
            dc.DrawEllipse(left, top, w, h);
            dc.SetTextForeground(colours.disc_text);
        }
        const wxSize& extent = f.extents[static_cast<std::size_t>(d)];
        dc.DrawText(DigitTexts()[static_cast<std::size_t>(d)], left + (w - extent.GetWidth()) / 2,
                    top + (h - extent.GetHeight()) / 2);
        if (disc) dc.SetTextForeground(cell_ink);
        if (m.struck >> d & 1u) {
            dc.SetPen(tables.conflict);
            dc.DrawLine(left + 1, top + h / 2, left + w - 1, top + h / 2);
        }
    }
}

// The inside of an open cell (all but its one-pixel border) with its plain
// candidates on its fill, drawn once per palette, fill, candidate set and
// cell size, at the target's pixel density: one bitmap per cell costs far
// less than a text call per candidate.
const wxBitmap& CandidateBlock(const wxFont& base, const face& f, std::size_t fill, std::uint16_t shown,
                               const candidate_area& area, double scale) {
    struct block_cache {
        int width = -1;
        int height = -1;
        double scale = 0;
        wxFont base;
        std::unordered_map<std::uint32_t, wxBitmap> blocks;
    };
    static auto& cache = *new block_cache;
    if (cache.width != area.width || cache.height != area.height || cache.scale != scale || cache.base != base ||
        cache.blocks.size() > 4096) {
        cache.blocks.clear();
        cache.width = area.width;
        cache.height = area.height;
        cache.scale = scale;
        cache.base = base;
    }
    const std::uint32_t key =
        static_cast<std::uint32_t>(area.colours.kind) << 24 | static_cast<std::uint32_t>(fill) << 16 | shown;
    auto found = cache.blocks.find(key);
    if (found != cache.blocks.end()) return found->second;
    wxBitmap block;
    block.CreateWithDIPSize(wxSize(area.width - 2, area.height - 2), scale);
    {
        wxMemoryDC dc(block);
        dc.SetBackground(FillBrush(area.colours, fill));
        dc.Clear();
        dc.SetFont(f.font);
        DrawCellCandidates(dc, f, wxPoint(-1, -1), area.width, area.height, shown, {},
                           TablesOf(area.colours).inks[fill], area.colours);
    }
    return cache.blocks.emplace(key, block).first->second;
}

}  // namespace

std::uint16_t ShownCandidates(const cell& c) { return c.Count() > 1 ? c._values.Mask() : 0; }

void DrawCandidates(wxDC& dc, const wxFont& base, const candidate_area& area, const board_marks& marks,
                    const std::array<std::size_t, ncells>& fill_of) {
    if (area.width / 3 < smallest_candidate_cell || area.height / 3 < smallest_candidate_cell) return;
    const face& f = FaceFor(dc, base, face_kind::candidate, area.height);
    const palette_tables& tables = TablesOf(area.colours);
    dc.SetFont(f.font);
    for (int i = 0; i < ncells; ++i) {
        const cell& c = area.cells._cells[static_cast<std::size_t>(i)];
        const cell_marks& m = marks.cells[static_cast<std::size_t>(i)];
        const bool open = c.Count() > 1;
        const std::uint16_t plain = area.every_candidate ? ShownCandidates(c) : 0;
        const std::uint16_t shown = static_cast<std::uint16_t>(plain | m.struck | m.placed);
        if (!shown) continue;
        const std::size_t fill = fill_of[static_cast<std::size_t>(i)];
        const wxRect& r = area.rects[static_cast<std::size_t>(i)];
        const candidate_marks extra{m.placed, m.struck, open && (plain >> marks.digit & 1u) ? marks.digit : 0};
        if (!extra.placed && !extra.struck && !extra.disc_digit) {
            dc.DrawBitmap(CandidateBlock(base, f, fill, shown, area, dc.GetContentScaleFactor()), r.GetLeft() + 1,
                          r.GetTop() + 1, false);
            continue;
        }
        DrawCellCandidates(dc, f, r.GetTopLeft(), area.width, area.height, shown, extra, tables.inks[fill],
                           area.colours);
    }
}

void DrawCounts(wxDC& dc, const wxFont& base, const candidate_area& area) {
    // Shown candidates are their own count, and the corner is candidate 9's.
    if (!area.colours.shows_count || area.every_candidate || area.width / 3 < smallest_candidate_cell ||
        area.height / 3 < smallest_candidate_cell)
        return;
    const face& f = FaceFor(dc, base, face_kind::count, area.height);
    dc.SetFont(f.font);
    dc.SetTextForeground(area.colours.count);
    for (int i = 0; i < ncells; ++i) {
        const int n = area.cells._cells[static_cast<std::size_t>(i)].Count();
        if (n == 1) continue;
        const wxSize& extent = f.extents[static_cast<std::size_t>(n)];
        const wxRect& r = area.rects[static_cast<std::size_t>(i)];
        dc.DrawText(DigitTexts()[static_cast<std::size_t>(n)], r.GetLeft() + area.width - 2 - extent.GetWidth(),
                    r.GetTop() + area.height - 1 - extent.GetHeight());
    }
}
