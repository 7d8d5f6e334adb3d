// What the event storm expects of the window: from what the window held
// before an action and the arguments the action was given, the model says
// what it must hold and show after it, and names the first thing that
// differs.
#ifndef SUDOKU_TESTS_STORM_MODEL_H
#define SUDOKU_TESTS_STORM_MODEL_H

#include "sudoku_ui.h"
#include "window_probe.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

enum class action {
    key, press, right_press, popup, undo, redo, new_board, analyse, solve, sample,
    copy, paste, resize, about, save_as, save, open, new_puzzle, restart, view_option, lock_givens, hint,
    check_puzzle, back_to_right, strike_key, strike_popup,
};

const char* Name(action a);

using strike_marks = std::array<std::uint16_t, ncells>;

// A clipboard text as its length and its first characters, for messages.
std::string Describe(const wxString& text);

// What the window held before an action.
struct before_action {
    std::string text;
    std::size_t size;
    int pos;
    bool could_undo;
    bool could_redo;
    int cursor;
    bool analyse;
    int count;           // the cursor cell's candidates
    std::uint16_t mask;  // and which
    std::string givens;
    strike_marks struck;
    int hint_level;
    std::array<bool, view_option_count> view;
    // The layout the press met: an idle pass after it may lay out anew.
    std::array<wxRect, ncells> rects;
};

class StormModel {
public:
    StormModel(const MainWindow* window, const WindowProbe* probe) : window(window), probe(probe) {}

    // The first broken invariant, or nothing.
    std::string Broken(action a, const before_action& before);

    // The arguments the driver gave the last action.
    int last_key = 0;
    wxPoint last_point;
    int last_value = 0;
    // What New Puzzle's fixed maker hands out.
    std::optional<std::string> next_puzzle;
    unsigned long pictures_checked = 0;

private:
    // Where the cursor must be after a key, a press or a value, and whether
    // a value was entered; nothing when the action is none of these.
    std::optional<std::pair<int, bool>> Expected(action a, const before_action& before) const;
    std::string BrokenPicture();
    // The commands that change the history in their own ways.
    std::string BrokenCommand(action a, const before_action& before, const std::string& text);

    const MainWindow* window;
    const WindowProbe* probe;
};

#endif
