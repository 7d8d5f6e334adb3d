#!/usr/bin/env bash
# Writes the message template of the sources in SOURCE_DIR to OUTPUT: the
# window's texts (ui/), the sentences of the libraries (logic/, text/,
# files/: tr, trn and the format patterns they fill) and the desktop entry's and the AppStream metadata's
# name and summary. update-po.sh and check-po.sh share it, so that the
# committed template and the one checked against it are made alike.
#
# Usage: scripts/po-template.sh SOURCE_DIR OUTPUT
set -euo pipefail
source_dir=$1
output=$2
cd "$source_dir"

version=$(sed -n 's/^project(sudoku VERSION \([^ ]*\).*/\1/p' CMakeLists.txt)
bugs_address=$(sed -n 's/^set(SUDOKU_PACKAGE_MAINTAINER ".*<\(.*\)>".*/\1/p' cmake/packaging.cmake)
its=$(find /usr/share/gettext/its /usr/share/gettext-*/its -name metainfo.its 2>/dev/null | head -n 1)
if [ -z "$its" ]; then
  echo "po-template: no metainfo.its (package appstream) for the AppStream metadata" >&2
  exit 1
fi
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# Lines move with every edit; the template names files only, so that it
# changes only when a message does.
common=(--from-code=UTF-8 --add-location=file --sort-by-file --package-name=sudoku
        --package-version="$version" --msgid-bugs-address="$bugs_address")
xgettext "${common[@]}" --language=C++ --add-comments=TRANSLATORS: \
  --keyword=_ --keyword=wxPLURAL:1,2 --keyword=wxTRANSLATE --keyword=TranslateUtf8 \
  -o "$tmp/code.pot" $(find ui -name '*.cpp' -o -name '*.h' | sort)
xgettext "${common[@]}" --language=C++ --add-comments=TRANSLATORS: \
  --keyword= --keyword=tr --keyword=trn:1,2 --flag=format:1:c-format \
  -o "$tmp/libraries.pot" $(find logic text files -name '*.cpp' -o -name '*.h' | sort)
xgettext "${common[@]}" --language=Desktop -o "$tmp/desktop.pot" data/io.github.sudokuhelper.Sudoku.desktop.in
xgettext "${common[@]}" --its="$its" -o "$tmp/metainfo.pot" data/io.github.sudokuhelper.Sudoku.metainfo.xml.in
msgcat --use-first --add-location=file --sort-by-file "$tmp/code.pot" "$tmp/libraries.pot" "$tmp/desktop.pot" "$tmp/metainfo.pot" -o "$output"
