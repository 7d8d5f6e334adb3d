// Writing the common forms of other programs' puzzle texts.
#include "foreign_formats.h"

#include <algorithm>

namespace {

constexpr std::size_t cells = 81;

bool is_digit(char ch) { return ch >= '1' && ch <= '9'; }

}  // namespace

// ---------------------------------------------------------------- writers

std::string LineTextFor(const loaded_puzzle& puzzle, line_digits which) {
    const std::string& source = which == line_digits::givens ? puzzle.givens : puzzle.placed;
    std::string line(cells, '.');
    for (std::size_t c = 0; c < cells && c < source.size(); ++c)
        if (is_digit(source[c])) line[c] = source[c];
    return line;
}

std::string PencilGridTextFor(const loaded_puzzle& puzzle, pencil_captions captions) {
    std::array<std::string, 81> text;
    std::array<std::size_t, 9> width{};
    for (std::size_t c = 0; c < cells; ++c) {
        const char digit = c < puzzle.placed.size() ? puzzle.placed[c] : '.';
        if (is_digit(digit)) {
            text[c] = digit;
        } else {
            const std::uint16_t mask = puzzle.candidates[c] != 0 ? puzzle.candidates[c] : CandidatesLeft(puzzle.placed, c);
            for (int d = 1; d <= 9; ++d)
                if (mask & (1u << d)) text[c] += static_cast<char>('0' + d);
            // A cell left with nothing still needs a mark to keep its place.
            if (text[c].empty()) text[c] = "0";
        }
        width[c % 9] = std::max(width[c % 9], text[c].size());
    }
    auto frame = [&](char edge, char middle) {
        std::string line(1, edge);
        for (std::size_t box = 0; box < 3; ++box) {
            std::size_t run = 1;
            for (std::size_t col = box * 3; col < box * 3 + 3; ++col) run += width[col] + 2;
            line += std::string(run, '-');
            line += box == 2 ? edge : middle;
        }
        return line + '\n';
    };
    std::string out;
    if (captions == pencil_captions::givens_and_digits) {
        out += std::string(pencil_givens_caption) + ' ' + LineTextFor(puzzle, line_digits::givens) + '\n';
        out += std::string(pencil_digits_caption) + ' ' + LineTextFor(puzzle, line_digits::placed) + '\n';
    }
    out += frame('.', '.');
    for (std::size_t row = 0; row < 9; ++row) {
        if (row == 3 || row == 6) out += frame(':', '+');
        out += '|';
        for (std::size_t col = 0; col < 9; ++col) {
            const std::string& cell = text[row * 9 + col];
            out += ' ' + cell + std::string(width[col] - cell.size() + 1, ' ');
            if (col % 3 == 2) out += " |";
        }
        out += '\n';
    }
    std::string bottom = frame('\'', '\'');
    return out + bottom;
}

std::string SdkTextFor(const loaded_puzzle& puzzle) {
    const std::string line = LineTextFor(puzzle, line_digits::givens);
    std::string out;
    for (std::size_t row = 0; row < 9; ++row) out += line.substr(row * 9, 9) + '\n';
    return out;
}
