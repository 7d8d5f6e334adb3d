// Graded hints, Check Puzzle and Back to Last Right Position: the board
// judged against the one solution of its givens, and the logic engine's next
// step shown a little more with each press.
#include "sudoku_ui.h"

#include "board_marks.h"
#include "logic.h"
#include "translations.h"

#include <wx/msgdlg.h>

#include <algorithm>

namespace {

// ---------------------------------------------------------------- the board as the logic engine sees it

bool is_digit(char ch) { return ch >= '1' && ch <= '9'; }

bool has_digits(const std::string& text) { return std::any_of(text.begin(), text.end(), is_digit); }

// 0 for an open cell.
int digit_at(const board& b, int position) {
    const cell& c = b._cells[static_cast<std::size_t>(position)];
    return c.Count() == 1 ? c.Value() : 0;
}

// The solved cells as givens text, "." for open cells.
std::string digits_of(const board& b) {
    std::string text(ncells, '.');
    for (int p = 0; p < ncells; ++p)
        if (const int d = digit_at(b, p)) text[static_cast<std::size_t>(p)] = static_cast<char>('0' + d);
    return text;
}

logic::candidate_grid grid_of(const board& b) {
    std::array<std::uint8_t, logic::cell_count> values{};
    std::array<logic::digit_mask, logic::cell_count> candidates{};
    for (int p = 0; p < ncells; ++p) {
        const auto k = static_cast<std::size_t>(p);
        values[k] = static_cast<std::uint8_t>(digit_at(b, p));
        // The engine keeps bit v for digit v, the logic grid bit v - 1.
        candidates[k] = static_cast<logic::digit_mask>((b._cells[k]._values.Mask() >> 1) & logic::all_digits);
    }
    return logic::candidate_grid::from_cells(values, candidates);
}

// The solutions of a givens text. Menu refreshes ask for the same givens over
// and over, so the last answer is kept.
const logic::solution_count& solutions_of(const std::string& givens) {
    static std::string key;
    static logic::solution_count answer;
    static bool filled = false;
    if (!filled || key != givens) {
        answer = logic::count_solutions(givens);
        key = givens;
        filled = true;
    }
    return answer;
}

// The text a puzzle is judged on: its givens, or without givens the digits
// on the board.
std::string puzzle_text(const std::string& givens, const board& b) {
    return has_digits(givens) ? givens : digits_of(b);
}

wxString solutions_sentence(int count) {
    switch (count) {
        case 0:
            return _("This puzzle has no solution.");
        case 1:
            return _("This puzzle has exactly one solution.");
        default:
            return _("This puzzle has more than one solution.");
    }
}

// ---------------------------------------------------------------- what stands in a hint's way

// "The board has a conflict: r1c1 and r1c5 both hold 3." for the first house
// with two equal digits, or nothing.
std::optional<wxString> conflict_of(const board& b) {
    const std::vector<clash> clashes = Clashes(b);
    if (clashes.empty()) return std::nullopt;
    const clash& first = clashes.front();
    return wxString::Format(_("The board has a conflict: %s and %s both hold %d."), logic::cell_name(first.first),
                            logic::cell_name(first.second), first.digit);
}

// The first cell whose digit differs from the solution, or, failing that, the
// first open cell that no longer has its solution digit among its candidates
// (struck by hand): either way the logic would start from something false.
std::optional<int> first_wrong_cell(const board& b, const std::array<std::uint8_t, logic::cell_count>& solution) {
    for (int p = 0; p < ncells; ++p) {
        const int d = digit_at(b, p);
        if (d != 0 && d != solution[static_cast<std::size_t>(p)]) return p;
    }
    for (int p = 0; p < ncells; ++p) {
        const cell& c = b._cells[static_cast<std::size_t>(p)];
        if (c.Count() > 1 && !c._values.Contains(solution[static_cast<std::size_t>(p)])) return p;
    }
    return std::nullopt;
}

// The second line of Check Puzzle, about the digits besides the givens.
wxString digits_verdict(std::size_t wrong) {
    if (wrong == 0) return _("All other digits agree with the solution.");
    const int n = static_cast<int>(wrong);
    return wxString::Format(wxPLURAL("%d digit disagrees with the solution; it is marked.",
                                     "%d digits disagree with the solution; they are marked.", n),
                            n);
}

// ---------------------------------------------------------------- hint texts

// "Hint: Hidden Single — look at box 5." The houses tell where to look; a
// step without houses (a naked single, a wing) points at its cells.
// logic::house_name and logic::and_list in the user's language.
wxString house_name(int house) {
    const int n = house % 9 + 1;
    if (house < logic::column_house(0)) return wxString::Format(_("row %d"), n);
    if (house < logic::box_house(0)) return wxString::Format(_("column %d"), n);
    return wxString::Format(_("box %d"), n);
}

wxString and_list(const std::vector<wxString>& parts) {
    if (parts.empty()) return wxString();
    wxString out = parts.front();
    for (std::size_t k = 1; k < parts.size(); ++k)
        // TRANSLATORS: joins the places of a hint: "row 1, row 2 and box 3".
        out = wxString::Format(k + 1 == parts.size() ? _("%s and %s") : _("%s, %s"), out, parts[k]);
    return out;
}

wxString first_hint(const logic::step& s) {
    std::vector<wxString> places;
    for (const int h : s.houses) places.push_back(house_name(h));
    if (places.empty())
        for (const int c : s.cells) places.push_back(logic::cell_name(c));
    const wxString& technique = wxGetTranslation(logic::info(s.kind).name);
    if (places.empty()) return wxString::Format(_("Hint: %s."), technique);
    return wxString::Format(TranslateUtf8("Hint: %s \xE2\x80\x94 look at %s."), technique, and_list(places));
}

// What the first press of Hint finds: a step to show, or a sentence saying
// why there is none, with the wrong cell to mark if that is the reason.
struct hint_answer {
    std::optional<logic::step> step;
    wxString text;
    std::optional<int> wrong_cell;
};

hint_answer find_hint(const board& b, const std::string& givens) {
    if (auto conflict = conflict_of(b)) return {std::nullopt, *conflict, std::nullopt};
    const logic::solution_count& solutions = solutions_of(puzzle_text(givens, b));
    if (solutions.count != 1) return {std::nullopt, solutions_sentence(solutions.count), std::nullopt};
    if (const auto wrong = first_wrong_cell(b, solutions.solution))
        return {std::nullopt, wxString::Format(_("%s does not agree with the solution."), logic::cell_name(*wrong)),
                wrong};
    const logic::candidate_grid grid = grid_of(b);
    if (grid.solved()) return {std::nullopt, _("The puzzle is solved."), std::nullopt};
    logic::ladder_options options;
    options.unique_solution = true;
    auto step = logic::next_step(grid, options);
    if (!step) return {std::nullopt, _("No logical step found."), std::nullopt};
    wxString text = first_hint(*step);
    return {std::move(step), std::move(text), std::nullopt};
}

// Removals join the strikes (bit v for digit v), which every load with
// analysis on strikes again: the board text alone would lose them.
void apply_to_board(board& b, std::array<std::uint16_t, ncells>& struck, const logic::step& s) {
    for (const logic::candidate& p : s.placed)
        // With analysis on, an earlier placement may already have solved it.
        if (b._cells[p.cell].Count() > 1) b.SetCell(p.cell, p.digit);
    for (const logic::candidate& r : s.removed) {
        cell& c = b._cells[r.cell];
        if (c.Count() < 2 || !c._values.Contains(r.digit)) continue;
        struck[r.cell] = static_cast<std::uint16_t>(struck[r.cell] | 1u << r.digit);
        c.RemoveValue(r.digit);
    }
}

// The latest history entry behind the current one whose digits all agree
// with the one solution of givens. An entry without all the givens on its
// board belongs to another puzzle (or to the typing of this one), however
// right its few digits are.
std::optional<std::size_t> last_right_entry(const std::string& givens, const move_history& history) {
    if (!has_digits(givens)) return std::nullopt;
    const logic::solution_count& solutions = solutions_of(givens);
    if (solutions.count != 1) return std::nullopt;
    const auto right = [&solutions, &givens](const history_entry& entry) {
        if (entry.text.size() < logic::cell_count) return false;
        for (std::size_t k = 0; k < logic::cell_count; ++k) {
            const char ch = entry.text[k];
            if (k < givens.size() && is_digit(givens[k]) && ch != givens[k]) return false;
            if (is_digit(ch) && ch - '0' != solutions.solution[k]) return false;
        }
        return true;
    };
    const std::vector<history_entry>& entries = history.Entries();
    for (std::size_t k = history.Position(); k-- > 0;)
        if (right(entries[k])) return k;
    return std::nullopt;
}

}  // namespace

