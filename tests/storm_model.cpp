#include "storm_model.h"

#include "board_marks.h"
#include "logic.h"

#include <wx/clipbrd.h>
#include <wx/config.h>
#include <wx/image.h>
#include <wx/menu.h>

#include <algorithm>
#include <set>
#include <sstream>

namespace {

// The board text a fresh board shows after loading text with the switch as
// given and, with analysis on, the struck candidates taken out of every cell
// that still has two or more: what Undo, Redo and Runtime Analysis must show
// for an entry.
std::string Reloaded(const std::string& text, bool analyse, const strike_marks& struck = {}) {
    board fresh;
    fresh.Analyse(analyse);
    fresh.SetBoard(text);
    if (analyse)
        for (int i = 0; i < ncells; ++i)
            for (int v = 1; v <= 9; ++v) {
                cell& c = fresh._cells[i];
                if ((struck[i] >> v & 1u) && c.Count() >= 2 && c._values.Contains(v)) c.RemoveValue(v);
            }
    return fresh.Get("", "");
}

// The solved cells of a board text as givens, "." for the others.
std::string DigitsOf(const std::string& text) {
    std::string digits(ncells, '.');
    for (int i = 0; i < ncells && i < static_cast<int>(text.size()); ++i)
        if (text[i] >= '1' && text[i] <= '9') digits[i] = text[i];
    return digits;
}

bool HasDigits(const std::string& text) { return DigitsOf(text) != std::string(ncells, '.'); }

bool SharesHouse(int a, int b) {
    return a / 9 == b / 9 || a % 9 == b % 9 || (a / 27 == b / 27 && a % 9 / 3 == b % 9 / 3);
}

// Cells a Show Conflicts frame marks: a solved cell whose digit is solved
// again in one of its houses, an open cell whose every candidate is.
std::set<int> ConflictingCells(const board& b) {
    std::set<int> out;
    for (int i = 0; i < ncells; ++i) {
        const cell& c = b._cells[i];
        std::uint16_t seen = 0;
        for (int j = 0; j < ncells; ++j)
            if (j != i && SharesHouse(i, j) && b._cells[j].Count() == 1) seen |= 1u << b._cells[j].Value();
        if (c.Count() == 1 ? (seen >> c.Value() & 1u) != 0 : (c._values.Mask() & ~seen) == 0) out.insert(i);
    }
    return out;
}

}  // namespace

const char* Name(action a) {
    switch (a) {
        case action::key: return "key";
        case action::press: return "press";
        case action::right_press: return "right press";
        case action::popup: return "popup choice";
        case action::undo: return "Undo";
        case action::redo: return "Redo";
        case action::new_board: return "New";
        case action::analyse: return "Runtime Analysis";
        case action::solve: return "Solve";
        case action::sample: return "sample";
        case action::copy: return "Copy";
        case action::paste: return "Paste";
        case action::resize: return "resize";
        case action::about: return "About";
        case action::save_as: return "Save As";
        case action::save: return "Save";
        case action::open: return "Open";
        case action::new_puzzle: return "New Puzzle";
        case action::restart: return "Restart";
        case action::view_option: return "view option";
        case action::lock_givens: return "Lock Givens";
        case action::hint: return "Hint";
        case action::check_puzzle: return "Check Puzzle";
        case action::back_to_right: return "Back to Last Right Position";
        case action::strike_key: return "Ctrl+digit";
        case action::strike_popup: return "popup strike";
    }
    return "?";
}

std::string Describe(const wxString& text) {
    std::string utf8 = text.utf8_string();
    if (utf8.size() > 120) utf8 = utf8.substr(0, 120) + "...";
    std::ostringstream out;
    out << text.length() << " characters \"";
    for (char ch : utf8) {
        if (ch == '\n') out << "\\n";
        else if (ch == '\r') out << "\\r";
        else out << ch;
    }
    out << "\"";
    return out.str();
}

