// Reading other programs' puzzle texts: which form a text is, and the
// readers of the forms that are not grids in bars (foreign_grids.cpp).
#include "foreign_formats.h"
#include "foreign_reading.h"
#include "i18n.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace {

using namespace foreign_reading;
using i18n::tr;
using i18n::trn;
// ---------------------------------------------------------------- own forms

// Save's file: nine lines of nine symbols joined by single spaces.
bool is_own_file(const std::vector<text_line>& lines) {
    std::size_t rows = 0;
    for (const auto& l : lines) {
        if (l.text.empty()) continue;
        if (rows == 9 || l.text.size() != 17) return false;
        for (std::size_t i = 0; i < 17; ++i)
            if ((i % 2 == 1) != (l.text[i] == ' ')) return false;
        ++rows;
    }
    return rows == 9;
}

// Copy's text: nine runs of nine symbols joined by "+".
bool is_own_clipboard(std::string_view text) {
    text = trimmed(text);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
    if (text.size() != 89) return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        if ((i % 10 == 9) != (text[i] == '+')) return false;
    return true;
}

// ---------------------------------------------------------------- sdk

std::optional<failure> read_sdk_rows(const std::vector<text_line>& lines, loaded_puzzle& p) {
    std::size_t row = 0;
    bool in_other_section = false;
    std::size_t last_line = 0;
    for (const auto& l : lines) {
        const std::string_view text = trimmed(l.text);
        if (text.empty()) continue;
        if (text.front() == '[') {
            in_other_section = text != "[Puzzle]";
            continue;
        }
        if (in_other_section || (row == 0 && text.front() == '#')) continue;
        if (row == 9) return failure{sdk_name, tr("it has more than 9 rows"), l.number};
        std::size_t count = 0;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (!is_symbol(text[i]))
                return failure{sdk_name, i18n::format(tr("%s is not a digit or a blank"), bad_symbol(text[i])),
                               l.number, static_cast<std::size_t>(text.data() - l.text.data()) + i + 1};
            if (count < 9) p.givens[row * 9 + count] = text[i] == '0' ? '.' : text[i];
            ++count;
        }
        if (count != 9)
            return failure{
                sdk_name,
                i18n::format(trn("row %1$d has %2$d cells", "row %1$d has %2$d cells", count), row + 1, count),
                l.number};
        ++row;
        last_line = l.number;
    }
    if (row != 9)
        return failure{sdk_name, i18n::format(trn("it has %d rows, not 9", "it has %d rows, not 9", row), row),
                       last_line};
    p.placed = p.givens;
    return std::nullopt;
}

// ---------------------------------------------------------------- one-line forms

std::optional<failure> read_729(std::string_view text, std::size_t line, loaded_puzzle& p) {
    if (text.size() != 729)
        return failure{line729_name,
                       i18n::format(trn("it has %d characters, not 729", "it has %d characters, not 729", text.size()),
                                    text.size()),
                       line};
    for (std::size_t c = 0; c < cells; ++c) {
        std::uint16_t mask = 0;
        for (std::size_t d = 0; d < 9; ++d) {
            const char ch = text[c * 9 + d];
            if (ch == '0' || ch == '.') continue;
            if (ch != static_cast<char>('1' + d))
                return failure{line729_name,
                               i18n::format(tr("%1$s stands where only %2$d, 0 or . may"), bad_symbol(ch), d + 1), line,
                               c * 9 + d + 1};
            mask |= static_cast<std::uint16_t>(1u << (d + 1));
        }
        if (mask == 0)
            return failure{line729_name, i18n::format(tr("%s has no candidate"), cell_name(c)), line, c * 9 + 1};
        if (const int digit = single_digit(mask))
            p.givens[c] = p.placed[c] = static_cast<char>('0' + digit);
        else
            p.candidates[c] = mask;
    }
    return std::nullopt;
}

std::optional<failure> read_81(std::string_view text, std::size_t line, loaded_puzzle& p) {
    for (std::size_t i = 0; i < text.size() && i < cells; ++i) {
        if (!is_symbol(text[i]))
            return failure{sdm_name, i18n::format(tr("%s is not a digit or a blank"), bad_symbol(text[i])), line,
                           i + 1};
        p.givens[i] = text[i] == '0' ? '.' : text[i];
    }
    if (text.size() != cells)
        return failure{
            sdm_name,
            i18n::format(trn("the puzzle has %d cells, not 81", "the puzzle has %d cells, not 81", text.size()),
                         text.size()),
            line};
    p.placed = p.givens;
    return std::nullopt;
}

