#!/usr/bin/env bash
# Dragging an element as a user would: after a first start, the program
# starts with a flat 400 x 300 picture of (0, 128, 255); two rectangles are
# added from the pop-up menu, at picture (40, 40) and (90, 45) over it, and
# the second is switched off by a click on its check box in the element
# list; F8 (edit mode off) then closes the element panel with the work area
# showing the source alone, and a second F8 brings edit mode back with the
# panel still closed; a click outside the picture, the picture is found
# again and the drag by SendInput from picture (100, 50), where both
# rectangles lie, to (160, 110) in 10 steps takes the first, drawn one.
# Then (part 2) the program starts again with a 12-megapixel photo composed
# to 1000 x 750, and a rectangle, one of two, is dragged at a person's pace
# with xdotool. Passes when the panel closed at F8, and the first rectangle
# (grey) has moved: before the drag picture (60, 50) is grey and (190, 115)
# the picture's blue, after it the other way round; and in part 2, when the
# rectangle is under the pointer after the first moves, with the button
# still held, and stays where it was released.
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
grey() {  # shot, picture point: the rectangle's dark grey, neither the picture's blue nor the light work area
  local c
  read -r -a c <<<"$(uc_pixel "$1" $((px + $2)) $((py + $3)))"
  echo "$1 at picture ($2, $3): ${c[*]}"
  [ $(( c[0] > c[2] ? c[0] - c[2] : c[2] - c[0] )) -le 24 ] && [ $(( c[1] > c[2] ? c[1] - c[2] : c[2] - c[1] )) -le 24 ] &&
    [ "${c[1]}" -le 160 ]
}
blue() { uc_near "$(uc_pixel "$1" $((px + $2)) $((py + $3)))" "$blue" 6; }

# A fresh installation's settings, also when the check runs again.
uc_wine reg delete "$uc_key" /f >/dev/null 2>&1 || true
uc_seen_before
cp -f "$out/flat.png" "$prefix/drive_c/flat.png"
uc_start 'C:\flat.png'
uc_shot 1-start
read -r px py < <(python3 "$root/tools/find_picture.py" "$out/shot-1-start.png")
echo "picture at $px $py"
add_rectangle() {  # picture x y
  xdotool mousemove $((px + $1)) $((py + $2)) click 3
  sleep 2
  xdotool key Down Right Down Down Down Return
  sleep 4
}
add_rectangle 40 40
add_rectangle 90 45
uc_shot 2-added
# The element list: the widest list shown below the work area, 168 high;
# its rows 25 high under a header row, the check box 92 px in.
element_list() { uc_inspect tree | awk '$1 == "QmFormsControl" && $5 == 168 && $4 > 400 { print $2, $3; exit }'; }
if read -r lx ly < <(element_list); then
  xdotool mousemove $((lx + 92)) $((ly + 37)) click 1
  sleep 3
  xdotool mousemove 5 5
  sleep 1
  uc_shot 2b-switched-off
  uc_expect "the second rectangle switched off is not drawn" blue "$out/shot-2b-switched-off.png" 250 60
else
  uc_expect "the element list is shown" false
fi
uc_window_geometry "^Quillmara"
xdotool mousemove $((X + WIDTH / 2)) $((Y + 8)) key F8
sleep 3
uc_shot 2c-edit-mode-off
uc_expect "F8 closed the element panel" eval '[ -z "$(element_list)" ]'
xdotool key F8
sleep 3
uc_expect "edit mode back, the panel stays closed" eval '[ -z "$(element_list)" ]'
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

# 2. A 12-megapixel photo (flat, so that the picture can be found on the
# screen) composed to 1000 x 750 in a window of 1260 x 980; the settings
# panel closed by a click beside the picture, a rectangle added at picture
# (100, 60) and another at (100, 400), each panel closed the same way. With
# two elements a press composes the picture before the drag starts. The
# first rectangle is dragged at a person's pace: pressed at (130, 75), a
# tenth of a second, then six moves 40 ms apart to (310, 99), and the screen
# is taken with the button still held: the rectangle is under the pointer
# and gone from where it was. Then released, it stays there.
uc_stop
convert -size 4000x3000 'xc:rgb(0,128,255)' -quality 92 "$prefix/drive_c/big.jpg"
uc_reg ImageSize 1000x750
uc_reg WindowState 0
uc_reg WindowPosX 0
uc_reg WindowPosY 0
uc_reg WindowWidth 18900
uc_reg WindowHeight 14700
uc_start 'C:\big.jpg'
beside() {  # the work area right of the picture: closes an open panel
  xdotool mousemove 1200 500 click 1
  sleep 2
  xdotool mousemove 5 5
  sleep 0.5
}
add_rectangle() {  # X Y in picture pixels
  xdotool mousemove $((px + $1)) $((py + $2)) click 3
  sleep 1.5
  xdotool key Down Right Down Down Down Return
  sleep 2.5
  beside
}
beside
uc_shot 5-big
read -r px py < <(python3 "$root/tools/find_picture.py" "$out/shot-5-big.png") || true
echo "the big picture at $px $py"
uc_expect "the big picture found on the screen" [ -n "$px" ]
[ -n "$px" ] || { uc_stop; uc_verdict; }
add_rectangle 100 60
add_rectangle 100 400
uc_shot 6-big-added
read -r px py < <(python3 "$root/tools/find_picture.py" "$out/shot-6-big-added.png") || true
uc_expect "the rectangle at picture (130, 75) before the drag" grey "$out/shot-6-big-added.png" 130 75
uc_expect "the other rectangle at picture (130, 415)" grey "$out/shot-6-big-added.png" 130 415
uc_expect "the picture's blue at (310, 99) before the drag" blue "$out/shot-6-big-added.png" 310 99
xdotool mousemove $((px + 130)) $((py + 75))
sleep 0.5
moves=()
for step in 1 2 3 4 5 6; do moves+=(sleep 0.04 mousemove $((px + 130 + step * 30)) $((py + 75 + step * 4))); done
t0=${EPOCHREALTIME/./}
xdotool mousedown 1 sleep 0.06 "${moves[@]}"
uc_shot 7-big-moving
echo "the screen taken within $(((${EPOCHREALTIME/./} - t0) / 1000)) ms of the press"
uc_expect "moving: the rectangle under the pointer at (310, 99)" grey "$out/shot-7-big-moving.png" 310 99
uc_expect "moving: the picture's blue where it was, at (130, 75)" blue "$out/shot-7-big-moving.png" 130 75
xdotool mouseup 1
sleep 2
xdotool mousemove 5 5
sleep 0.5
uc_shot 8-big-dragged
uc_expect "the rectangle at picture (310, 99) after the drag" grey "$out/shot-8-big-dragged.png" 310 99
uc_expect "the picture's blue at (130, 75) after the drag" blue "$out/shot-8-big-dragged.png" 130 75
uc_stop
uc_verdict