std::string StormModel::BrokenPicture() {
    if (probe->reInitBuffer) return "";  // the next idle pass rebuilds it
    const wxSize client = window->GetClientSize();
    if (client.x <= 0 || client.y <= 0) return probe->buffer.IsOk() ? "a picture for an empty client area" : "";
    if (!probe->buffer.IsOk()) return "no picture for a client area of " + std::to_string(client.x) + "x" + std::to_string(client.y);
    if (probe->buffer.GetSize() != client) return "the picture is not the client area's size";
    const int w = probe->RectWidth;
    const int h = probe->RectHeight;
    const int dx = (w - probe->TextWidth) / 2;
    const int dy = (h - probe->TextHeight) / 2;
    // A point one pixel inside the frame of each cell shows its fill, unless
    // a digit may reach it.
    if (w < 3 || h < 3 || probe->TextWidth > w || probe->TextHeight > h || (dx < 2 && dy < 2)) return "";
    const wxImage image = probe->buffer.ConvertToImage();
    ++pictures_checked;
    const view_options& view = probe->view;
    const std::set<int> conflicts = view[view_option::conflicts] ? ConflictingCells(probe->board) : std::set<int>{};
    std::set<int> hint_cells;
    if (probe->hint && probe->hint_level >= 1)
        for (int house : probe->hint->houses)
            for (int c : logic::cells_of(house)) hint_cells.insert(c);
    // Large digits grow past a small cell's corner.
    const bool large_reach = view[view_option::large_digits] && std::min(w, h) < 20;
    // So do small candidate digits and the cursor digit's disc in the top
    // left third of a small cell.
    const bool small_reach = std::min(w, h) < 60;
    std::set<int> hint_digits;
    if (probe->hint && probe->hint_level >= 2) {
        for (const logic::candidate& k : probe->hint->removed) hint_digits.insert(k.cell);
        for (const logic::candidate& k : probe->hint->placed) hint_digits.insert(k.cell);
    }
    for (int i = 0; i < ncells; ++i) {
        const wxRect& r = probe->rects[i];
        const int n = probe->board._cells[i].Count();
        if (n == 1 && large_reach) continue;
        if (small_reach && ((n > 1 && view[view_option::candidates]) || hint_digits.count(i))) continue;
        const bool red = conflicts.count(i) ||
                         std::count(probe->marked_cells.begin(), probe->marked_cells.end(), i) > 0;
        if (red && (w <= 4 || h <= 4)) continue;  // too small for the frame
        // The red frame's edge shades the first pixel inside; its second is
        // all frame.
        const wxPoint p = r.GetTopLeft() + (red ? wxPoint(2, 2) : wxPoint(1, 1));
        if (p.x + 1 >= client.x || p.y + 1 >= client.y) continue;  // drawn off the picture
        const std::uint8_t tint =
            (view[view_option::highlight] && SharesHouse(i, probe->selected_cell) ? tint_highlight : 0) |
            (hint_cells.count(i) ? tint_hint : 0);
        const palette& colours = PaletteFor(view);
        const wxColour want =
            red ? colours.conflict
                : i == probe->selected_cell ? colours.fills[n == 1 && probe->analyse ? solved_cursor_fill : cursor_fill]
                                            : Tinted(colours.fills[static_cast<std::size_t>(n)], tint, colours);
        const wxColour got(image.GetRed(p.x, p.y), image.GetGreen(p.x, p.y), image.GetBlue(p.x, p.y));
        if (got != want) {
            std::ostringstream out;
            out << "cell " << i << " with " << n << " candidates" << (i == probe->selected_cell ? " (cursor)" : "")
                << (red ? " (framed red)" : "") << " tint " << int(tint) << " in " << w << "x" << h
                << " is drawn " << got.GetAsString(wxC2S_HTML_SYNTAX) << ", not " << want.GetAsString(wxC2S_HTML_SYNTAX);
            return out.str();
        }
    }
    return "";
}

std::optional<std::pair<int, bool>> StormModel::Expected(action a, const before_action& before) const {
    auto wrap = [](int position) { return (position + ncells) % ncells; };
    // A value goes in unless analysis is on and the cell cannot take it.
    auto value = [&](int v) -> std::pair<int, bool> {
        if (before.analyse && !((before.mask >> v) & 1u)) return {before.cursor, false};
        return {wrap(before.cursor + (v == 0 ? -1 : 1)), true};
    };
    if (a == action::popup) return value(last_value);
    // With analysis off Ctrl+digit enters the digit.
    if (a == action::strike_key && !before.analyse) return value(last_value);
    if (a == action::press || a == action::right_press) {
        for (int i = 0; i < ncells; ++i)
            if (before.rects[i].Contains(last_point)) return std::pair{i, false};
        return std::pair{before.cursor, false};
    }
    if (a != action::key) return std::nullopt;
    // Keypad digits are digits; Backspace and keypad Delete are Delete.
    int key = last_key;
    if (key >= WXK_NUMPAD1 && key <= WXK_NUMPAD9) key = '1' + (key - WXK_NUMPAD1);
    if (key == WXK_BACK || key == WXK_NUMPAD_DELETE) key = WXK_DELETE;
    switch (key) {
        case WXK_TAB: case WXK_RIGHT: case WXK_RETURN: case WXK_SPACE: return std::pair{wrap(before.cursor + 1), false};
        case WXK_LEFT: return std::pair{wrap(before.cursor - 1), false};
        case WXK_UP: return std::pair{wrap(before.cursor - 9), false};
        case WXK_DOWN: return std::pair{wrap(before.cursor + 9), false};
        case WXK_DELETE:
            if (before.analyse) return std::pair{before.cursor, false};
            return value(0);
        default:
            break;
    }
    if (key >= '1' && key <= '9') {
        // With analysis on, a solved cell takes no digit at all.
        if (before.analyse && before.count == 1) return std::pair{before.cursor, false};
        return value(key - '0');
    }
    return std::pair{before.cursor, false};
}