std::optional<failure> read_library_line(std::string_view text, std::size_t line, loaded_puzzle& p) {
    std::vector<std::string_view> fields;
    std::vector<std::size_t> starts;
    std::size_t at = 1;
    if (text.empty() || text[0] != ':') return failure{library_name, tr("it does not start with ':'"), line, 1};
    while (at <= text.size()) {
        const std::size_t end = std::min(text.find(':', at), text.size());
        fields.push_back(text.substr(at, end - at));
        starts.push_back(at + 1);
        at = end + 1;
    }
    if (fields.size() < 4)
        return failure{
            library_name,
            i18n::format(trn("it has %d fields, not at least 4", "it has %d fields, not at least 4", fields.size()),
                         fields.size()),
            line};
    const std::string_view puzzle = fields[2];
    std::size_t c = 0;
    for (std::size_t i = 0; i < puzzle.size(); ++i) {
        const bool plus = puzzle[i] == '+';
        if (plus) ++i;
        if (i >= puzzle.size() || !is_symbol(puzzle[i]) || (plus && !is_digit(puzzle[i])))
            return failure{library_name,
                           i < puzzle.size() ? i18n::format(tr("%s is not a digit or a blank"), bad_symbol(puzzle[i]))
                                             : tr("the puzzle ends after '+'"),
                           line, starts[2] + std::min(i, puzzle.size() - 1)};
        if (c == cells) return failure{library_name, tr("the puzzle has more than 81 cells"), line, starts[2] + i};
        if (is_digit(puzzle[i])) {
            p.placed[c] = puzzle[i];
            if (!plus) p.givens[c] = puzzle[i];
        }
        ++c;
    }
    if (c != cells)
        return failure{library_name,
                       i18n::format(trn("the puzzle has %d cells, not 81", "the puzzle has %d cells, not 81", c), c),
                       line, starts[2]};
    const std::string_view deleted = fields[3];
    std::array<std::uint16_t, 81> removed{};
    bool any = false;
    for (std::size_t i = 0; i < deleted.size();) {
        if (is_space(deleted[i])) {
            ++i;
            continue;
        }
        const std::size_t start = i;
        while (i < deleted.size() && !is_space(deleted[i])) ++i;
        const std::string_view code = deleted.substr(start, i - start);
        if (code.size() != 3 || !std::all_of(code.begin(), code.end(), is_digit))
            return failure{library_name,
                           i18n::format(tr("'%s' is not a deleted candidate (digit, row, column)"), std::string(code)),
                           line, starts[3] + start};
        const std::size_t cell = static_cast<std::size_t>(code[1] - '1') * 9 + static_cast<std::size_t>(code[2] - '1');
        removed[cell] |= static_cast<std::uint16_t>(1u << (code[0] - '0'));
        any = true;
    }
    if (!any) return std::nullopt;
    for (std::size_t cell = 0; cell < cells; ++cell) {
        if (p.placed[cell] != '.') continue;
        p.candidates[cell] = CandidatesLeft(p.placed, cell) & static_cast<std::uint16_t>(~removed[cell]);
        if (p.candidates[cell] == 0)
            return failure{library_name, i18n::format(tr("the deleted candidates leave %s none"), cell_name(cell)),
                           line, starts[3]};
    }
    return std::nullopt;
}

template <typename Reader>
foreign_read read_lines(std::string_view bytes, const char* format, Reader reader) {
    std::vector<listed_puzzle> puzzles;
    for (const auto& l : lines_of(bytes)) {
        const std::string_view text = trimmed(l.text);
        if (text.empty()) continue;
        listed_puzzle entry{empty_puzzle(format), l.number};
        if (auto f = reader(text, l.number, entry.puzzle)) return refused(*f);
        puzzles.push_back(std::move(entry));
    }
    if (puzzles.empty()) return refused({format, tr("it holds no puzzle"), 0, 0});
    return loaded(std::move(puzzles));
}

// The failure is worked out before the call: argument order is unspecified.
foreign_read single(const std::optional<failure>& f, loaded_puzzle p) {
    if (f) return refused(*f);
    return loaded({listed_puzzle{std::move(p), 1}});
}

