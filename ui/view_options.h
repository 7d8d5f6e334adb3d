// The View menu's options, remembered between runs in the user's
// configuration. Every option starts off, and with all of them off the board
// looks as it always has.
#ifndef SUDOKU_UI_VIEW_OPTIONS_H
#define SUDOKU_UI_VIEW_OPTIONS_H

#include <array>
#include <cstddef>

class wxConfigBase;

// In the View menu's order.
enum class view_option {
    candidates,    // small candidate digits in open cells
    highlight,     // the cursor's row, column and box tinted, its digit marked
    conflicts,     // clashing digits and cells without a candidate in red
    bold_givens,   // the puzzle's givens in a bold face
    large_digits,  // digits scale with the cell
    high_contrast, // the high-contrast palette, candidate counts written out
};
constexpr std::size_t view_option_count = 6;

struct view_options {
    std::array<bool, view_option_count> on{};

    bool operator[](view_option o) const { return on[static_cast<std::size_t>(o)]; }
    void Set(view_option o, bool value) { on[static_cast<std::size_t>(o)] = value; }
};

// Nothing is read or written without a configuration (config null).
view_options LoadViewOptions(const wxConfigBase* config);
void SaveViewOptions(const view_options& options, wxConfigBase* config);
// The program's configuration file under the XDG configuration folder:
// $XDG_CONFIG_HOME/sudoku/sudoku.conf, or ~/.config/sudoku/sudoku.conf.
wxConfigBase* MakeUserConfig();

#endif
