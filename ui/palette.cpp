// The standard and high-contrast palettes, and the colour arithmetic both
// are checked with.
#include "palette.h"
#include "sudoku_ui.h"

#include <algorithm>
#include <cmath>

const std::array<wxColour, plain_fill_count> colors = {{
    {255, 255, 255},
    {112, 112, 245},
    {84, 98, 211},
    {42, 84, 190},
    {70, 70, 169},
    {56, 56, 148},
    {42, 42, 127},
    {28, 28, 106},
    {20, 20, 96},
    {0, 0, 64},
    {225, 225, 0},
    {128, 128, 0},
}};

const palette& StandardPalette() {
    static const palette made{
        palette_kind::standard,  // kind
        {96, 96, 255},  // background
        colors,  // fills
        {235, 235, 255},  // highlight: lighter but still blue, so that the count shades keep their order
        0.3,  // highlight_share
        {150, 235, 150},  // hint
        0.35,  // hint_share
        *wxWHITE,  // given
        *wxWHITE,  // digit
        *wxWHITE,  // cursor_digit
        false,  // shows_count
        *wxWHITE,  // count
        {255, 200, 0},  // ring
        {255, 200, 0},  // digit_disc
        {0, 170, 60},  // placed_disc
        *wxBLACK,  // disc_text
        {0, 170, 60},  // hint_frame
        {230, 0, 0},  // conflict
    };
    return made;
}

const palette& HighContrastPalette() {
    // The darkest fill, count 9 fully tinted, still gives the darkest mark
    // (the ring) 4.6:1.
    static const palette made{
        palette_kind::high_contrast,  // kind
        *wxBLACK,  // background
        {{  // fills by count, then the cursor and the solved cursor
            {255, 225, 225},  // no candidate left
            {255, 255, 255},
            {235, 242, 255},
            {222, 232, 253},
            {210, 222, 251},
            {198, 212, 249},
            {187, 202, 247},
            {176, 193, 245},
            {166, 184, 243},
            {156, 176, 241},
            {255, 255, 0},
            {255, 200, 90},
        }},
        {255, 250, 190},  // highlight
        0.5,  // highlight_share
        {150, 235, 150},  // hint
        0.4,  // hint_share
        *wxBLACK,  // given
        {0, 40, 150},  // digit
        *wxBLACK,  // cursor_digit
        true,  // shows_count
        {40, 40, 40},  // count
        {110, 50, 0},  // ring
        {255, 200, 0},  // digit_disc
        {140, 225, 140},  // placed_disc
        *wxBLACK,  // disc_text
        {0, 75, 0},  // hint_frame
        {130, 0, 0},  // conflict
    };
    return made;
}

const palette& PaletteFor(const view_options& view) {
    return view[view_option::high_contrast] ? HighContrastPalette() : StandardPalette();
}

namespace {

wxColour Blend(const wxColour& from, const wxColour& to, double amount) {
    auto mix = [amount](unsigned char a, unsigned char b) {
        return static_cast<unsigned char>(std::lround(a + (b - a) * amount));
    };
    return {mix(from.Red(), to.Red()), mix(from.Green(), to.Green()), mix(from.Blue(), to.Blue())};
}

}  // namespace

wxColour Tinted(const wxColour& fill, std::uint8_t tint, const palette& colours) {
    wxColour out = fill;
    if (tint & tint_hint) out = Blend(out, colours.hint, colours.hint_share);
    if (tint & tint_highlight) out = Blend(out, colours.highlight, colours.highlight_share);
    return out;
}

double Luminance(const wxColour& c) {
    auto linear = [](unsigned char channel) {
        const double v = channel / 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.Red()) + 0.7152 * linear(c.Green()) + 0.0722 * linear(c.Blue());
}

double ContrastRatio(const wxColour& a, const wxColour& b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

wxColour InkOn(const wxColour& fill) {
    return ContrastRatio(*wxWHITE, fill) >= ContrastRatio(*wxBLACK, fill) ? *wxWHITE : *wxBLACK;
}
