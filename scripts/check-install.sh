#!/usr/bin/env bash
# Checks the program as an installed desktop application, from the build in
# BUILD_DIR (default build): the staged install validates (desktop entry,
# AppStream metadata, man pages), the Debian package builds, installs with
# apt-get, starts and shows its window under Xvfb, and removes cleanly.
# Installs the package on this machine and removes it again: run as root or
# with sudo.
set -euo pipefail
cd "$(dirname "$0")/.."

# Under Xvfb: the installed program starts, shows its window, and closes on
# its Exit key.
if [ "${1:-}" = --window-check ]; then
  export NO_AT_BRIDGE=1 GSETTINGS_BACKEND=memory GDK_BACKEND=x11
  /usr/bin/sudoku & pid=$!
  wid=$(timeout 30 xdotool search --sync --onlyvisible --name '^Sudoku$' | head -n 1) || true
  if [ -z "$wid" ]; then
    kill "$pid" 2>/dev/null || true
    echo "check-install: the installed program showed no window" >&2
    exit 1
  fi
  xdotool windowfocus --sync "$wid"
  xdotool key ctrl+w
  for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$pid" 2>/dev/null; then
    kill "$pid"
    echo "check-install: the installed program did not close on Ctrl+W" >&2
    exit 1
  fi
  wait "$pid"
  exit
fi

build=${1:-build}
app_id=io.github.sudokuhelper.Sudoku

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)

packages=(desktop-file-utils appstream man-db dpkg-dev file xvfb xauth xdotool)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing missing packages: ${missing[*]}"
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

fail() { echo "check-install: $*" >&2; exit 1; }

tmp=$(mktemp -d)
package=""
cleanup() {
  # A run that stopped half way leaves no package behind.
  if [ -n "$package" ] && dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "ok installed"; then
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get purge -y -qq "$package" >/dev/null || true
  fi
  rm -rf "$tmp"
}
trap cleanup EXIT

[ -f "$build/CMakeCache.txt" ] || cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j "$(nproc)"
version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")
[ -n "$version" ] || fail "no package version in $build/CPackConfig.cmake"

echo "== staged install"
stage=$tmp/stage
DESTDIR=$stage cmake --install "$build" --prefix /usr >/dev/null
share=$stage/usr/share
for f in \
    "$stage/usr/bin/sudoku" "$stage/usr/bin/sudoku-batch" \
    "$share/applications/$app_id.desktop" "$share/metainfo/$app_id.metainfo.xml" \
    "$share/icons/hicolor/scalable/apps/$app_id.svg" \
    "$share/icons/hicolor/48x48/apps/$app_id.png" "$share/icons/hicolor/256x256/apps/$app_id.png" \
    "$share/man/man1/sudoku-batch.1.gz" "$share/man/man6/sudoku.6.gz"; do
  [ -f "$f" ] || fail "not installed: ${f#"$stage"}"
done
for size in 48 64 128 256; do
  file "$share/icons/hicolor/${size}x${size}/apps/$app_id.png" | grep -q "PNG image data, $size x $size," \
    || fail "the ${size}x${size} icon is not a $size x $size PNG"
done
desktop-file-validate "$share/applications/$app_id.desktop"
appstreamcli validate --no-net "$share/metainfo/$app_id.metainfo.xml"
for page in "$share"/man/man*/*.gz; do
  warnings=$(MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null) || fail "man cannot render $page"
  [ -z "$warnings" ] || fail "man page ${page##*/} has warnings: $warnings"
done

# One version everywhere: the project's, the metadata's release, the man
# page's and the batch tool's.
grep -q "<release version=\"$version\"" "$share/metainfo/$app_id.metainfo.xml" \
  || fail "the metainfo release is not $version"
zcat "$share/man/man1/sudoku-batch.1.gz" | grep -q "^\.TH .*\"sudoku-batch $version\"" \
  || fail "the man page is not for version $version"
[ "$("$stage/usr/bin/sudoku-batch" --version)" = "sudoku-batch $version" ] \
  || fail "sudoku-batch --version does not say $version"

echo "== Debian package"
(cd "$build" && cpack -G DEB -B "$tmp/pkg" >/dev/null)
debs=("$tmp"/pkg/*.deb)
if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then fail "cpack made no single .deb"; fi
deb=${debs[0]}
package=$(dpkg-deb -f "$deb" Package)
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "the package version is not $version"
dpkg-deb -f "$deb" Depends | grep -q libwxgtk || fail "the package does not depend on wxWidgets"

# An earlier copy would hide files the new package no longer has.
if dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "ok installed"; then
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get purge -y -qq "$package" >/dev/null
fi
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "$deb" >/dev/null
mapfile -t installed < <(dpkg-query -L "$package" | while read -r f; do [ -d "$f" ] || echo "$f"; done)
[ ${#installed[@]} -gt 0 ] || fail "the package installed no files"
for f in "${installed[@]}"; do
  [ -e "$f" ] || fail "installed package lacks $f"
done
[ "$(/usr/bin/sudoku-batch --version)" = "sudoku-batch $version" ] || fail "the installed sudoku-batch does not run"

echo "== installed program under Xvfb"
xvfb-run -a -s "-screen 0 1280x1024x24" "$0" --window-check

echo "== removal"
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get purge -y -qq "$package" >/dev/null
if dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "ok installed"; then
  fail "$package is still installed"
fi
for f in "${installed[@]}"; do
  [ ! -e "$f" ] || fail "$f is left after removal"
done
package=""
echo "check-install: all checks passed"
