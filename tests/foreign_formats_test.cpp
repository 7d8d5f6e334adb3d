// Other programs' puzzle formats: the sample files of tests/data/formats
// read cell by cell, the refusals, the writers' round trips, and the
// program's own texts left alone.
#include "foreign_formats.h"
#include "text_formats.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The puzzle every sample holds, and the position of the samples that keep
// one: three digits placed, and five candidates struck by hand
// (r1c7 1, r2c7 7, r5c3 9, r7c3 5, r9c2 1).
const std::string givens = "53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5....8..79";
const std::string placed = "53467....6..195...198....6.8...6...34..8.3..17...2...6.6....28....419..5....8..79";
const char* const position =
    "5   3   4    6   7  28  89   129 28   "
    "6   27  27   1   9  5   348  234 2478 "
    "1   9   8    23  34 24  3457 6   247  "
    "8   125 1259 579 6  147 4579 2459 3   "
    "4   25  256  8   5  3   579  259 1    "
    "7   15  1359 59  2  14  4589 459 6    "
    "39  6   1379 357 35 7   2    8   4    "
    "23  278 237  4   1  9   36   3   5    "
    "23  245 1235 235 8  26  1346 7   9    ";
// The four open cells of the position with one candidate left:
// r5c5 5, r7c6 7, r7c9 4, r8c8 3.
const std::string with_singles = "53467....6..195...198....6.8...6...34..853..17...2...6.6...7284...419.35....8..79";

std::vector<std::string> position_tokens() {
    std::istringstream in(position);
    std::vector<std::string> tokens;
    for (std::string t; in >> t;) tokens.push_back(t);
    return tokens;
}

std::uint16_t mask_of(const std::string& digits) {
    std::uint16_t mask = 0;
    for (const char ch : digits) mask |= static_cast<std::uint16_t>(1u << (ch - '0'));
    return mask;
}

std::string read_sample(const std::string& name) {
    std::ifstream in(std::string(SUDOKU_FORMATS_DATA) + "/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

enum class marks { none, position };

// Checks every cell: its given, its digit, and each candidate.
void expect_puzzle(const loaded_puzzle& p, const std::string& want_givens, const std::string& want_placed,
                   marks want_marks) {
    ASSERT_EQ(81u, p.givens.size());
    ASSERT_EQ(81u, p.placed.size());
    const auto tokens = position_tokens();
    ASSERT_EQ(81u, tokens.size());
    for (std::size_t c = 0; c < 81; ++c) {
        SCOPED_TRACE("cell r" + std::to_string(c / 9 + 1) + "c" + std::to_string(c % 9 + 1));
        EXPECT_EQ(want_givens[c], p.givens[c]);
        EXPECT_EQ(want_placed[c], p.placed[c]);
        const bool open = want_placed[c] == '.';
        const std::uint16_t want = want_marks == marks::position && open ? mask_of(tokens[c]) : 0;
        for (int d = 1; d <= 9; ++d) {
            SCOPED_TRACE("digit " + std::to_string(d));
            EXPECT_EQ((want >> d) & 1, (p.candidates[c] >> d) & 1);
        }
    }
}

}  // namespace

// ---------------------------------------------------------------- samples

TEST(ReadForeign, ReadsEverySampleCellByCell) {
    const struct {
        const char* file;
        const char* extension;
        const char* format;
        const std::string& givens;
        const std::string& placed;
        marks candidates;
    } cases[] = {
        {"headers.sdk", "sdk", "SadMan .sdk", givens, givens, marks::none},
        {"section.sdk", "", "SadMan .sdk", givens, givens, marks::none},
        {"givens.ss", "ss", "Simple Sudoku .ss", givens, givens, marks::none},
        {"position.ss", "ss", "Simple Sudoku .ss", givens, placed, marks::none},
        {"marks.ss", "", "Simple Sudoku .ss", givens, placed, marks::position},
        // Neither tells givens from placed digits, nor a lone candidate from
        // a digit.
        {"forum.txt", "", "pencil-mark grid", with_singles, with_singles, marks::position},
        {"candidates.txt", "txt", "729-character candidate line", with_singles, with_singles, marks::position},
        {"library.txt", "", "library line", givens, placed, marks::position},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const foreign_read read = ReadForeign(read_sample(c.file), c.extension);
        ASSERT_EQ(foreign_read::outcome::loaded, read.result) << read.error;
        ASSERT_FALSE(read.puzzles.empty());
        EXPECT_EQ(c.format, read.puzzles[0].puzzle.format);
        expect_puzzle(read.puzzles[0].puzzle, c.givens, c.placed, c.candidates);
    }
}

TEST(ReadForeign, ListsKeepTheirLineNumbers) {
    const std::string second = "1....7.9..3..2...8..96..5....53..9...1..8...26....4...3......1..4......7..7...3..";
    const foreign_read sdm = ReadForeign(read_sample("list.sdm"));
    ASSERT_EQ(foreign_read::outcome::loaded, sdm.result) << sdm.error;
    ASSERT_EQ(3u, sdm.puzzles.size());
    const std::string* want[] = {&givens, &second, &placed};
    const std::size_t lines[] = {1, 2, 4};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(lines[i], sdm.puzzles[i].line);
        expect_puzzle(sdm.puzzles[i].puzzle, *want[i], *want[i], marks::none);
    }

    // A library line without deleted candidates leaves them to the caller.
    const foreign_read library = ReadForeign(read_sample("library.txt"));
    ASSERT_EQ(2u, library.puzzles.size());
    EXPECT_EQ(2u, library.puzzles[1].line);
    expect_puzzle(library.puzzles[1].puzzle, givens, givens, marks::none);
}

