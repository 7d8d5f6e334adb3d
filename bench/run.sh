#!/usr/bin/env bash
# Builds the engine benchmark in its own optimised build directory and runs
# it, printing the time per puzzle for the engine and the bitmask yardstick.
#
# Usage: bench/run.sh [COLLECTION] [benchmark flags]
#   COLLECTION defaults to the committed bench/collection.txt; make a fresh
#   one with bench/make-collection.sh.
set -euo pipefail
cd "$(dirname "$0")/.."

collection=bench/collection.txt
if [ $# -gt 0 ] && [[ $1 != -* ]]; then
  collection=$1
  shift
fi

dir=build/benchmark
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release -DSUDOKU_BUILD_GUI=OFF -DBUILD_TESTING=OFF >/dev/null
cmake --build "$dir" -j "$(nproc)" --target engine_bench >/dev/null
if [ ! -x "$dir/bench/engine_bench" ]; then
  echo "run.sh: Google Benchmark is missing (Debian package libbenchmark-dev)" >&2
  exit 1
fi
"$dir/bench/engine_bench" --benchmark_repetitions=3 --benchmark_display_aggregates_only=true \
  "$@" "$collection"
