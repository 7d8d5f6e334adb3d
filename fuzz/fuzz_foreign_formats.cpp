// Arbitrary bytes through format detection and every single reader. Every
// answer must be well formed, and what loads must survive the writers.
#include "foreign_formats.h"
#include "fuzz_check.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

bool cell_symbol(char ch) { return ch == '.' || (ch >= '1' && ch <= '9'); }

void check_puzzle(const loaded_puzzle& p) {
    FUZZ_CHECK(p.givens.size() == 81 && p.placed.size() == 81);
    FUZZ_CHECK(!p.format.empty());
    for (std::size_t c = 0; c < 81; ++c) {
        FUZZ_CHECK(cell_symbol(p.givens[c]) && cell_symbol(p.placed[c]));
        FUZZ_CHECK(p.givens[c] == '.' || p.placed[c] == p.givens[c]);
        FUZZ_CHECK((p.candidates[c] & ~0x3feu) == 0);
        FUZZ_CHECK(p.placed[c] == '.' || p.candidates[c] == 0);
    }
}

void check(const foreign_read& read) {
    switch (read.result) {
        case foreign_read::outcome::loaded:
            FUZZ_CHECK(!read.puzzles.empty() && read.error.empty());
            for (const auto& entry : read.puzzles) {
                FUZZ_CHECK(entry.line >= 1);
                check_puzzle(entry.puzzle);
            }
            break;
        case foreign_read::outcome::refused:
            FUZZ_CHECK(read.puzzles.empty());
            FUZZ_CHECK(read.error.rfind("Looks like ", 0) == 0 && read.error.back() == '.');
            break;
        case foreign_read::outcome::unknown:
            FUZZ_CHECK(read.puzzles.empty() && read.error.empty());
            break;
    }
}

void check_writers(const loaded_puzzle& p) {
    const foreign_read line = ReadForeign(LineTextFor(p));
    FUZZ_CHECK(line.result == foreign_read::outcome::loaded || LineTextFor(p) == std::string(81, '.'));
    if (line.result == foreign_read::outcome::loaded) FUZZ_CHECK(line.puzzles[0].puzzle.givens == p.givens);
    const foreign_read sdk = ReadSdk(SdkTextFor(p));
    FUZZ_CHECK(sdk.result == foreign_read::outcome::loaded && sdk.puzzles[0].puzzle.givens == p.givens);
    const foreign_read grid = ReadPencilGrid(PencilGridTextFor(p));
    check(grid);
    // A broken position can leave an open cell nothing to list.
    bool every_cell_listed = true;
    for (std::size_t c = 0; c < 81; ++c)
        if (p.placed[c] == '.' && p.candidates[c] == 0 && CandidatesLeft(p.placed, c) == 0) every_cell_listed = false;
    FUZZ_CHECK((grid.result == foreign_read::outcome::loaded) == every_cell_listed);
    if (!every_cell_listed) return;
    for (std::size_t c = 0; c < 81; ++c)
        if (p.placed[c] != '.') FUZZ_CHECK(grid.puzzles[0].puzzle.placed[c] == p.placed[c]);
    const foreign_read captioned = ReadPencilGrid(PencilGridTextFor(p, pencil_captions::givens_and_digits));
    check(captioned);
    FUZZ_CHECK(captioned.result == foreign_read::outcome::loaded);
    FUZZ_CHECK(captioned.puzzles[0].puzzle.givens == p.givens && captioned.puzzles[0].puzzle.placed == p.placed);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    for (const char* extension : {"", "ss"}) {
        const foreign_read read = ReadForeign(bytes, extension);
        check(read);
        if (read.result == foreign_read::outcome::loaded) check_writers(read.puzzles[0].puzzle);
    }
    for (auto reader : {ReadSdk, ReadSdm, ReadSs, ReadPencilGrid, ReadCandidateLine, ReadLibrary}) {
        const foreign_read read = reader(bytes);
        check(read);
        FUZZ_CHECK(read.result != foreign_read::outcome::unknown);
    }
    return 0;
}
