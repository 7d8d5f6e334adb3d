#include "yardstick.h"

#include <array>

namespace yardstick {

namespace {

constexpr std::uint16_t all = 0x3fe;
constexpr std::uint16_t done = 1;

struct tables {
    // Groups 0..8 are columns, 9..17 rows, 18..26 boxes: the Solve order.
    std::uint8_t members[27][9];
    // Each cell's groups in the order the engine links them: column first on
    // and below the diagonal, row first above it, box last.
    std::uint8_t groups[81][3];

    constexpr tables() : members(), groups() {
        for (int p = 0; p < 81; ++p) {
            const int r = p / 9, c = p % 9, b = (r / 3) * 3 + c / 3;
            members[c][r] = static_cast<std::uint8_t>(p);
            members[9 + r][c] = static_cast<std::uint8_t>(p);
            members[18 + b][(r % 3) * 3 + c % 3] = static_cast<std::uint8_t>(p);
            const bool col_first = c <= r;
            groups[p][0] = static_cast<std::uint8_t>(col_first ? c : 9 + r);
            groups[p][1] = static_cast<std::uint8_t>(col_first ? 9 + r : c);
            groups[p][2] = static_cast<std::uint8_t>(18 + b);
        }
    }
};

constexpr tables t;

int count(std::uint16_t mask) { return __builtin_popcount(mask & all); }

// Candidate sets are never empty, so one bit is "solved" and more is "open".
bool single(std::uint16_t mask) {
    mask &= all;
    return (mask & (mask - 1)) == 0;
}

}  // namespace

void board::Reset() {
    for (std::uint16_t& m : _mask) m = all;
}

void board::SetBoard(const std::string& text) {
    const std::size_t n = text.size() < 81 ? text.size() : 81;
    for (std::size_t i = 0; i < n; ++i)
        if (text[i] >= '1' && text[i] <= '9') Set(static_cast<int>(i), text[i] - '0');
}

void board::Set(int position, int value) {
    const std::uint16_t bit = static_cast<std::uint16_t>(1u << value);
    _mask[position] = bit | done;
    for (int g : t.groups[position]) {
        for (int x : t.members[g]) {
            std::uint16_t& m = _mask[x];
            if ((m & done) || !(m & bit)) continue;
            m &= static_cast<std::uint16_t>(~bit);
            if (single(m)) Set(x, __builtin_ctz(m));
        }
    }
}

bool board::FindUniqueValues(int group) {
    const std::uint8_t* cells = t.members[group];
    std::uint16_t reference[9];
    for (int i = 0; i < 9; ++i) reference[i] = _mask[cells[i]] & all;
    std::uint16_t after[10];
    after[9] = 0;
    for (int i = 9; i-- > 0;) after[i] = after[i + 1] | reference[i];
    bool found = false;
    std::uint16_t before = 0;
    for (int i = 0; i < 9; ++i) {
        const std::uint16_t only = reference[i] & static_cast<std::uint16_t>(~(before | after[i + 1]));
        before |= reference[i];
        if (!single(_mask[cells[i]]) && only && single(only)) {
            Set(cells[i], __builtin_ctz(only));
            found = true;
        }
    }
    return found;
}

bool board::Solve() {
    int p = 0;
    while (p < 81 && single(_mask[p])) ++p;
    if (p == 81) return false;
    bool found = false;
    for (int g = 0; g < 27; ++g) found |= FindUniqueValues(g);
    return found;
}

std::string board::Check() const {
    static constexpr int order[27] = {9,  10, 11, 12, 13, 14, 15, 16, 17, 0,  1,  2,  3, 4,
                                      5,  6,  7,  8,  18, 19, 20, 21, 22, 23, 24, 25, 26};
    for (int g : order) {
        const std::uint8_t* cells = t.members[g];
        for (int i = 0; i + 1 < 9; ++i) {
            const std::uint16_t m = _mask[cells[i]] & all;
            if (!single(m)) continue;
            for (int j = i + 1; j < 9; ++j) {
                if (!(_mask[cells[j]] & m)) continue;
                auto place = [](int p) {
                    return std::to_string(p % 9 + 1) + "," + std::to_string(p / 9 + 1);
                };
                const std::string v = std::to_string(__builtin_ctz(m));
                return "Bad Board : cell[" + place(cells[i]) + "] is " + v + " and cell[" +
                       place(cells[j]) + "] thinks it could be " + v + " too.";
            }
        }
    }
    return "";
}

std::string board::Text() const {
    std::string text(81, ' ');
    for (int p = 0; p < 81; ++p) {
        const int n = count(_mask[p]);
        text[p] = static_cast<char>(n == 1 ? '0' + __builtin_ctz(_mask[p] & all) : 'A' + n - 1);
    }
    return text;
}

int board::Open() const {
    int open = 0;
    for (std::uint16_t m : _mask) open += !single(m);
    return open;
}

}  // namespace yardstick
