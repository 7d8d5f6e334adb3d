// The parts every reader of other programs' texts shares.
#include "foreign_reading.h"
#include "i18n.h"

#include <algorithm>

namespace foreign_reading {

using i18n::tr;

namespace {

std::string described(const std::string& format) {
    if (format == sdk_name) return tr("a SadMan .sdk file");
    if (format == sdm_name) return tr("a .sdm puzzle list");
    if (format == ss_name) return tr("a Simple Sudoku .ss file");
    if (format == pencil_name) return tr("a pencil-mark grid");
    if (format == line729_name) return tr("a 729-character candidate line");
    return tr("a library line");
}

}  // namespace

std::string cell_name(std::size_t cell) {
    return "r" + std::to_string(cell / 9 + 1) + "c" + std::to_string(cell % 9 + 1);
}

std::string_view without_bom(std::string_view bytes) {
    const std::string_view bom = "\xef\xbb\xbf";
    if (bytes.substr(0, bom.size()) == bom) bytes.remove_prefix(bom.size());
    return bytes;
}

std::vector<text_line> lines_of(std::string_view bytes) {
    bytes = without_bom(bytes);
    std::vector<text_line> lines;
    std::size_t number = 1;
    while (!bytes.empty()) {
        const std::size_t end = bytes.find('\n');
        std::string_view line = bytes.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back({line, number++});
        if (end == std::string_view::npos) break;
        bytes.remove_prefix(end + 1);
    }
    return lines;
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && is_space(text.front())) text.remove_prefix(1);
    while (!text.empty() && is_space(text.back())) text.remove_suffix(1);
    return text;
}

bool is_blank(std::string_view line) { return trimmed(line).empty(); }

bool is_frame(std::string_view line) {
    if (line.find_first_of("-=") == std::string_view::npos) return false;
    return std::all_of(line.begin(), line.end(),
                       [](char ch) { return std::string_view("-=+*.:|' \t").find(ch) != std::string_view::npos; });
}

// ---------------------------------------------------------------- results

foreign_read refused(const failure& f) {
    foreign_read read;
    read.result = foreign_read::outcome::refused;
    if (f.line != 0 && f.column != 0)
        read.error = i18n::format(tr("Looks like %1$s, but %2$s (line %3$d, column %4$d)."), described(f.format),
                                  f.what, f.line, f.column);
    else if (f.line != 0)
        read.error = i18n::format(tr("Looks like %1$s, but %2$s (line %3$d)."), described(f.format), f.what, f.line);
    else
        read.error = i18n::format(tr("Looks like %1$s, but %2$s."), described(f.format), f.what);
    return read;
}

foreign_read loaded(std::vector<listed_puzzle> puzzles) {
    foreign_read read;
    read.result = foreign_read::outcome::loaded;
    read.puzzles = std::move(puzzles);
    return read;
}

loaded_puzzle empty_puzzle(const char* format) {
    loaded_puzzle p;
    p.givens.assign(cells, '.');
    p.placed.assign(cells, '.');
    p.format = format;
    return p;
}

std::string bad_symbol(char ch) {
    if (static_cast<unsigned char>(ch) < 0x20 || static_cast<unsigned char>(ch) >= 0x7f)
        return i18n::format(tr("a byte %d"), static_cast<int>(static_cast<unsigned char>(ch)));
    return std::string("'") + ch + "'";
}

int single_digit(std::uint16_t mask) {
    if (mask == 0 || (mask & (mask - 1)) != 0) return 0;
    int digit = 0;
    while (mask >>= 1) ++digit;
    return digit;
}

}  // namespace foreign_reading
