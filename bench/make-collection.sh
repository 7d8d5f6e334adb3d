#!/usr/bin/env bash
# Writes a collection of generated puzzles of mixed difficulty, one per line
# with '.' for blanks, for the engine benchmark.
#
# Usage: bench/make-collection.sh [OUTPUT [COUNT]]
#   OUTPUT defaults to build/qqwing-collection.txt, COUNT to 2000.
# The generator cannot be seeded, so every run gives different puzzles; the
# committed bench/collection.txt was made with
#   bench/make-collection.sh bench/collection.txt
# and keeps the published figures reproducible.
set -euo pipefail
cd "$(dirname "$0")/.."

out=${1:-build/qqwing-collection.txt}
count=${2:-2000}

if ! command -v qqwing >/dev/null; then
  echo "make-collection.sh: qqwing is not installed (Debian package qqwing)" >&2
  exit 1
fi
mkdir -p "$(dirname "$out")"
qqwing --generate "$count" --one-line --difficulty any > "$out.tmp"
mv "$out.tmp" "$out"
echo "wrote $(wc -l < "$out") puzzles to $out"
