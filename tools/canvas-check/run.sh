#!/usr/bin/env bash
# Dragging an element as a user would: after a first start, the program
# starts with a flat 400 x 300 picture of (0, 128, 255); a rectangle is
# added at picture (40, 40) from the pop-up menu, a click outside the
# picture closes the element panel, the picture is found again and the
# rectangle is dragged with SendInput from picture (100, 50) to (160, 110)
# in 10 steps. Passes when the rectangle (grey) has moved: before the drag
# picture (60, 50) is grey and (190, 115) the picture's blue, after it the
# other way round.
# Needs the win64 build, ImageMagick, xdotool and python3-pil.
# Usage: tools/canvas-check/run.sh [OUTPUT_FOLDER]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
out="${1:-$here/../../build/win64/canvas-check}"
source "$here/../user-check.sh"
uc_under_xvfb "$@"

rm -f "$out"/shot-*.png
uc_helper "$here/SendDrag_win.cpp" "$out/send-drag.exe"
convert -size 400x300 'xc:rgb(0,128,255)' PNG24:"$out/flat.png"
blue="0 128 255"
grey() {  # shot, picture point: a grey, not the picture's blue
  local c
  read -r -a c <<<"$(uc_pixel "$1" $((px + $2)) $((py + $3)))"
  echo "$1 at picture ($2, $3): ${c[*]}"
  [ $(( c[0] > c[2] ? c[0] - c[2] : c[2] - c[0] )) -le 24 ] && [ $(( c[1] > c[2] ? c[1] - c[2] : c[2] - c[1] )) -le 24 ]
}
blue() { uc_near "$(uc_pixel "$1" $((px + $2)) $((py + $3)))" "$blue" 6; }

uc_seen_before
cp -f "$out/flat.png" "$prefix/drive_c/flat.png"
uc_start 'C:\flat.png'
uc_shot 1-start
read -r px py < <(python3 "$root/tools/find_picture.py" "$out/shot-1-start.png")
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
read -r px py < <(python3 "$root/tools/find_picture.py" "$out/shot-3-closed.png")
echo "picture again at $px $py"
uc_expect "the rectangle at picture (60, 50) before the drag" grey "$out/shot-3-closed.png" 60 50
uc_expect "the picture's blue at (190, 115) before the drag" blue "$out/shot-3-closed.png" 190 115
uc_wine "$out/send-drag.exe" $((px + 100)) $((py + 50)) $((px + 160)) $((py + 110)) 10
sleep 4
xdotool mousemove 5 5
sleep 1
uc_shot 4-dragged
uc_expect "the rectangle at picture (190, 115) after the drag" grey "$out/shot-4-dragged.png" 190 115
uc_expect "the picture's blue at (60, 50) after the drag" blue "$out/shot-4-dragged.png" 60 50
uc_stop
uc_verdict
