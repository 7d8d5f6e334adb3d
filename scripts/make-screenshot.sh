#!/usr/bin/env bash
# Makes data/screenshot.png: the program from BUILD_DIR (default build) under
# Xvfb, Hard Board 3 loaded from the File menu, Runtime Analysis on.
# Needs xvfb, xdotool and imagemagick.
set -euo pipefail
cd "$(dirname "$0")/.."

for tool in xvfb-run xdotool import; do
  command -v "$tool" >/dev/null || { echo "make-screenshot: needs $tool (apt-get install xvfb xdotool imagemagick)" >&2; exit 1; }
done

build=${1:-build}
out=${2:-data/screenshot.png}
[ -x "$build/sudoku" ] || { echo "make-screenshot: no $build/sudoku; build it first" >&2; exit 1; }

if [ -z "${INSIDE_XVFB:-}" ]; then
  exec env INSIDE_XVFB=1 xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$build" "$out"
fi

export NO_AT_BRIDGE=1 GSETTINGS_BACKEND=memory GDK_BACKEND=x11
"$build/sudoku" & pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT

wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^Sudoku$' | head -n 1)
[ -n "$wid" ] || { echo "make-screenshot: the window did not appear" >&2; exit 1; }

tmp=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$tmp"' EXIT

# Returns once two screen grabs a moment apart are the same, so the program
# has finished drawing what the last keys asked for (menus included).
settle() {
  local previous="" current
  for _ in $(seq 50); do
    sleep 0.1
    import -window root -depth 8 "$tmp/grab.ppm"
    current=$(md5sum < "$tmp/grab.ppm")
    [ "$current" = "$previous" ] && return 0
    previous=$current
  done
  echo "make-screenshot: the window kept changing" >&2
  return 1
}

# Larger than the default size, so digits and shades read well.
xdotool windowsize --sync "$wid" 420 460
xdotool windowfocus --sync "$wid"
settle

# The sample items have no accelerators: open the File menu, whose first item
# (New) is then selected, and walk down to Hard Board 3, the eleventh below it.
xdotool key alt+f
settle
for _ in $(seq 11); do xdotool key Down; done
xdotool key Return
settle
xdotool key ctrl+r
settle

import -window "$wid" -depth 8 +repage -strip "$out"
xdotool key ctrl+w
wait "$pid" || true
echo "make-screenshot: wrote $out"