// ---------------------------------------------------------------- Hint

void MainWindow::OnHint(wxCommandEvent&) {
    if (!analyse) ToggleAnalysis();
    if (hint && hint_level == 1) {
        hint_level = 2;
        ShowAndAnnounce(wxString::FromUTF8(logic::explain(*hint)));
        DrawNow();
        return;
    }
    if (hint) {
        apply_to_board(board, struck, *hint);
        SetStatusText("");
        AfterChange(history_step::record, board_check::report);
        return;
    }
    hint_answer answer = find_hint(board, givens);
    hint = std::move(answer.step);
    hint_level = hint ? 1 : 0;
    marked_cells.clear();
    if (answer.wrong_cell) marked_cells.push_back(*answer.wrong_cell);
    ShowAndAnnounce(answer.text);
    DrawNow();
}

// ---------------------------------------------------------------- Check Puzzle

void MainWindow::OnCheckPuzzle(wxCommandEvent&) {
    const bool with_givens = has_digits(givens);
    const logic::solution_count& solutions = solutions_of(puzzle_text(givens, board));
    wxString message = solutions_sentence(solutions.count);
    marked_cells.clear();
    if (with_givens && solutions.count == 1) {
        int others = 0;
        for (int p = 0; p < ncells; ++p) {
            const int d = digit_at(board, p);
            const auto k = static_cast<std::size_t>(p);
            if (d == 0 || (k < givens.size() && givens[k] == '0' + d)) continue;
            ++others;
            if (d != solutions.solution[k]) marked_cells.push_back(p);
        }
        if (others > 0) message += "\n" + digits_verdict(marked_cells.size());
    }
    DrawNow();
    Announce(message);
    wxMessageDialog box(this, message, _("Check Puzzle"), wxOK);
    box.ShowModal();
}

// ---------------------------------------------------------------- Back to Last Right Position

void MainWindow::OnBackToRight(wxCommandEvent&) {
    const auto target = last_right_entry(givens, undo_stack);
    if (!target) return;
    while (undo_stack.Position() > *target) undo_stack.Undo();
    RestoreEntry(undo_stack.Current());
}

bool MainWindow::CanGoBackToRight() const { return last_right_entry(givens, undo_stack).has_value(); }
