#!/usr/bin/env bash
# Dragging an element as a user would: after a first start, the program
# starts with a flat 400 x 300 picture of (0, 128, 255); a rectangle is
# added at picture (40, 40) from the pop-up menu, a click outside the
# picture closes the element panel, the picture is found again and the
# rectangle is dragged with SendInput from picture (100, 50) to (160, 110)
# in 10 steps. The last screenshot is checked at picture (190, 115) (grey,
# the rectangle) and (60, 50) (the picture's blue again).
# Needs the win64 build, ImageMagick, xdotool and python3-pil.
# Usage: tools/canvas-check/run.sh [OUTPUT_FOLDER]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
out="${1:-$here/../../build/win64/canvas-check}"
source "$here/../user-check.sh"
uc_under_xvfb "$@"

rm -f "$out"/shot-*.png
x86_64-w64-mingw32-g++-posix -std=c++20 -O1 -municode -static -DUNICODE -D_UNICODE \
  "$here/SendDrag_win.cpp" -o "$out/send-drag.exe"
convert -size 400x300 'xc:rgb(0,128,255)' PNG24:"$out/flat.png"
pixel() { convert "$1" -format "%[pixel:p{$2,$3}]" info:; }

uc_seen_before
cp -f "$out/flat.png" "$prefix/drive_c/flat.png"
uc_start 'C:\flat.png'
uc_shot 1-start
read -r px py < <(python3 "$here/find_picture.py" "$out/shot-1-start.png")
echo "picture at $px $py"
xdotool mousemove $((px + 40)) $((py + 40)) click 3
sleep 2
xdotool key Down Right Down Down Down Return
sleep 4
uc_shot 2-added
# Left of the picture, on the work area: closes the element panel.
xdotool mousemove $((px - 20)) $((py + 150)) click 1
sleep 4
xdotool mousemove 5 5
sleep 1
uc_shot 3-closed
read -r px py < <(python3 "$here/find_picture.py" "$out/shot-3-closed.png")
echo "picture again at $px $py"
uc_wine "$out/send-drag.exe" $((px + 100)) $((py + 50)) $((px + 160)) $((py + 110)) 10
sleep 4
xdotool mousemove 5 5
sleep 1
uc_shot 4-dragged
echo "picture (190, 115): $(pixel "$out/shot-4-dragged.png" $((px + 190)) $((py + 115)))"
echo "picture (60, 50): $(pixel "$out/shot-4-dragged.png" $((px + 60)) $((py + 50)))"
uc_stop
ls "$out"/shot-*.png
