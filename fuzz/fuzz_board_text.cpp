// Board text into board::SetBoard with analysis on and off, then Solve to the
// end and Check. Every invariant here holds for any text, including boards
// with conflicts and boards the hidden-single pass cannot finish.
#include "fuzz_check.h"
#include "sudoku.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace {

bool is_digit(char ch) { return ch >= '1' && ch <= '9'; }

int open_cells(const board& b) {
    int n = 0;
    for (const cell& c : b._cells) n += c.Count() > 1;
    return n;
}

void check_cells(const board& b) {
    for (const cell& c : b._cells) {
        FUZZ_CHECK(c.Count() >= 1 && c.Count() <= nelements);
        int previous = 0;
        for (const std::uint8_t v : c._values) {
            FUZZ_CHECK(v > previous && v <= nelements);
            FUZZ_CHECK(c._values.Contains(v));
            previous = v;
        }
        FUZZ_CHECK((c.Count() == 1) == c._done);
    }
    const std::string text = b.Get("", "");
    FUZZ_CHECK(text.size() == static_cast<std::size_t>(ncells));
    for (int i = 0; i < ncells; ++i) {
        const char ch = text[static_cast<std::size_t>(i)];
        FUZZ_CHECK(is_digit(ch) || (ch >= 'B' && ch <= 'I'));
        FUZZ_CHECK(ch == b.GetCell(i));
    }
}

template <typename F>
void for_each_group(const board& b, F f) {
    for (const auto* groups : {&b._rows, &b._cols, &b._grids})
        for (const group& g : *groups) f(g);
}

// Elimination strikes a solved cell's value from every open cell it shares a
// group with, and nothing gives a struck candidate back.
void check_elimination(const board& b) {
    for_each_group(b, [](const group& g) {
        unsigned solved = 0;
        for (const cell* c : g._cells)
            if (c->Count() == 1) solved |= c->_values.Mask();
        for (const cell* c : g._cells)
            if (c->Count() > 1) FUZZ_CHECK((c->_values.Mask() & solved) == 0);
    });
}

bool has_duplicate(const board& b) {
    bool found = false;
    for_each_group(b, [&found](const group& g) {
        unsigned seen = 0;
        for (const cell* c : g._cells) {
            if (c->Count() != 1) continue;
            if (seen & c->_values.Mask()) found = true;
            seen |= c->_values.Mask();
        }
    });
    return found;
}

// Check passes, or throws conflict_error with the user's message; with
// analysis on it throws exactly when two solved cells of a group agree.
void check_check(const board& b, bool analyse) {
    bool thrown = false;
    try {
        b.Check();
    } catch (const conflict_error& e) {
        thrown = true;
        FUZZ_CHECK(std::string(e.what()).rfind("Bad Board : cell[", 0) == 0);
    }
    FUZZ_CHECK(thrown == (analyse && has_duplicate(b)));
}

// The givens of text: the digits among its first 81 characters.
void check_givens(const board& b, const std::string& text) {
    for (std::size_t i = 0; i < text.size() && i < static_cast<std::size_t>(ncells); ++i)
        if (is_digit(text[i])) FUZZ_CHECK(b._cells[i].Value() == text[i] - '0');
}

// Written board text read back with analysis off keeps exactly the solved
// cells, as givens.
void check_round_trip(const board& b) {
    static board again;
    again.Reset();
    again.SetBoard(b.Get("", ""));
    for (std::size_t i = 0; i < b._cells.size(); ++i) {
        const cell& c = b._cells[i];
        const cell& d = again._cells[i];
        if (c.Count() == 1)
            FUZZ_CHECK(d._done && d.Value() == c.Value());
        else
            FUZZ_CHECK(!d._done && d.Count() == nelements);
    }
}

// The window reuses one board, resetting it before each load; doing the same
// here also spares the hundreds of allocations a new board costs.
board& reset_board(bool analyse) {
    static board off;
    static board on;
    board& b = analyse ? on : off;
    b.Analyse(analyse);
    b.Reset();
    return b;
}

void analysis_off(const std::string& text) {
    board& b = reset_board(false);
    b.SetBoard(text);
    check_cells(b);
    for (std::size_t i = 0; i < b._cells.size(); ++i) {
        const bool given = i < text.size() && is_digit(text[i]);
        FUZZ_CHECK(b._cells[i].Count() == (given ? 1 : nelements));
    }
    check_givens(b, text);
    check_check(b, false);
    const std::string before = b.Get("", "");
    bool refused = false;
    try {
        b.Solve();
    } catch (const std::logic_error&) {
        refused = true;
    }
    FUZZ_CHECK(refused);
    FUZZ_CHECK(b.Get("", "") == before);
    check_round_trip(b);
}

void analysis_on(const std::string& text) {
    board& b = reset_board(true);
    b.SetBoard(text);
    check_cells(b);
    check_elimination(b);
    check_givens(b, text);
    check_check(b, true);

    int open = open_cells(b);
    int passes = 0;
    for (;;) {
        const bool found = b.Solve();
        const int now = open_cells(b);
        check_cells(b);
        if (!found) {
            FUZZ_CHECK(now == open);
            break;
        }
        // A productive pass solves at least one open cell.
        FUZZ_CHECK(now < open);
        open = now;
        FUZZ_CHECK(++passes <= ncells);
    }
    FUZZ_CHECK(!b.Solve());
    check_elimination(b);
    check_givens(b, text);
    check_check(b, true);
    check_round_trip(b);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    analysis_off(text);
    analysis_on(text);
    return 0;
}
