#!/usr/bin/env bash
# Fails when the translations lag behind the sources: when data/po/sudoku.pot
# differs from a template freshly extracted from them (scripts/update-po.sh
# renews it), or when a catalog of a language data/po/LINGUAS lists lacks a
# message of that fresh template, leaves it untranslated or fuzzy, or breaks
# a format specifier or an accelerator. Lists every such message.
#
# Usage: scripts/check-po.sh
set -euo pipefail
cd "$(dirname "$0")/.."
po=data/po

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failed=0

scripts/po-template.sh . "$tmp/fresh.pot"
if ! diff -u <(grep -v '^"POT-Creation-Date:' $po/sudoku.pot) <(grep -v '^"POT-Creation-Date:' "$tmp/fresh.pot") \
    >"$tmp/pot.diff"; then
  echo "check-po: $po/sudoku.pot is not current with the sources; run scripts/update-po.sh (- committed, + sources):"
  tail -n +3 "$tmp/pot.diff"
  failed=1
fi

# The message ids of a catalog, one per line, escapes kept.
msgids() {
  msgcat --no-wrap --no-location "$1" | awk '
    /^msgid "/ { id = substr($0, 7); open = 1; next }
    open && /^"/ { id = id $0; next }
    open { if (id != "\"\"") print id; open = 0 }
    END { if (open && id != "\"\"") print id }' | sed 's/""//g; s/^"//; s/"$//'
}

for lang in $(grep -v '^#' $po/LINGUAS); do
  catalog=$po/$lang.po
  if [ ! -f "$catalog" ]; then
    echo "check-po: LINGUAS lists $lang, but there is no $catalog"
    failed=1
    continue
  fi
  if ! msgfmt --check --check-accelerators='&' -o /dev/null "$catalog" 2>"$tmp/msgfmt.log"; then
    echo "check-po: $catalog does not compile cleanly:"
    cat "$tmp/msgfmt.log"
    failed=1
  fi
  # Merged without guessing, a message missing from the catalog comes out
  # untranslated; fuzzy ones stay fuzzy.
  msgmerge --quiet --no-fuzzy-matching "$catalog" "$tmp/fresh.pot" -o "$tmp/merged.po"
  msgattrib --untranslated --no-obsolete "$tmp/merged.po" -o "$tmp/untranslated.po"
  msgattrib --only-fuzzy --no-obsolete "$tmp/merged.po" -o "$tmp/fuzzy.po"
  for kind in untranslated fuzzy; do
    [ -s "$tmp/$kind.po" ] || continue
    ids=$(msgids "$tmp/$kind.po")
    [ -n "$ids" ] || continue
    echo "check-po: $catalog leaves these $kind:"
    echo "$ids" | sed 's/^/  /'
    failed=1
  done
done
exit $failed
