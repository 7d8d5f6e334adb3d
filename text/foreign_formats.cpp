#include "foreign_formats.h"
#include "i18n.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace {

using i18n::tr;
using i18n::trn;

constexpr std::size_t cells = 81;
constexpr std::uint16_t all_digits = 0x3fe;

const char* const sdk_name = "SadMan .sdk";
const char* const sdm_name = ".sdm list";
const char* const ss_name = "Simple Sudoku .ss";
const char* const pencil_name = pencil_grid_format;
const char* const line729_name = "729-character candidate line";
const char* const library_name = "library line";

std::string described(const std::string& format) {
    if (format == sdk_name) return tr("a SadMan .sdk file");
    if (format == sdm_name) return tr("a .sdm puzzle list");
    if (format == ss_name) return tr("a Simple Sudoku .ss file");
    if (format == pencil_name) return tr("a pencil-mark grid");
    if (format == line729_name) return tr("a 729-character candidate line");
    return tr("a library line");
}

bool is_digit(char ch) { return ch >= '1' && ch <= '9'; }
bool is_symbol(char ch) { return is_digit(ch) || ch == '.' || ch == '0'; }
bool is_space(char ch) { return ch == ' ' || ch == '\t'; }

std::string cell_name(std::size_t cell) {
    return "r" + std::to_string(cell / 9 + 1) + "c" + std::to_string(cell % 9 + 1);
}

struct text_line {
    std::string_view text;
    std::size_t number;  // 1-based
};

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

// A frame line of a grid: only rule characters, and at least one dash.
bool is_frame(std::string_view line) {
    if (line.find_first_of("-=") == std::string_view::npos) return false;
    return std::all_of(line.begin(), line.end(),
                       [](char ch) { return std::string_view("-=+*.:|' \t").find(ch) != std::string_view::npos; });
}

// A caption line this program writes above a pencil-mark grid it saves, so
// the grid keeps which digits are givens and which the player placed: the
// key, then 81 cell symbols. Nothing when the line is no such caption.
std::optional<std::string_view> caption_value(std::string_view line, std::string_view key) {
    line = trimmed(line);
    if (line.substr(0, key.size()) != key) return std::nullopt;
    return trimmed(line.substr(key.size()));
}

bool is_position_caption(std::string_view line) {
    return caption_value(line, pencil_givens_caption) || caption_value(line, pencil_digits_caption);
}

// ---------------------------------------------------------------- results

struct failure {
    std::string format;
    std::string what;
    std::size_t line = 0;
    std::size_t column = 0;
};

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

// ---------------------------------------------------------------- grids in bars

struct token {
    std::string_view text;
    std::size_t column;  // 1-based
};

std::vector<token> tokens_of(std::string_view line) {
    std::vector<token> tokens;
    std::size_t i = 0;
    while (i < line.size()) {
        if (line[i] == '|' || is_space(line[i])) {
            ++i;
            continue;
        }
        const std::size_t start = i;
        while (i < line.size() && line[i] != '|' && !is_space(line[i])) ++i;
        tokens.push_back({line.substr(start, i - start), start + 1});
    }
    return tokens;
}

// A row of nine cell symbols, however bars and spaces group them.
bool symbol_row(const std::vector<token>& tokens) {
    std::size_t count = 0;
    for (const auto& t : tokens) {
        if (!std::all_of(t.text.begin(), t.text.end(), is_symbol)) return false;
        count += t.text.size();
    }
    return count == 9;
}

enum class grid_kind { symbols, candidates };

struct grid {
    grid_kind kind = grid_kind::symbols;
    std::vector<text_line> rows;
};

// The content lines grouped nine by nine; the kind by the first row that is
// not a row of nine symbols.
std::optional<failure> grids_of(const std::vector<text_line>& lines, const char* format, std::vector<grid>& grids) {
    std::vector<text_line> rows;
    for (const auto& l : lines)
        // Lines without bars are captions ("Candidates:") around the grid.
        if (l.text.find('|') != std::string_view::npos && !is_frame(l.text)) rows.push_back(l);
    for (std::size_t at = 0; at < rows.size(); at += 9) {
        grid g;
        g.rows.assign(rows.begin() + at, rows.begin() + std::min(rows.size(), at + 9));
        for (const auto& r : g.rows)
            if (!symbol_row(tokens_of(r.text))) g.kind = grid_kind::candidates;
        if (g.rows.size() < 9) {
            const std::size_t last = g.rows.back().number;
            grids.push_back(std::move(g));
            return failure{
                format,
                i18n::format(trn("grid %1$d has %2$d rows, not 9", "grid %1$d has %2$d rows, not 9", g.rows.size()),
                             grids.size() + 1, g.rows.size()),
                last};
        }
        grids.push_back(std::move(g));
    }
    if (grids.empty()) return failure{format, tr("it has no rows"), 0};
    return std::nullopt;
}

