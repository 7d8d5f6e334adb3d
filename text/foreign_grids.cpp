// Grids drawn in bars: Simple Sudoku .ss files (up to three grids: the
// givens, the current position, the pencil marks) and pencil-mark grids.
#include "foreign_reading.h"
#include "i18n.h"

#include <algorithm>
#include <array>

namespace foreign_reading {

using i18n::tr;
using i18n::trn;

namespace {

// A caption line this program writes above a pencil-mark grid it saves, so
// the grid keeps which digits are givens and which the player placed: the
// key, then 81 cell symbols. Nothing when the line is no such caption.
std::optional<std::string_view> caption_value(std::string_view line, std::string_view key) {
    line = trimmed(line);
    if (line.substr(0, key.size()) != key) return std::nullopt;
    return trimmed(line.substr(key.size()));
}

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

}  // namespace

bool is_position_caption(std::string_view line) {
    return caption_value(line, pencil_givens_caption) || caption_value(line, pencil_digits_caption);
}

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

namespace {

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

}  // namespace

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

}  // namespace foreign_reading
