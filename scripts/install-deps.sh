#!/usr/bin/env bash
# The one place that installs Debian packages for the project's scripts. It
# asks apt only when a package is missing, so a machine that has them all is
# left untouched.
#
#   scripts/install-deps.sh [PACKAGE...]       what the build, the program and
#                                             its tests need, plus PACKAGE...
#   scripts/install-deps.sh --only PACKAGE...  exactly PACKAGE..., nothing else
set -euo pipefail

base=(
  g++ cmake make pkg-config
  libgtest-dev libgmock-dev
  libwxgtk3.2-dev libgtk-3-dev
  xvfb xauth xdotool xclip
  gettext appstream wx3.2-i18n locales
  python3-pyatspi at-spi2-core dbus-daemon
)

need_locale=false
if [ "${1:-}" = --only ]; then
  shift
  if [ $# -eq 0 ]; then
    echo "usage: $0 --only PACKAGE..." >&2
    exit 2
  fi
  packages=("$@")
else
  packages=("${base[@]}" "$@")
  # The German start test (tests/gui_language_test.cpp) runs in this locale.
  locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\?8' || need_locale=true
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && ! $need_locale && exit 0

sudo=()
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null; then
    echo "install-deps: needs root (or sudo) to install: ${missing[*]}" >&2
    exit 1
  fi
  sudo=(sudo)
fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing missing packages: ${missing[*]}"
  "${sudo[@]}" apt-get update -qq
  # Through env: sudo would drop DEBIAN_FRONTEND from the environment.
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
if $need_locale; then
  echo "Making the de_DE.UTF-8 locale"
  "${sudo[@]}" localedef -i de_DE -f UTF-8 de_DE.UTF-8
fi