std::optional<failure> read_symbol_grid(const grid& g, const char* format, std::string& digits) {
    for (std::size_t row = 0; row < 9; ++row) {
        const auto& line = g.rows[row];
        std::size_t count = 0;
        for (const auto& t : tokens_of(line.text))
            for (std::size_t i = 0; i < t.text.size(); ++i) {
                if (!is_symbol(t.text[i]))
                    return failure{format, i18n::format(tr("%s is not a digit or a blank"), bad_symbol(t.text[i])),
                                   line.number, t.column + i};
                if (count < 9) digits[row * 9 + count] = t.text[i] == '0' ? '.' : t.text[i];
                ++count;
            }
        if (count != 9)
            return failure{
                format, i18n::format(trn("row %1$d has %2$d cells", "row %1$d has %2$d cells", count), row + 1, count),
                line.number};
    }
    return std::nullopt;
}

std::optional<failure> read_candidate_grid(const grid& g, const char* format,
                                           std::array<std::uint16_t, 81>& lists) {
    for (std::size_t row = 0; row < 9; ++row) {
        const auto& line = g.rows[row];
        const auto tokens = tokens_of(line.text);
        if (tokens.size() != 9)
            return failure{format,
                           i18n::format(trn("row %1$d has %2$d cells", "row %1$d has %2$d cells", tokens.size()),
                                        row + 1, tokens.size()),
                           line.number};
        for (std::size_t col = 0; col < 9; ++col) {
            std::uint16_t mask = 0;
            for (std::size_t i = 0; i < tokens[col].text.size(); ++i) {
                const char ch = tokens[col].text[i];
                if (!is_digit(ch))
                    return failure{format, i18n::format(tr("%s is not a candidate digit"), bad_symbol(ch)), line.number,
                                   tokens[col].column + i};
                mask |= static_cast<std::uint16_t>(1u << (ch - '0'));
            }
            lists[row * 9 + col] = mask;
        }
    }
    return std::nullopt;
}

int single_digit(std::uint16_t mask) {
    if (mask == 0 || (mask & (mask - 1)) != 0) return 0;
    int digit = 0;
    while (mask >>= 1) ++digit;
    return digit;
}

// What a lone digit in an open cell's list means.
enum class single_is { given, placed, candidate };

void take_candidate_lists(const std::array<std::uint16_t, 81>& lists, loaded_puzzle& p, single_is single) {
    for (std::size_t c = 0; c < cells; ++c) {
        if (p.placed[c] != '.') continue;
        const int digit = single_digit(lists[c]);
        if (digit == 0 || single == single_is::candidate) {
            p.candidates[c] = lists[c];
            continue;
        }
        p.placed[c] = static_cast<char>('0' + digit);
        if (single == single_is::given) p.givens[c] = p.placed[c];
    }
}

// The "Givens:" and "Digits:" captions, where there are any, into p's givens
// and placed digits.
std::optional<failure> read_position_captions(const std::vector<text_line>& lines, loaded_puzzle& p) {
    bool digits_seen = false;
    for (const auto& l : lines) {
        const auto givens = caption_value(l.text, pencil_givens_caption);
        const auto digits = caption_value(l.text, pencil_digits_caption);
        if (!givens && !digits) continue;
        const std::string_view value = givens ? *givens : *digits;
        const std::size_t column = static_cast<std::size_t>(value.data() - l.text.data()) + 1;
        if (value.size() != cells)
            return failure{
                pencil_name,
                i18n::format(trn("its caption has %d cells, not 81", "its caption has %d cells, not 81", value.size()),
                             value.size()),
                l.number, column};
        std::string& target = givens ? p.givens : p.placed;
        for (std::size_t c = 0; c < cells; ++c) {
            if (!is_symbol(value[c]))
                return failure{pencil_name, i18n::format(tr("%s is not a digit or a blank"), bad_symbol(value[c])),
                               l.number, column + c};
            target[c] = value[c] == '0' ? '.' : value[c];
        }
        digits_seen = digits_seen || digits;
    }
    if (!digits_seen) p.placed = p.givens;
    for (std::size_t c = 0; c < cells; ++c)
        if (p.givens[c] != '.' && p.givens[c] != p.placed[c])
            return failure{pencil_name, i18n::format(tr("its captions disagree at %s"), cell_name(c)), 0};
    return std::nullopt;
}

