// What the View options, the hint and Check Puzzle add to the board picture:
// which cells are tinted, framed in red or green, drawn bold or ringed, and
// the colours and faces they are drawn in. Worked out from the window's state
// at every redraw; nothing here is remembered between changes.
#ifndef SUDOKU_UI_BOARD_MARKS_H
#define SUDOKU_UI_BOARD_MARKS_H

#include "logic.h"
#include "palette.h"
#include "sudoku.h"
#include "view_options.h"

#include <wx/brush.h>
#include <wx/colour.h>
#include <wx/dc.h>
#include <wx/font.h>
#include <wx/pen.h>

#include <array>
#include <cstddef>
#include <bitset>
#include <cstdint>
#include <string>
#include <vector>

struct cell_marks {
    std::uint8_t tint = 0;
    bool red = false;     // in a conflict, or marked wrong by Check Puzzle
    bool framed = false;  // a cell of the hint's pattern
    bool given = false;   // a given showing its given digit
    bool bold = false;    // such a given, with Givens in Bold on
    bool ring = false;    // a solved cell showing the cursor's digit
    std::uint16_t struck = 0;  // the hint's removals here, bit d for digit d
    std::uint16_t placed = 0;  // the hint's placements here
};

struct board_marks {
    std::array<cell_marks, ncells> cells{};
    // The cursor's digit, marked wherever it shows; 0 for none.
    int digit = 0;
};

// Everything the window's state asks the picture to show beyond the plain
// board. hint is null or hint_level 0 while no hint is on show.
// Whether the cell holds its given: a digit of the givens text that the
// player has not cleared or changed since.
bool ShowsGiven(const board& b, const std::string& givens, int cell);

board_marks MarksFor(const board& b, int cursor, const view_options& view, const std::string& givens,
                     const std::vector<int>& marked_cells, const logic::step* hint, int hint_level);

// Two solved cells of one house that hold the same digit.
struct clash {
    int first;
    int second;
    int digit;
};
// Every clash, house by house in the logic's house order, each later holder
// of a digit paired with the first holder in that house: the first clash is
// the one the hint names, and every clashing cell is in some pair.
std::vector<clash> Clashes(const board& b);

// The digits of the solved cells other than cell in its row, column and box,
// bit d for digit d.
std::uint16_t SolvedDigitsSeenBy(const board& b, int cell);

// Solved cells that share a house with a solved cell of the same digit, and
// open cells whose every candidate is already a solved digit of their houses.
// Read from the cells' values alone, so it holds with analysis on or off.
std::bitset<ncells> ConflictCells(const board& b);

// The board's faces besides the DC's own: small candidate digits, the
// solved digits bold, large, or both, and the candidate count in a corner of
// the cell. Each with the extent of every digit, measured once per cell size.
enum class face_kind { candidate, bold, large, large_bold, count };
constexpr std::size_t face_kind_count = 5;
struct face {
    wxFont font;
    std::array<wxSize, 10> extents{};  // by digit, 1..9 (0 unused)
};
// "0".."9" as strings, made once: drawing a digit allocates nothing.
const std::array<wxString, 10>& DigitTexts();

// Candidate digits are left out below this many pixels per third of a cell.
constexpr int smallest_candidate_cell = 5;
const face& FaceFor(wxDC& dc, const wxFont& base, face_kind kind, int rect_height);

// ---------------------------------------------------------------- drawing

// Fills by index: the index into the palette's plain fills plus
// plain_fill_count times the tint bits. Made once per palette.
constexpr std::size_t fill_count = tint_count * plain_fill_count;
const wxColour& FillColour(const palette& colours, std::size_t index);
const wxBrush& FillBrush(const palette& colours, std::size_t index);
// The border of a cell of each plain fill: its untinted fill.
const wxPen& BorderPen(const palette& colours, std::size_t plain_fill);

// A ring inside a solved cell that shows the cursor's digit.
void DrawRing(wxDC& dc, const wxRect& cell, const palette& colours);
enum class frame { hint, red };
void DrawFrame(wxDC& dc, const wxRect& cell, frame kind, const palette& colours);

// The candidates Show Candidates writes in a cell: an open cell's own list,
// bit d for digit d; none for a solved cell.
std::uint16_t ShownCandidates(const cell& c);

struct candidate_area {
    const board& cells;
    const std::array<wxRect, ncells>& rects;
    int width;
    int height;
    bool every_candidate;  // Show Candidates is on; otherwise only the hint's
    const palette& colours;
};
// The small digits of open cells at their places in a 3 x 3 grid (1 top
// left, 9 bottom right), in the ink that reads best on each cell's fill;
// the cursor's digit on a gold disc, the hint's placements on a green one,
// its removals struck through. fill_of holds each cell's fill index.
void DrawCandidates(wxDC& dc, const wxFont& base, const candidate_area& area, const board_marks& marks,
                    const std::array<std::size_t, ncells>& fill_of);
// The candidate count of every open cell, small in its bottom right corner,
// where the palette shows counts.
void DrawCounts(wxDC& dc, const wxFont& base, const candidate_area& area);

#endif
