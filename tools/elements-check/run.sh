#!/usr/bin/env bash
# Elements as a user meets them, under Xvfb (1280 x 1024): with ShowTip "0",
# ImageRegionAuto "False" and the current Version stored, quillmara.exe
# starts with a flat 400 x 300 picture of (0, 128, 255); through SendInput a
# circle is added at picture (40, 40) and a rectangle at (200, 150) from the
# work area's pop-up menu, the window is closed by its close box and the
# question answered Yes; after a restart a screenshot is taken and the
# colours at picture (96, 96) and (290, 165) printed, and Action.spt is
# deciphered. Needs the win64 and native builds, ImageMagick.
# Usage: tools/elements-check/run.sh [OUTPUT_FOLDER]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
build="$root/build/win64"
out="${1:-$build/elements-check}"
mkdir -p "$out"
rm -f "$out"/shot-*.png
x86_64-w64-mingw32-g++-posix -std=c++20 -O1 -municode -static -DUNICODE -D_UNICODE \
  "$here/Drive_win.cpp" -o "$out/drive.exe" -lgdi32
g++ -std=c++20 -O1 -fsanitize=address,undefined -I"$root" "$here/Decipher.cpp" \
  "$root/build/native/libqm_core.a" "$root/build/native/libqm_base.a" -o "$out/decipher"
convert -size 400x300 xc:"rgb(0,128,255)" "$out/flat.png"
xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
  set -u
  run="$1"; prefix="$2"; exe="$3"; out="$4"
  key="HKCU\\Software\\Brantwyk\\Quillmara\\Settings"
  reg() { "$run" --prefix "$prefix" reg add "$key" /v "$1" /d "$2" /f >/dev/null 2>&1; }
  drive() { "$run" --prefix "$prefix" "$out/drive.exe" "$@" | tr -d "\r"; }
  start() {
    "$run" --prefix "$prefix" "$exe" "$@" &
    pid=$!
    sleep 12
  }
  stop() {
    kill $pid 2>/dev/null || true
    WINEPREFIX="$(cd "$prefix" && pwd)" wineserver -k 2>/dev/null || true
    wait $pid 2>/dev/null || true
  }
  # A first start stores the current Version; then the set-up values.
  start
  stop
  reg ShowTip 0
  reg ImageRegionAuto False
  cp -f "$out/flat.png" "$prefix/drive_c/flat.png"
  rm -f "$(dirname "$exe")/Action.spt"
  start "C:\\flat.png"
  echo "origin: $(drive origin)"
  drive add 40 40 5
  sleep 3
  drive add 200 150 3
  sleep 3
  import -window root "$out/shot-1-added.png"
  drive close
  # The program ends by itself after Yes.
  for i in $(seq 1 20); do kill -0 $pid 2>/dev/null || break; sleep 1; done
  kill -0 $pid 2>/dev/null && echo "still running after the close" || echo "closed"
  stop
  "$run" --prefix "$prefix" reg query "$key" 2>/dev/null | tr -d "\r" | grep -E "ActionEnabled|WindowState|WindowWidth|Toolbar " || true
  start "C:\\flat.png"
  read -r x y < <(drive origin)
  echo "origin after restart: $x $y"
  import -window root "$out/shot-2-restart.png"
  for p in "96 96" "290 165" "20 20"; do
    set -- $p
    printf "picture (%s, %s): " "$1" "$2"
    convert "$out/shot-2-restart.png" -format "%[pixel:p{$((x + $1)),$((y + $2))}]\n" info:
  done
  stop
' _ "$root/tools/wine-run" "$out/wineprefix" "$build/bin/quillmara.exe" "$out"
"$out/decipher" "$build/bin/Action.spt" | tr "\r" "\n" | grep -v "^$" | cut -c1-120
