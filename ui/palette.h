// The board's colours as data: one palette per look, every fill and every ink
// drawn on one, so that the contrast of each pair can be worked out.
#ifndef SUDOKU_UI_PALETTE_H
#define SUDOKU_UI_PALETTE_H

#include "view_options.h"

#include <wx/colour.h>

#include <array>
#include <cstddef>
#include <cstdint>

// Tint bits of a cell's fill.
constexpr std::uint8_t tint_highlight = 1;  // the cursor's row, column or box
constexpr std::uint8_t tint_hint = 2;       // a house the hint works in
constexpr int tint_count = 4;

// Plain fills: candidate count 0..9, then the cursor and the cursor on a
// solved cell while analysis is on.
constexpr std::size_t plain_fill_count = 12;
constexpr std::size_t cursor_fill = 10;
constexpr std::size_t solved_cursor_fill = 11;

enum class palette_kind { standard, high_contrast };
constexpr std::size_t palette_count = 2;

struct palette {
    palette_kind kind;
    wxColour background;  // the gaps between cells
    std::array<wxColour, plain_fill_count> fills;
    // Tinted fills move this share of the way towards these.
    wxColour highlight;
    double highlight_share;
    wxColour hint;
    double hint_share;

    // Solved digits: the puzzle's givens, the others, and either on the cursor.
    wxColour given;
    wxColour digit;
    wxColour cursor_digit;
    // The candidate count written in a corner of every open cell, when shown.
    bool shows_count;
    wxColour count;

    wxColour ring;         // around solved cells that show the cursor's digit
    wxColour digit_disc;   // under the cursor's digit among the candidates
    wxColour placed_disc;  // under the hint's placements
    wxColour disc_text;    // candidates on either disc
    wxColour hint_frame;   // around the cells of the hint's pattern
    wxColour conflict;     // conflict frames and the hint's struck candidates
};

// The colours the board has always had (their fills are `colors`).
const palette& StandardPalette();
// Light fills, dark inks, black gaps: every ink at least 4.5:1 on every fill
// it is drawn on, and the candidate count written out.
const palette& HighContrastPalette();
const palette& PaletteFor(const view_options& view);

// The fill moved towards the palette's light tint of each tint bit set;
// distinct fills stay distinct.
wxColour Tinted(const wxColour& fill, std::uint8_t tint, const palette& colours = StandardPalette());

// WCAG 2 relative luminance and contrast ratio (1 to 21).
double Luminance(const wxColour& c);
double ContrastRatio(const wxColour& a, const wxColour& b);

// White or black, whichever contrasts more with fill; either way at least
// 4.58:1 by the WCAG formula.
wxColour InkOn(const wxColour& fill);

#endif
