#!/usr/bin/env bash
# Renders the PNG icons from the SVG. The PNGs are committed, so only whoever
# changes the SVG needs rsvg-convert (Debian package librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")"
command -v rsvg-convert >/dev/null || { echo "make-icons: needs rsvg-convert (apt-get install librsvg2-bin)" >&2; exit 1; }

id=io.github.sudokuhelper.Sudoku
for size in 48 64 128 256; do
  dir=icons/${size}x${size}
  mkdir -p "$dir"
  rsvg-convert --width "$size" --height "$size" --format png "$id.svg" --output "$dir/$id.png"
done
