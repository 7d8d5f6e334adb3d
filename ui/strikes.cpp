// Candidates struck by hand. The board text keeps only what the engine
// deduces, so strikes live beside it in each history entry and are struck
// again whenever the board is loaded with analysis on. Other programs'
// candidate lists come and go as strikes too.
#include "sudoku_ui.h"

#include "board_marks.h"

namespace {

std::uint16_t digit_bit(int value) { return static_cast<std::uint16_t>(1u << value); }

}  // namespace

void MainWindow::ApplyStrikes() {
    for (cell& c : board._cells) {
        const std::uint16_t marks = struck[static_cast<std::size_t>(c._index)];
        for (int value = 1; value <= nelements && marks; ++value) {
            // A strike may have solved this cell, or a cascade another cell.
            if (!(marks & digit_bit(value)) || c.Count() < 2 || !c._values.Contains(value)) continue;
            c.RemoveValue(value);
        }
    }
}

void MainWindow::ToggleStrike(int value) {
    if (!analyse) return;
    cell& current = board._cells[selected_cell];
    if (current.Count() < 2) return;
    std::uint16_t& marks = struck[static_cast<std::size_t>(selected_cell)];
    if (marks & digit_bit(value)) {
        // A solved cell of its houses rules the digit out again at once.
        if (SolvedDigitsSeenBy(board, selected_cell) & digit_bit(value)) return;
        marks = static_cast<std::uint16_t>(marks & ~digit_bit(value));
        // Reloading recomputes the candidates from the digits and the strikes
        // that are left.
        LoadBoard(undo_stack.Current().text);
    } else {
        if (!current._values.Contains(value)) return;
        marks = static_cast<std::uint16_t>(marks | digit_bit(value));
        current.RemoveValue(value);
    }
    AfterChange(history_step::record, board_check::report);
}

void MainWindow::LoadPuzzle(const loaded_puzzle& puzzle) {
    struck = {};
    bool any = false;
    for (std::size_t k = 0; k < ncells; ++k) {
        if (puzzle.candidates[k] == 0) continue;
        struck[k] = static_cast<std::uint16_t>(CandidatesLeft(puzzle.placed, k) & ~puzzle.candidates[k]);
        any = any || struck[k] != 0;
    }
    if (any && !analyse) SetAnalysis(true);
    LoadBoard(puzzle.placed);
    givens = puzzle.givens;
}

loaded_puzzle MainWindow::CurrentPuzzle() const {
    loaded_puzzle puzzle;
    puzzle.placed.assign(ncells, '.');
    for (const cell& c : board._cells)
        if (c.Count() == 1) puzzle.placed[static_cast<std::size_t>(c._index)] = static_cast<char>('0' + c.Value());
    puzzle.givens = puzzle.placed;
    // A given the player has since cleared or changed is no longer shown.
    if (HasDigit(givens))
        for (std::size_t k = 0; k < ncells; ++k)
            if (givens[k] != puzzle.placed[k]) puzzle.givens[k] = '.';
    if (!analyse) return puzzle;
    for (const cell& c : board._cells)
        if (c.Count() > 1) puzzle.candidates[static_cast<std::size_t>(c._index)] = c._values.Mask();
    return puzzle;
}
