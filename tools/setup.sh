#!/usr/bin/env bash
# Installs everything the build, the tests and the program need on a fresh
# Debian machine (idempotent: what is present is skipped), then prepares the
# Wine prefix of the x86_64 build once, before tests start in parallel.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/.." && pwd)"

packages=(
  cmake ninja-build ccache g++ make pkg-config zlib1g-dev locales
  mingw-w64 libz-mingw-w64-dev googletest
  wine wine64 xvfb xauth fonts-wine fonts-wqy-microhei
  imagemagick libpng-tools pngcheck libjpeg-turbo-progs giflib-tools gifsicle icoutils
  python3 python3-pil
  # for the user checks in tools/*-check/: driving the program under Xvfb
  xdotool
  # for bench/: the reference codecs built against, optipng, and the font the
  # GIF comparison draws with
  libjpeg62-turbo-dev libspng-dev libpng-dev optipng fonts-dejavu-core
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -q
  $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# Wine takes its ANSI code page (936) from LC_ALL=zh_CN.UTF-8, and its
# file-name charset from the same locale: without the locale generated,
# Chinese file names cannot be created at all.
if ! locale -a 2>/dev/null | grep -qi '^zh_CN\.utf8$'; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo sed -i 's/^# *zh_CN.UTF-8 UTF-8/zh_CN.UTF-8 UTF-8/' /etc/locale.gen
  grep -q '^zh_CN.UTF-8 UTF-8' /etc/locale.gen || echo 'zh_CN.UTF-8 UTF-8' | $sudo tee -a /etc/locale.gen >/dev/null
  $sudo locale-gen >/dev/null
fi

# The Wine prefix lives in the x86_64 build folder.
mkdir -p "$root/build/win64"
"$here/wine-run" --prefix "$root/build/win64/wineprefix" --init
echo "setup: done"
