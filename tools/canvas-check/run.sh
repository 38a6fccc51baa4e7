#!/usr/bin/env bash
# Dragging an element as a user would, under Xvfb (1280 x 1024): with
# ImageRegionAuto "False", ShowTip "0" and the running Version stored, the
# program starts with a flat 400 x 300 picture of (0, 128, 255); a rectangle
# is added at picture (40, 40) from the pop-up menu, a click outside the
# picture closes the element panel, the picture is found again and the
# rectangle is dragged with SendInput from picture (100, 50) to (160, 110)
# in 10 steps. The last screenshot is checked at picture (190, 115) (grey,
# the rectangle) and (60, 50) (the picture's blue again).
# Needs the win64 build, ImageMagick, xdotool and python3-pil.
# Usage: tools/canvas-check/run.sh [OUTPUT_FOLDER]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
build="$root/build/win64"
out="${1:-$build/canvas-check}"
mkdir -p "$out"
rm -f "$out"/shot-*.png
x86_64-w64-mingw32-g++-posix -std=c++20 -O1 -municode -static -DUNICODE -D_UNICODE \
  "$here/SendDrag_win.cpp" -o "$out/send-drag.exe"
convert -size 400x300 'xc:rgb(0,128,255)' PNG24:"$out/flat.png"
xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
  set -u
  run="$1"; prefix="$2"; exe="$3"; out="$4"; here="$5"
  key="HKCU\\Software\\Brantwyk\\Quillmara\\Settings"
  reg() { "$run" --prefix "$prefix" reg add "$key" /v "$1" /d "$2" /f >/dev/null 2>&1; }
  start() { "$run" --prefix "$prefix" "$exe" "$@" & pid=$!; sleep 14; }
  stop() {
    kill $pid 2>/dev/null || true
    WINEPREFIX="$(cd "$prefix" && pwd)" wineserver -k 2>/dev/null || true
    wait $pid 2>/dev/null || true
  }
  start   # the first start stores the running Version
  stop
  "$run" --prefix "$prefix" reg query "$key" /v Version 2>/dev/null | tr -d "\r" | awk "/Version/ {print \$3}" > "$out/version.txt"
  echo "Version $(cat "$out/version.txt")"
  cp -f "$out/flat.png" "$prefix/drive_c/flat.png"
  reg Version 10000   # the program is 1.0.0.0
  reg ShowTip 0
  reg ImageRegionAuto False
  start "C:\\flat.png"
  import -window root "$out/shot-1-start.png"
  read -r px py < <(python3 "$here/find_picture.py" "$out/shot-1-start.png")
  echo "picture at $px $py"
  xdotool mousemove $((px + 40)) $((py + 40)) click 3
  sleep 2
  xdotool key Down Right Down Down Down Return
  sleep 4
  import -window root "$out/shot-2-added.png"
  # Left of the picture, on the work area: closes the element panel.
  xdotool mousemove $((px - 20)) $((py + 150)) click 1
  sleep 4
  xdotool mousemove 5 5
  sleep 1
  import -window root "$out/shot-3-closed.png"
  read -r px py < <(python3 "$here/find_picture.py" "$out/shot-3-closed.png")
  echo "picture again at $px $py"
  "$run" --prefix "$prefix" "$out/send-drag.exe" $((px + 100)) $((py + 50)) $((px + 160)) $((py + 110)) 10
  sleep 4
  xdotool mousemove 5 5
  sleep 1
  import -window root "$out/shot-4-dragged.png"
  echo "picture (190, 115): $(convert "$out/shot-4-dragged.png" -format "%[pixel:p{$((px + 190)),$((py + 115))}]" info:)"
  echo "picture (60, 50): $(convert "$out/shot-4-dragged.png" -format "%[pixel:p{$((px + 60)),$((py + 50))}]" info:)"
  stop
' _ "$root/tools/wine-run" "$out/wineprefix" "$build/bin/quillmara.exe" "$out" "$here"
ls "$out"/shot-*.png
