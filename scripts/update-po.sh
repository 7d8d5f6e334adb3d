#!/usr/bin/env bash
# Regenerates data/po/sudoku.pot from the sources and merges it into every
# catalog data/po/LINGUAS lists; a listed language without a catalog gets a
# new one. Run it after changing a text the user sees, then translate what
# is new or fuzzy (scripts/check-po.sh lists it).
#
# Usage: scripts/update-po.sh
set -euo pipefail
cd "$(dirname "$0")/.."
po=data/po

tmp=$(mktemp)
trap 'rm -f "$tmp"' EXIT
scripts/po-template.sh . "$tmp"
# A template that differs only in its date is left alone.
if [ -f $po/sudoku.pot ] && diff -q <(grep -v '^"POT-Creation-Date:' "$tmp") \
    <(grep -v '^"POT-Creation-Date:' $po/sudoku.pot) >/dev/null; then
  echo "update-po: $po/sudoku.pot is current"
else
  cp "$tmp" $po/sudoku.pot
  echo "update-po: wrote $po/sudoku.pot"
fi

for lang in $(grep -v '^#' $po/LINGUAS); do
  if [ -f "$po/$lang.po" ]; then
    msgmerge --quiet --update --backup=none --add-location=file --sort-by-file "$po/$lang.po" $po/sudoku.pot
  else
    msginit --no-translator --locale="$lang.UTF-8" --input=$po/sudoku.pot --output-file="$po/$lang.po"
  fi
done
