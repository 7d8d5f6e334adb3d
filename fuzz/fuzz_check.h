// Invariant checks for the fuzz targets: a broken invariant must stop the run
// with the reason, so that libFuzzer keeps the input as a crash.
#ifndef SUDOKU_FUZZ_CHECK_H
#define SUDOKU_FUZZ_CHECK_H

#include <cstdio>
#include <cstdlib>

#define FUZZ_CHECK(condition)                                                              \
    do {                                                                                   \
        if (!(condition)) {                                                                \
            std::fprintf(stderr, "%s:%d: invariant broken: %s\n", __FILE__, __LINE__,      \
                         #condition);                                                      \
            std::abort();                                                                  \
        }                                                                                  \
    } while (0)

#endif
