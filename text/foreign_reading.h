// What the readers of other programs' puzzle texts share: the forms' names,
// the text split into numbered lines, refusals, and the grids drawn in bars
// (Simple Sudoku .ss files and pencil-mark grids). Only foreign_*.cpp
// include it; foreign_formats.h is the contract.
#ifndef SUDOKU_TEXT_FOREIGN_READING_H
#define SUDOKU_TEXT_FOREIGN_READING_H

#include "foreign_formats.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace foreign_reading {

constexpr std::size_t cells = 81;
constexpr std::uint16_t all_digits = 0x3fe;

constexpr const char* sdk_name = "SadMan .sdk";
constexpr const char* sdm_name = ".sdm list";
constexpr const char* ss_name = "Simple Sudoku .ss";
constexpr const char* pencil_name = pencil_grid_format;
constexpr const char* line729_name = "729-character candidate line";
constexpr const char* library_name = "library line";

inline bool is_digit(char ch) { return ch >= '1' && ch <= '9'; }
inline bool is_symbol(char ch) { return is_digit(ch) || ch == '.' || ch == '0'; }
inline bool is_space(char ch) { return ch == ' ' || ch == '\t'; }

std::string cell_name(std::size_t cell);

struct text_line {
    std::string_view text;
    std::size_t number;  // 1-based
};

std::string_view without_bom(std::string_view bytes);
// The lines without their line ends (LF or CRLF), numbered from 1.
std::vector<text_line> lines_of(std::string_view bytes);
std::string_view trimmed(std::string_view text);
bool is_blank(std::string_view line);
// A frame line of a grid: only rule characters, and at least one dash.
bool is_frame(std::string_view line);
// The "Givens:" or "Digits:" line PencilGridTextFor writes above a grid.
bool is_position_caption(std::string_view line);

struct failure {
    std::string format;
    std::string what;
    std::size_t line = 0;
    std::size_t column = 0;
};

foreign_read refused(const failure& f);
foreign_read loaded(std::vector<listed_puzzle> puzzles);
// A puzzle of this format with every cell blank.
loaded_puzzle empty_puzzle(const char* format);
// A symbol as a refusal names it: quoted, or as a byte value.
std::string bad_symbol(char ch);
// The digit of a mask with exactly one bit set, else 0.
int single_digit(std::uint16_t mask);

// ---------------------------------------------------------------- grids in bars

enum class grid_kind { symbols, candidates };

struct grid {
    grid_kind kind = grid_kind::symbols;
    std::vector<text_line> rows;
};

// The rows between bars grouped nine by nine, each group's kind by its rows.
std::optional<failure> grids_of(const std::vector<text_line>& lines, const char* format, std::vector<grid>& grids);
// The grids of a .ss file (as_ss) or one pencil-mark grid, into p.
std::optional<failure> read_bar_grids(const std::vector<text_line>& lines, bool as_ss, loaded_puzzle& p);

}  // namespace foreign_reading

#endif
