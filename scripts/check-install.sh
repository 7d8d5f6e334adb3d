#!/usr/bin/env bash
# Checks the program as an installed desktop application, from the build in
# BUILD_DIR (default build), without touching what is installed on this
# machine: the staged install validates (desktop entry, AppStream metadata,
# man pages, one version everywhere); the Debian package holds the same files
# with sound control fields and dependencies; and the programs unpacked from
# it run: the batch tool reports its version, the window appears (under Xvfb
# when there is no display) and closes on Ctrl+W. The package is never
# installed; the only packages this may install are the tools it needs.
#
# Usage: scripts/check-install.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."

# On an X display: PROGRAM starts, shows its window, and closes on its Exit
# key. The window is looked up by process as well as title, so that a copy
# already running on a desktop is never the one closed.
if [ "${1:-}" = --window-check ]; then
  program=$2
  export NO_AT_BRIDGE=1 GSETTINGS_BACKEND=memory GDK_BACKEND=x11
  "$program" & pid=$!
  wid=$(timeout 30 xdotool search --sync --all --onlyvisible --pid "$pid" --name '^Sudoku$' | head -n 1) || true
  if [ -z "$wid" ]; then
    kill "$pid" 2>/dev/null || true
    echo "check-install: $program showed no window" >&2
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
    echo "check-install: $program did not close on Ctrl+W" >&2
    exit 1
  fi
  wait "$pid"
  exit
fi

build=${1:-build}
app_id=io.github.sudokuhelper.Sudoku

scripts/install-deps.sh --only desktop-file-utils appstream man-db dpkg-dev file binutils xvfb xauth xdotool

fail() { echo "check-install: $*" >&2; exit 1; }

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

[ -f "$build/CMakeCache.txt" ] || cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j "$(nproc)"
cpack_value() { sed -n "s/^set($1 \"\(.*\)\")$/\1/p" "$build/CPackConfig.cmake"; }
version=$(cpack_value CPACK_PACKAGE_VERSION)
[ -n "$version" ] || fail "no package version in $build/CPackConfig.cmake"
package_name=$(cpack_value CPACK_PACKAGE_NAME)
[ -n "$package_name" ] || fail "no package name in $build/CPackConfig.cmake"

# The validators and the programs write caches and settings under the home
# folder: give them one of their own. X still needs the user's authority file.
export XAUTHORITY=${XAUTHORITY:-$HOME/.Xauthority}
export HOME=$tmp/home XDG_CONFIG_HOME=$tmp/home/.config XDG_DATA_HOME=$tmp/home/.local/share \
  XDG_CACHE_HOME=$tmp/home/.cache XDG_RUNTIME_DIR=$tmp/home/run
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME"
mkdir -m 700 "$XDG_RUNTIME_DIR"

# What the package must hold, relative to its root.
expected=(
  usr/bin/sudoku usr/bin/sudoku-batch
  "usr/share/applications/$app_id.desktop" "usr/share/metainfo/$app_id.metainfo.xml"
  "usr/share/icons/hicolor/scalable/apps/$app_id.svg"
  usr/share/man/man1/sudoku-batch.1.gz usr/share/man/man6/sudoku.6.gz
)
for lang in $(grep -v '^#' data/po/LINGUAS); do
  expected+=("usr/share/locale/$lang/LC_MESSAGES/sudoku.mo")
done
for size in 48 64 128 256; do
  expected+=("usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png")
done

echo "== staged install"
stage=$tmp/stage
DESTDIR=$stage cmake --install "$build" --prefix /usr >/dev/null
share=$stage/usr/share
for f in "${expected[@]}"; do
  [ -f "$stage/$f" ] || fail "not installed: /$f"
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
if ! (cd "$build" && cpack -G DEB -B "$tmp/pkg" >/dev/null); then
  # The logs cpack names are in the folder removed on exit.
  find "$tmp/pkg" -name '*Output.log' -exec tail -n 30 {} + >&2
  fail "cpack made no package"
fi
debs=("$tmp"/pkg/*.deb)
if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then fail "cpack made no single .deb"; fi
deb=${debs[0]}
dpkg-deb --info "$deb" >/dev/null || fail "dpkg-deb cannot read ${deb##*/}"