TEST(ReadForeign, ExtensionSettlesBareRows) {
    const std::string bare = read_sample("section.sdk").substr(10);
    EXPECT_EQ("SadMan .sdk", ReadForeign(bare).puzzles.at(0).puzzle.format);
    EXPECT_EQ("Simple Sudoku .ss", ReadForeign(bare, ".SS").puzzles.at(0).puzzle.format);
    EXPECT_EQ(givens, ReadForeign(bare, "ss").puzzles.at(0).puzzle.givens);
}

TEST(ReadForeign, SkipsACaptionAboveAGrid) {
    for (const char* file : {"forum.txt", "givens.ss"}) {
        SCOPED_TRACE(file);
        const foreign_read plain = ReadForeign(read_sample(file));
        const foreign_read captioned = ReadForeign(std::string("Position after step 3:\n") + read_sample(file));
        ASSERT_EQ(foreign_read::outcome::loaded, captioned.result) << captioned.error;
        EXPECT_EQ(plain.puzzles.at(0).puzzle.placed, captioned.puzzles.at(0).puzzle.placed);
        EXPECT_EQ(plain.puzzles.at(0).puzzle.candidates, captioned.puzzles.at(0).puzzle.candidates);
    }
}

TEST(CandidatesLeft, RemovesDigitsOfRowColumnAndBox) {
    const auto tokens = position_tokens();
    // Unstruck cells of the position, and placed cells, which have none.
    for (const std::size_t c : {5u, 7u, 16u, 29u, 72u, 0u, 2u})
        EXPECT_EQ(placed[c] == '.' ? mask_of(tokens[c]) : 0, CandidatesLeft(placed, c)) << c;
    EXPECT_EQ(0x3fe, CandidatesLeft(std::string(81, '.'), 40));
}

// ---------------------------------------------------------------- refusals