bool extension_is(std::string_view extension, std::string_view wanted) {
    if (!extension.empty() && extension.front() == '.') extension.remove_prefix(1);
    return extension.size() == wanted.size() &&
           std::equal(extension.begin(), extension.end(), wanted.begin(),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

}  // namespace

// ---------------------------------------------------------------- readers

std::uint16_t CandidatesLeft(std::string_view placed, std::size_t cell) {
    if (cell >= cells || placed.size() < cells || is_digit(placed[cell])) return 0;
    std::uint16_t left = all_digits;
    const std::size_t row = cell / 9, col = cell % 9, box = row / 3 * 3 + col / 3;
    for (std::size_t other = 0; other < cells; ++other) {
        const std::size_t r = other / 9, c = other % 9;
        if ((r == row || c == col || r / 3 * 3 + c / 3 == box) && is_digit(placed[other]))
            left &= static_cast<std::uint16_t>(~(1u << (placed[other] - '0')));
    }
    return left;
}

foreign_read ReadSdk(std::string_view bytes) {
    loaded_puzzle p = empty_puzzle(sdk_name);
    const auto f = read_sdk_rows(lines_of(bytes), p);
    return single(f, std::move(p));
}

foreign_read ReadSdm(std::string_view bytes) { return read_lines(bytes, sdm_name, read_81); }

foreign_read ReadSs(std::string_view bytes) {
    loaded_puzzle p = empty_puzzle(ss_name);
    const auto lines = lines_of(bytes);
    bool bars = false;
    for (const auto& l : lines) bars = bars || (l.text.find('|') != std::string_view::npos && !is_frame(l.text));
    // Without bars the rows are bare, as in .sdk, which reads them the same.
    if (!bars) {
        auto f = read_sdk_rows(lines, p);
        if (f) f->format = ss_name;
        return single(f, std::move(p));
    }
    const auto f = read_bar_grids(lines, true, p);
    return single(f, std::move(p));
}

foreign_read ReadPencilGrid(std::string_view bytes) {
    loaded_puzzle p = empty_puzzle(pencil_name);
    const auto f = read_bar_grids(lines_of(bytes), false, p);
    return single(f, std::move(p));
}

foreign_read ReadCandidateLine(std::string_view bytes) { return read_lines(bytes, line729_name, read_729); }

foreign_read ReadLibrary(std::string_view bytes) { return read_lines(bytes, library_name, read_library_line); }

foreign_read ReadForeign(std::string_view bytes, std::string_view extension) {
    const auto lines = lines_of(bytes);
    if (is_own_file(lines) || is_own_clipboard(without_bom(bytes))) return {};
    const text_line* first = nullptr;
    for (const auto& l : lines)
        if (!is_blank(l.text)) {
            first = &l;
            break;
        }
    if (first == nullptr) return {};
    const std::string_view head = trimmed(first->text);
    const bool symbols_only = std::all_of(head.begin(), head.end(), is_symbol);
    if (head.front() == ':' && std::count(head.begin(), head.end(), ':') >= 4) return ReadLibrary(bytes);
    if (symbols_only && head.size() == 729) return ReadCandidateLine(bytes);
    if (symbols_only && head.size() == cells) return ReadSdm(bytes);
    if (head == "[Puzzle]") return ReadSdk(bytes);
    if (symbols_only && head.size() == 9) return extension_is(extension, "ss") ? ReadSs(bytes) : ReadSdk(bytes);
    if (head.front() == '#') {
        // Headers alone do not make a .sdk file (a shell script has them
        // too): the first row after them must be cell symbols.
        for (const auto& l : lines) {
            const std::string_view text = trimmed(l.text);
            if (text.empty() || text.front() == '#') continue;
            if (text == "[Puzzle]" || (text.size() <= 18 && std::all_of(text.begin(), text.end(), is_symbol)))
                return ReadSdk(bytes);
            break;
        }
        return {};
    }
    std::size_t bar_rows = 0, other = 0;
    for (const auto& l : lines) {
        if (is_blank(l.text) || is_frame(l.text) || is_position_caption(l.text)) continue;
        if (l.text.find('|') != std::string_view::npos)
            ++bar_rows;
        else
            ++other;
    }
    if (bar_rows >= 3 && other <= bar_rows / 9) {
        // A grid of candidate lists first is a pencil-mark grid; .ss starts
        // with its givens.
        std::vector<grid> grids;
        grids_of(lines, ss_name, grids);
        if (!grids.empty() && grids[0].kind == grid_kind::candidates && !extension_is(extension, "ss"))
            return ReadPencilGrid(bytes);
        return ReadSs(bytes);
    }
    return {};
}