field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = "$package_name" ] || fail "the package is named '$(field Package)', not $package_name"
[ "$(field Version)" = "$version" ] || fail "the package version is '$(field Version)', not $version"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] \
  || fail "the package is for '$(field Architecture)', not $(dpkg --print-architecture)"
for f in Maintainer Section Description; do
  [ -n "$(field "$f")" ] || fail "the package has no $f field"
done

# The files: root's, the same as the staged install, programs executable and
# everything else not.
dpkg-deb --contents "$deb" >"$tmp/contents"
awk '$2 != "root/root" { print $6 }' "$tmp/contents" >"$tmp/not-root"
[ ! -s "$tmp/not-root" ] || fail "files in the package not owned by root: $(tr '\n' ' ' <"$tmp/not-root")"
awk '$1 !~ /^d/ { print $6 }' "$tmp/contents" | sort >"$tmp/packaged"
(cd "$stage" && find . ! -type d | sort) >"$tmp/staged"
diff -u "$tmp/staged" "$tmp/packaged" >"$tmp/files.diff" \
  || fail "the package's files differ from the staged install's (- staged, + packaged):
$(tail -n +3 "$tmp/files.diff")"
for f in "${expected[@]}"; do
  mode=$(awk -v f="./$f" '$6 == f { print $1 }' "$tmp/contents")
  case $f in
    usr/bin/*) want=-rwxr-xr-x ;;
    *) want=-rw-r--r-- ;;
  esac
  [ "$mode" = "$want" ] || fail "/$f is packaged as '$mode', not $want"
done

echo "== unpacked package"
root=$tmp/root
dpkg-deb -x "$deb" "$root"
for f in "${expected[@]}"; do
  [ -f "$root/$f" ] || fail "the unpacked package lacks /$f"
done
exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$root/usr/share/applications/$app_id.desktop")
[ -x "$root/usr/bin/$exec_name" ] || fail "the desktop entry starts '$exec_name', which the package lacks"

# Depends must name the package of every library the programs link, or the
# package installs on a machine that cannot run it.
depends=$(field Depends)
depends_names=" $(echo "$depends" | tr ',|' '\n\n' | sed 's/(.*)//; s/:.*//' | tr -d ' ' | tr '\n' ' ') "
for program in sudoku sudoku-batch; do
  binary=$root/usr/bin/$program
  file "$binary" | grep -q ', stripped' || fail "/usr/bin/$program is packaged with its debug information"
  ldd "$binary" >"$tmp/ldd" || fail "ldd cannot read /usr/bin/$program"
  ! grep -q 'not found' "$tmp/ldd" || fail "/usr/bin/$program misses libraries: $(grep 'not found' "$tmp/ldd")"
  for soname in $(objdump -p "$binary" | awk '$1 == "NEEDED" { print $2 }'); do
    path=$(awk -v s="$soname" '$1 == s && $2 == "=>" { print $3 }' "$tmp/ldd")
    [ -n "$path" ] || fail "/usr/bin/$program: ldd does not resolve $soname"
    # With merged /usr a library is found under /lib but may be listed under
    # /usr/lib, or the other way round.
    owner=""
    for candidate in "$path" "$(realpath "$path")" "/usr$path" "${path#/usr}"; do
      if owner=$(dpkg-query -S "$candidate" 2>/dev/null | grep -v '^diversion' | head -n 1 | cut -d: -f1) \
          && [ -n "$owner" ]; then
        break
      fi
    done
    [ -n "$owner" ] || fail "/usr/bin/$program links $path, which no installed package holds"
    [[ $depends_names == *" $owner "* ]] \
      || fail "/usr/bin/$program links $soname from $owner, which Depends does not name: $depends"
  done
done

[ "$("$root/usr/bin/sudoku-batch" --version)" = "sudoku-batch $version" ] \
  || fail "the packaged sudoku-batch does not say $version"

echo "== packaged program on X"
if [ -n "${DISPLAY:-}" ]; then
  "$0" --window-check "$root/usr/bin/sudoku"
else
  xvfb-run -a -s "-screen 0 1280x1024x24" "$0" --window-check "$root/usr/bin/sudoku"
fi
echo "check-install: all checks passed"