// With the captions read, the grid's lone digits in placed cells must be
// theirs, and every open cell's list is its candidates, a lone one included.
std::optional<failure> check_against_captions(const std::array<std::uint16_t, 81>& lists, const grid& g,
                                              loaded_puzzle& p) {
    for (std::size_t c = 0; c < cells; ++c) {
        if (p.placed[c] == '.') {
            p.candidates[c] = lists[c];
            continue;
        }
        if (lists[c] != 1u << (p.placed[c] - '0'))
            return failure{pencil_name, i18n::format(tr("the grid disagrees with its captions at %s"), cell_name(c)),
                           g.rows[c / 9].number};
    }
    return std::nullopt;
}

std::optional<failure> read_bar_grids(const std::vector<text_line>& lines, bool as_ss, loaded_puzzle& p) {
    std::vector<grid> grids;
    if (auto f = grids_of(lines, as_ss ? ss_name : pencil_name, grids)) return f;
    if (!as_ss) {
        if (grids.size() != 1)
            return failure{pencil_name,
                           i18n::format(trn("it holds %d grids, not one", "it holds %d grids, not one", grids.size()),
                                        grids.size()),
                           grids[1].rows.front().number};
        if (grids[0].kind != grid_kind::candidates)
            return failure{pencil_name, tr("it holds a grid of digits, not candidate lists"), 0};
    }
    const bool pencil_only = !as_ss;
    const char* format = pencil_only ? pencil_name : ss_name;
    p.format = format;
    if (pencil_only) {
        std::array<std::uint16_t, 81> lists{};
        if (auto f = read_candidate_grid(grids[0], format, lists)) return f;
        if (auto f = read_position_captions(lines, p)) return f;
        if (p.placed.find_first_not_of('.') == std::string::npos) {
            take_candidate_lists(lists, p, single_is::given);
            return std::nullopt;
        }
        return check_against_captions(lists, grids[0], p);
    }
    if (grids.size() > 3)
        return failure{
            format,
            i18n::format(trn("it has %d grids, not three at most", "it has %d grids, not three at most", grids.size()),
                         grids.size()),
            grids[3].rows.front().number};
    std::size_t symbol_grids = 0;
    for (std::size_t i = 0; i < grids.size(); ++i) {
        const grid& g = grids[i];
        const std::size_t first_line = g.rows.front().number;
        if (g.kind == grid_kind::symbols) {
            if (symbol_grids == 2 || i != symbol_grids)
                return failure{format, i18n::format(tr("grid %d should be a pencil-mark grid"), i + 1), first_line};
            std::string digits(cells, '.');
            if (auto f = read_symbol_grid(g, format, digits)) return f;
            if (symbol_grids == 0) {
                p.givens = p.placed = digits;
            } else {
                for (std::size_t c = 0; c < cells; ++c)
                    if (p.givens[c] != '.' && digits[c] != p.givens[c])
                        return failure{format,
                                       i18n::format(tr("the current grid changes the given at %s"), cell_name(c)),
                                       first_line};
                p.placed = digits;
            }
            ++symbol_grids;
        } else {
            if (symbol_grids == 0)
                return failure{format, tr("grid 1 is a pencil-mark grid before the givens"), first_line};
            if (i + 1 != grids.size())
                return failure{format, i18n::format(tr("grid %d follows the pencil-mark grid"), i + 2),
                               grids[i + 1].rows.front().number};
            std::array<std::uint16_t, 81> lists{};
            if (auto f = read_candidate_grid(g, format, lists)) return f;
            take_candidate_lists(lists, p, symbol_grids == 2 ? single_is::candidate : single_is::placed);
        }
    }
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