TEST(ReadForeign, RefusalsNameTheFormatAndThePlace) {
    std::string sdk = read_sample("headers.sdk");
    std::string short_row = sdk;
    short_row.replace(short_row.find("800060003"), 9, "80006003");
    std::string bad_symbol = sdk;
    bad_symbol.replace(bad_symbol.find(".98....6."), 9, ".98..x.6.");
    const std::string eight_rows = sdk.substr(0, sdk.rfind("....8..79"));

    std::string sdm = read_sample("list.sdm");
    std::string sdm_short = sdm;
    sdm_short.erase(sdm.find('\n') + 5, 1);
    std::string sdm_bad = sdm;
    sdm_bad[sdm.find('\n') + 5] = '*';

    std::string forum = read_sample("forum.txt");
    std::string forum_short = forum;
    forum_short.replace(forum.find("| 8   125"), 9, "|     125");
    std::string forum_bad = forum;
    forum_bad.replace(forum.find("| 8   125"), 9, "| 8   1x5");

    std::string ss = read_sample("position.ss");
    std::string changed_given = ss;
    changed_given.replace(changed_given.rfind("4..|8.3|..1"), 11, "4..|8.3|..2");
    const std::string four_grids = read_sample("marks.ss") + "\n" + read_sample("givens.ss");

    const std::string line = read_sample("candidates.txt");
    std::string misplaced = line;
    misplaced[2] = '5';
    std::string empty_cell = line;
    empty_cell.replace(9 * 9, 9, "000000000");
    const std::string short_second = line + line.substr(1);

    const std::string library = read_sample("library.txt");
    std::string bad_code = library;
    bad_code.replace(bad_code.find("117"), 3, "1x7");
    std::string none_left = library;
    none_left.replace(none_left.find("117"), 3, "117 817 917");

    loaded_puzzle saved;
    saved.givens = givens;
    saved.placed = placed;
    const std::string captioned = PencilGridTextFor(saved, pencil_captions::givens_and_digits);
    std::string caption_short = captioned;
    caption_short.erase(caption_short.find('\n') - 1, 1);
    std::string caption_clash = captioned;
    caption_clash[captioned.find("Digits: ") + 8] = '1';

    const struct {
        std::string text;
        std::string error;
    } cases[] = {
        {caption_short, "Looks like a pencil-mark grid, but its caption has 80 cells, not 81 (line 1, column 9)."},
        {caption_clash, "Looks like a pencil-mark grid, but its captions disagree at r1c1."},
        {short_row, "Looks like a SadMan .sdk file, but row 4 has 8 cells (line 7)."},
        {bad_symbol, "Looks like a SadMan .sdk file, but 'x' is not a digit or a blank (line 6, column 6)."},
        {eight_rows, "Looks like a SadMan .sdk file, but it has 8 rows, not 9 (line 11)."},
        {sdm_short, "Looks like a .sdm puzzle list, but the puzzle has 80 cells, not 81 (line 2)."},
        {sdm_bad, "Looks like a .sdm puzzle list, but '*' is not a digit or a blank (line 2, column 5)."},
        {forum_short, "Looks like a pencil-mark grid, but row 4 has 8 cells (line 6)."},
        {forum_bad, "Looks like a pencil-mark grid, but 'x' is not a candidate digit (line 6, column 8)."},
        {changed_given, "Looks like a Simple Sudoku .ss file, but the current grid changes the given at r5c9 (line 13)."},
        {four_grids, "Looks like a Simple Sudoku .ss file, but it has 4 grids, not three at most (line 39)."},
        {misplaced, "Looks like a 729-character candidate line, but '5' stands where only 3, 0 or . may (line 1, column 3)."},
        {empty_cell, "Looks like a 729-character candidate line, but r2c1 has no candidate (line 1, column 82)."},
        {short_second, "Looks like a 729-character candidate line, but it has 728 characters, not 729 (line 2)."},
        {bad_code, "Looks like a library line, but '1x7' is not a deleted candidate (digit, row, column) (line 1, column 94)."},
        {none_left, "Looks like a library line, but the deleted candidates leave r1c7 none (line 1, column 94)."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        const foreign_read read = ReadForeign(c.text);
        EXPECT_EQ(foreign_read::outcome::refused, read.result);
        EXPECT_EQ(c.error, read.error);
        EXPECT_TRUE(read.puzzles.empty());
    }
}

TEST(ReadForeign, LeavesOwnTextsAndStrangersUnclaimed) {
    std::vector<std::string> texts = {"",          "\n\n", "hello world", "a|b\nc|d\n", "5 3 . . 7",
                                      "#!/bin/sh\necho 123456789\n", "# Notes\n\nSome text\n"};
    for (const std::string& board : {givens, placed, std::string(81, '.'), std::string(81, '0')}) {
        const std::string file = FileTextFor(board);
        texts.push_back(file);
        texts.push_back(file + "\n");
        texts.push_back("\xef\xbb\xbf" + file);
        std::string crlf;
        for (const char ch : file) crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
        texts.push_back(crlf);
        texts.push_back(ClipboardTextFor(board));
        texts.push_back(ClipboardTextFor(board) + "\n");
    }
    for (const auto& text : texts) {
        SCOPED_TRACE(text);
        for (const char* extension : {"", "sdk", "ss", "sdm"})
            EXPECT_EQ(foreign_read::outcome::unknown, ReadForeign(text, extension).result);
    }
}

// ---------------------------------------------------------------- writers

TEST(Writers, RoundTripEverySample) {
    for (const char* file : {"headers.sdk", "position.ss", "marks.ss", "forum.txt", "candidates.txt", "library.txt"}) {
        SCOPED_TRACE(file);
        const loaded_puzzle p = ReadForeign(read_sample(file)).puzzles.at(0).puzzle;

        const auto givens_line = ReadForeign(LineTextFor(p));
        ASSERT_EQ(foreign_read::outcome::loaded, givens_line.result) << givens_line.error;
        EXPECT_EQ(p.givens, givens_line.puzzles.at(0).puzzle.givens);
        EXPECT_EQ(p.placed, ReadForeign(LineTextFor(p, line_digits::placed)).puzzles.at(0).puzzle.placed);

        const auto sdk = ReadForeign(SdkTextFor(p));
        ASSERT_EQ(foreign_read::outcome::loaded, sdk.result) << sdk.error;
        EXPECT_EQ(p.givens, sdk.puzzles.at(0).puzzle.givens);

        // The grid reads placed digits and lone candidates back as digits.
        const std::string grid = PencilGridTextFor(p);
        const auto back = ReadForeign(grid);
        ASSERT_EQ(foreign_read::outcome::loaded, back.result) << back.error << "\n" << grid;
        const loaded_puzzle& q = back.puzzles.at(0).puzzle;
        EXPECT_EQ("pencil-mark grid", q.format);
        for (std::size_t c = 0; c < 81; ++c) {
            SCOPED_TRACE(c);
            const std::uint16_t want = p.candidates[c] != 0 ? p.candidates[c] : CandidatesLeft(p.placed, c);
            if (p.placed[c] != '.') {
                EXPECT_EQ(p.placed[c], q.placed[c]);
            } else if ((want & (want - 1)) == 0) {
                EXPECT_EQ(want, 1u << (q.placed[c] - '0'));
            } else {
                EXPECT_EQ('.', q.placed[c]);
                EXPECT_EQ(want, q.candidates[c]);
            }
        }
    }
}

TEST(Writers, CaptionedGridKeepsGivensDigitsAndLoneCandidates) {
    for (const char* file : {"position.ss", "marks.ss", "library.txt", "candidates.txt"}) {
        SCOPED_TRACE(file);
        loaded_puzzle p = ReadForeign(read_sample(file)).puzzles.at(0).puzzle;
        // A lone candidate in an open cell must stay a candidate.
        for (std::size_t c = 0; c < 81; ++c)
            if (p.placed[c] == '.' && p.candidates[c] == 0) p.candidates[c] = CandidatesLeft(p.placed, c);
        const std::size_t open = p.placed.find('.');
        p.candidates[open] = p.candidates[open] & static_cast<std::uint16_t>(-p.candidates[open]);

        const std::string text = PencilGridTextFor(p, pencil_captions::givens_and_digits);
        const auto back = ReadForeign(text, "txt");
        ASSERT_EQ(foreign_read::outcome::loaded, back.result) << back.error << "\n" << text;
        const loaded_puzzle& q = back.puzzles.at(0).puzzle;
        EXPECT_EQ(p.givens, q.givens);
        EXPECT_EQ(p.placed, q.placed);
        EXPECT_EQ(p.candidates, q.candidates);
    }
}
