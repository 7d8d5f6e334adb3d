#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite twice: in the
# normal build and in a build with AddressSanitizer and UBSan (Xvfb when there
# is no display); then runs each fuzz target briefly and checks the installed
# files and the Debian package.
set -euo pipefail
cd "$(dirname "$0")"

# clang and its runtime build the fuzz targets; install-deps.sh also makes the
# de_DE.UTF-8 locale the German start test runs in.
scripts/install-deps.sh clang libclang-rt-14-dev

jobs=$(nproc)
run_ctest() {
  local dir=$1
  if [ -n "${DISPLAY:-}" ]; then
    ctest --test-dir "$dir" --output-on-failure -j "$jobs"
  else
    xvfb-run -a -s "-screen 0 1280x1024x24" ctest --test-dir "$dir" --output-on-failure -j "$jobs"
  fi
}

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$jobs"
run_ctest build

cmake -S . -B build/asan -DCMAKE_BUILD_TYPE=Debug -DSUDOKU_SANITIZE=ON
cmake --build build/asan -j "$jobs"
LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0" \
ASAN_OPTIONS="detect_leaks=1:abort_on_error=1" \
UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
  run_ctest build/asan
FUZZ_JOBS=$jobs fuzz/run.sh "${SUDOKU_FUZZ_SECONDS:-20}"
scripts/check-install.sh build
