// Other programs' puzzle texts: reading them from bytes the caller already
// holds, and writing the common ones. No GUI dependency.
//
// Detection order. The caller tries its own reading first (its own file
// and clipboard forms, text_formats.h); ReadForeign never claims either of
// them: a text of nine lines of nine space-separated symbols, or of nine
// runs of nine symbols joined by "+", is "no known format" here, so that the
// order of the two readings cannot change the result for the program's own
// texts. Among the foreign formats the first non-blank line decides:
//   ":" opens a library line; 729 cell symbols make a candidate line;
//   81 cell symbols make a .sdm list; "#" headers, "[Puzzle]" or a row of
//   nine symbols without bars make a SadMan .sdk file; rows between "|" bars
//   make a Simple Sudoku .ss file (digit grids) or a pencil-mark grid
//   (candidate lists). Nine bare rows of nine symbols are .sdk unless the
//   extension says .ss.
//
// Sizes: the caller enforces them. A .sdm list may be up to 16 MiB (about
// 200 000 puzzles); the readers are linear in the text.
#ifndef SUDOKU_TEXT_FOREIGN_FORMATS_H
#define SUDOKU_TEXT_FOREIGN_FORMATS_H

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct loaded_puzzle {
    // 81 characters, "." or a digit "1".."9".
    std::string givens;
    // 81 characters: the givens plus the digits the player placed.
    std::string placed;
    // Per open cell, bit v set for candidate digit v; 0 where the format
    // gives none (the caller then computes them). Always 0 in placed cells.
    std::array<std::uint16_t, 81> candidates{};
    // The format it was read from, e.g. "SadMan .sdk".
    std::string format;
};

// loaded_puzzle::format of a pencil-mark grid.
constexpr const char* pencil_grid_format = "pencil-mark grid";

// One puzzle of a list, with the 1-based line it stands on.
struct listed_puzzle {
    loaded_puzzle puzzle;
    std::size_t line = 0;
};

struct foreign_read {
    enum class outcome {
        loaded,   // puzzles holds one puzzle, or a list's entries in order
        refused,  // it looked like a known format but is broken: see error
        unknown,  // no known format: the caller keeps its own reading's answer
    };
    outcome result = outcome::unknown;
    std::vector<listed_puzzle> puzzles;
    // For a refusal: "Looks like <format>, but <what was wrong> (line L,
    // column C)." with the position where there is one.
    std::string error;
};

// Detects the format of a text and reads it. extension is the file name's
// extension with or without its dot ("ss", ".SDK"), or empty for a paste;
// it only settles what the content leaves open. A leading UTF-8 byte-order
// mark and carriage returns before line feeds are ignored.
foreign_read ReadForeign(std::string_view bytes, std::string_view extension = {});

// The single readers, for a caller that already knows the format; each
// refuses what is not its own layout instead of answering "unknown".
//
// SadMan .sdk: "#" header lines, an optional "[Puzzle]" section, then nine
// rows of nine symbols ("." or "0" blank). The givens only.
foreign_read ReadSdk(std::string_view bytes);
// .sdm: one puzzle of 81 symbols per line, blank lines skipped.
foreign_read ReadSdm(std::string_view bytes);
// Simple Sudoku .ss: up to three grids in bars, in this order: the givens,
// the current position, the pencil marks. With no current grid, single
// digits of the pencil grid outside the givens are placed digits.
foreign_read ReadSs(std::string_view bytes);
// A pencil-mark grid: nine rows of nine candidate lists between bars. The
// grid cannot tell givens from the player's digits, so a single digit is
// read as a given (placed equals givens): the puzzle then has clues to be
// solved from, and every other cell keeps exactly the candidates listed.
// With the captions PencilGridTextFor can write, they decide the givens and
// the digits, and a lone digit elsewhere is a cell's one candidate.
foreign_read ReadPencilGrid(std::string_view bytes);
// 729 characters, nine per cell: at position p of a cell (0-based) the digit
// p+1 where it is a candidate, "0" or "." where it is not (both are in use;
// one line may mix them). Any other digit in a position is refused rather
// than guessed. A cell with one candidate is a given, as in the pencil grid.
foreign_read ReadCandidateLine(std::string_view bytes);
// Library lines ":technique:candidate:puzzle:deleted:eliminations:extra:",
// one per line: the puzzle field's digits are givens, "+" before a digit
// marks a placed one; the deleted field lists "drc" codes (digit, row,
// column, 1-based) removed from the candidates the placed digits leave.
// The step's own fields are not read.
foreign_read ReadLibrary(std::string_view bytes);

// ---------------------------------------------------------------- writers

// Digits of placed cells (placed) or of the givens only (givens), "." for
// every other cell, 81 characters without a line end.
enum class line_digits { givens, placed };
std::string LineTextFor(const loaded_puzzle& puzzle, line_digits which = line_digits::givens);
// The pencil-mark grid in the "|" layout forums use: placed digits alone,
// candidate lists elsewhere (computed from the placed digits where the
// puzzle has none). One with none left (a broken position) is written "0",
// which no reader takes.
//
// A bare grid cannot tell givens from placed digits, or a lone candidate
// from a placed digit: read back, every lone digit is a given. With captions,
// two lines above the grid, "Givens: <81 symbols>" and "Digits: <81
// symbols>", keep both apart; readers that take captions as comments, as
// forum readers do, still read the grid.
enum class pencil_captions { none, givens_and_digits };
constexpr const char* pencil_givens_caption = "Givens:";
constexpr const char* pencil_digits_caption = "Digits:";
std::string PencilGridTextFor(const loaded_puzzle& puzzle, pencil_captions captions = pencil_captions::none);
// SadMan .sdk: nine rows of nine symbols, "." blank, the givens only.
std::string SdkTextFor(const loaded_puzzle& puzzle);

// The candidates the placed digits leave an open cell (0 for a placed one).
std::uint16_t CandidatesLeft(std::string_view placed, std::size_t cell);

#endif