std::string StormModel::BrokenCommand(action a, const before_action& before, const std::string& text) {
    const WindowProbe& w = *probe;
    const history_entry& entry = w.undo_stack()[w.undo_pos()];
    const bool kept = text == before.text && w.undo_stack().size() == before.size && w.undo_pos() == before.pos &&
                      w.struck == before.struck && w.givens == before.givens;
    const bool one_recorded = w.undo_pos() == before.pos + 1 && w.undo_stack().size() == std::size_t(before.pos) + 2;
    const std::string name = Name(a);
    switch (a) {
        case action::restart:
            if (!HasDigits(before.givens)) return kept ? "" : "Restart without givens changed something";
            if (!one_recorded) return "Restart did not record one entry";
            if (text != Reloaded(before.givens, w.analyse)) return "Restart shows " + text + ", not the givens " + before.givens;
            if (entry.struck != strike_marks{} || entry.givens != before.givens) return "Restart kept strikes or lost the givens";
            return "";
        case action::lock_givens:
            if (!HasDigits(before.text)) return kept ? "" : "Lock Givens without digits changed something";
            if (!one_recorded || text != before.text) return "Lock Givens did not record one entry of the same board";
            if (entry.givens != DigitsOf(before.text)) return "Lock Givens made the givens " + entry.givens;
            return "";
        case action::new_puzzle:
            if (!next_puzzle) return kept ? "" : "a New Puzzle that made nothing changed something";
            if (w.undo_stack().size() != 1) return "New Puzzle left " + std::to_string(w.undo_stack().size()) + " entries";
            if (text != Reloaded(*next_puzzle, w.analyse)) return "New Puzzle shows " + text + ", not " + *next_puzzle;
            if (entry.givens != DigitsOf(*next_puzzle) || entry.struck != strike_marks{})
                return "New Puzzle's entry has the givens " + entry.givens + " or strikes";
            return "";
        case action::hint: {
            const bool same_history = w.undo_stack().size() == before.size && w.undo_pos() == before.pos;
            if (before.hint_level == 1)
                return same_history && text == before.text && w.hint_level == 2 ? "" : "the second Hint press did not just add the sentence";
            if (before.hint_level == 0) {
                if (!same_history || w.struck != before.struck) return "the first Hint press changed the history";
                if (before.analyse && text != before.text) return "the first Hint press changed the board";
                return w.hint_level <= 1 ? "" : "the first Hint press showed level " + std::to_string(w.hint_level);
            }
            if (!one_recorded || entry.text != text) return "the third Hint press did not record one entry";
            if (w.hint) return "the applied hint stayed on show";
            for (std::size_t k = 0; k < ncells; ++k)
                if ((entry.struck[k] & before.struck[k]) != before.struck[k]) return "the applied hint put a strike back";
            // A hint is only given on a board that agrees with the one
            // solution, and a sound step keeps it so.
            const std::string puzzle = HasDigits(before.givens) ? before.givens : DigitsOf(before.text);
            const logic::solution_count solutions = logic::count_solutions(puzzle);
            if (solutions.count != 1) return "a hint was applied to a puzzle with " + std::to_string(solutions.count) + " solutions";
            for (int i = 0; i < ncells; ++i) {
                const cell& c = w.board._cells[i];
                const int right = solutions.solution[i];
                if (c.Count() == 1 ? c.Value() != right : !c._values.Contains(right))
                    return "the applied hint lost the solution's " + std::to_string(right) + " in cell " + std::to_string(i);
            }
            return "";
        }
        case action::back_to_right: {
            // The latest entry before the current one that holds every given
            // and whose digits all agree with the givens' one solution.
            std::optional<int> target;
            const logic::solution_count solutions =
                HasDigits(before.givens) ? logic::count_solutions(before.givens) : logic::solution_count{};
            for (int k = before.pos - 1; k >= 0 && !target && solutions.count == 1; --k) {
                const std::string& old = w.undo_stack()[k].text;
                bool right = true;
                for (int i = 0; i < ncells && right; ++i) {
                    const char given = before.givens[i];
                    right = !(given != '.' && old[i] != given) && !(old[i] >= '1' && old[i] <= '9' && old[i] - '0' != solutions.solution[i]);
                }
                if (right) target = k;
            }
            if (!target) return kept ? "" : "Back to Last Right Position without a right entry changed something";
            if (w.undo_pos() != *target || w.undo_stack().size() != before.size)
                return "Back to Last Right Position went to entry " + std::to_string(w.undo_pos()) + ", not " + std::to_string(*target);
            return "";
        }
        case action::strike_key:
        case action::strike_popup: {
            if (!before.analyse) return "";  // a plain digit, or nothing
            const int v = last_value;
            const int c = before.cursor;
            if (w.selected_cell != c) return name + " moved the cursor";
            const bool was_struck = before.struck[c] >> v & 1u;
            bool seen = false;
            for (int j = 0; j < ncells; ++j) seen |= j != c && SharesHouse(c, j) && before.text[j] == '0' + v;
            if (before.count < 2 || (was_struck ? seen : !(before.mask >> v & 1u)))
                return kept ? "" : name + " changed something it could not";
            if (!one_recorded || entry.text != text) return name + " did not record one entry";
            strike_marks want = before.struck;
            want[c] ^= static_cast<std::uint16_t>(1u << v);
            if (w.struck != want) return name + " changed other strikes";
            if (!was_struck && w.board._cells[c]._values.Contains(v)) return name + " left the candidate";
            if (was_struck && text != Reloaded(w.undo_stack()[before.pos].text, true, want))
                return name + " putting a candidate back shows " + text;
            return "";
        }
        default:
            return "";
    }
}

std::string StormModel::Broken(action a, const before_action& before) {
    const std::string& before_text = before.text;
    const std::size_t before_size = before.size;
    const int before_pos = before.pos;
    const bool could_undo = before.could_undo;
    const bool could_redo = before.could_redo;
    const WindowProbe& w = *probe;
    if (w.undo_stack().empty()) return "the history is empty";
    if (w.undo_pos() < 0 || w.undo_pos() >= static_cast<int>(w.undo_stack().size()))
        return "undo_pos " + std::to_string(w.undo_pos()) + " outside a history of " + std::to_string(w.undo_stack().size());
    if (w.selected_cell < 0 || w.selected_cell >= ncells) return "cursor at " + std::to_string(w.selected_cell);

    for (const std::vector<group>* groups : {&w.board._rows, &w.board._cols, &w.board._grids})
        for (const group& each : *groups)
            if (each._analyse != w.analyse) return "a group's analysis switch differs from the window's";
    if (const wxMenuBar* bar = window->GetMenuBar(); bar && bar->IsChecked(ID_ANALYSE) != w.analyse)
        return "the menu's Runtime Analysis check differs from the window's";

    const std::string text = w.board.Get("", "");
    if (text.size() != static_cast<std::size_t>(ncells)) return "the board text has " + std::to_string(text.size()) + " symbols";
    for (int i = 0; i < ncells; ++i) {
        const cell& c = w.board._cells[i];
        const int n = c.Count();
        if (n < 1 || n > 9) return "cell " + std::to_string(i) + " has " + std::to_string(n) + " candidates";
        int previous = 0;
        for (int v : c._values) {
            if (v <= previous || v > 9) return "cell " + std::to_string(i) + " has candidates out of order or range";
            previous = v;
        }
        if (n == 1 && !c._done) return "cell " + std::to_string(i) + " has one candidate but is not done";
        const char want = n == 1 ? char('0' + c._values[0]) : char('A' + n - 1);
        if (text[i] != want) return "cell " + std::to_string(i) + " reads '" + text[i] + "'";
    }

    const history_entry& entry = w.undo_stack()[w.undo_pos()];
    if (entry.cursor < 0 || entry.cursor >= ncells) return "the entry's cursor is " + std::to_string(entry.cursor);
    if (entry.text.size() != static_cast<std::size_t>(ncells)) return "the entry holds " + std::to_string(entry.text.size()) + " symbols";
    if (w.givens != entry.givens) return "the window's givens " + w.givens + " are not the entry's " + entry.givens;
    if (w.struck != entry.struck) return "the window's struck candidates are not the entry's";
    // The window shows either the entry as recorded or the entry reloaded
    // under the current switch with its strikes (after Undo, Redo, Runtime
    // Analysis, the first Hint with analysis off and Back to Last Right
    // Position).
    const std::string reloaded = Reloaded(entry.text, w.analyse, entry.struck);
    const bool restored = (a == action::undo && could_undo) || (a == action::redo && could_redo) ||
                          a == action::analyse || (a == action::hint && !before.analyse) ||
                          (a == action::back_to_right && w.undo_pos() != before_pos);
    if (restored ? text != reloaded : text != entry.text && text != reloaded)
        return "the board " + text + " is neither the entry " + entry.text + " nor its reload " + reloaded;
    if (a == action::undo && could_undo && w.undo_pos() != before_pos - 1) return "Undo did not step back";
    if (a == action::redo && could_redo && w.undo_pos() != before_pos + 1) return "Redo did not step forward";

    const bool changes_nothing = a == action::copy || a == action::resize || a == action::about ||
                                 a == action::press || a == action::right_press || a == action::save ||
                                 a == action::save_as || (a == action::undo && !could_undo) ||
                                 (a == action::redo && !could_redo) || a == action::check_puzzle ||
                                 a == action::view_option || (a == action::strike_popup && !before.analyse);
    const bool kept = text == before_text && w.undo_stack().size() == before_size && w.undo_pos() == before_pos &&
                      w.struck == before.struck && w.givens == before.givens;

    if (w.hint.has_value() != (w.hint_level != 0) || w.hint_level < 0 || w.hint_level > 2)
        return "the hint's level is " + std::to_string(w.hint_level) + (w.hint ? " with" : " without") + " a hint";
    if (w.hint && !w.analyse) return "a hint on show with analysis off";
    // A load may bring back the very board and history it replaces, and
    // still clears the hint.
    const bool loads = a == action::open || a == action::paste || a == action::sample || a == action::new_board ||
                       a == action::new_puzzle || a == action::solve || a == action::restart ||
                       a == action::back_to_right || a == action::undo || a == action::redo;
    if (a != action::hint) {
        if (!kept || w.analyse != before.analyse) {
            if (w.hint || !w.marked_cells.empty()) return "a change left the hint or Check Puzzle's marks on show";
        } else if (a == action::key && last_key == WXK_ESCAPE) {
            if (w.hint || !w.marked_cells.empty()) return "Escape left the hint or Check Puzzle's marks on show";
        } else if (w.hint_level != before.hint_level && !loads) {
            return "the hint went from level " + std::to_string(before.hint_level) + " to " +
                   std::to_string(w.hint_level) + " without a change";
        }
    }
    if (const wxMenuBar* bar = window->GetMenuBar())
        for (std::size_t k = 0; k < view_option_count; ++k)
            if (bar->IsChecked(ID_VIEW_OPTIONS[k]) != w.view.on[k])
                return "the menu's check of view option " + std::to_string(k) + " differs from the window's";
    if (a == action::view_option) {
        for (std::size_t k = 0; k < view_option_count; ++k)
            if ((w.view.on[k] != before.view[k]) != (k == static_cast<std::size_t>(last_value)))
                return "view option " + std::to_string(last_value) + " switched option " + std::to_string(k);
        if (wxConfigBase::Get(false)) return "a view option made a configuration";
    }
    if (const std::string fault = BrokenCommand(a, before, text); !fault.empty()) return fault;
    if (a == action::copy) {
        wxClipboardLocker lock;
        wxTextDataObject data;
        if (!lock || !wxTheClipboard->GetData(data)) return "Copy left no text on the clipboard";
        if (data.GetText() != ClipboardTextFor(entry.text)) return "Copy wrote " + Describe(data.GetText());
    }
    if (const auto expected = Expected(a, before)) {
        const auto [cursor, entered] = *expected;
        if (w.selected_cell != cursor)
            return "the cursor went from " + std::to_string(before.cursor) + " to " + std::to_string(w.selected_cell) +
                   ", not " + std::to_string(cursor);
        if (entered) {
            if (w.undo_pos() != before_pos + 1 || w.undo_stack().size() != before_size + 1 - (before_size - before_pos - 1))
                return "an entered value was not recorded as the last entry";
            if (entry.text != text || entry.cursor != cursor) return "the recorded entry is not the board shown";
        } else if (text != before_text || w.undo_stack().size() != before_size || w.undo_pos() != before_pos) {
            return "the board or the history changed without a value entered";
        }
    }
    if (changes_nothing && !kept) return "the board or the history changed";

    return BrokenPicture();
}
