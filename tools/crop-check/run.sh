#!/usr/bin/env bash
# The crop view as a user meets it: after a first start (ShowTip "0", and
# the view left to open by itself) the program is started with an 800 x 600
# PNG, red, green, blue and yellow by quadrant. The red quadrant is found in
# a screen capture, a rectangle inside it is Shift-dragged and F3 pressed;
# the last capture shows the work area with the composed crop. Passes when
# the view first shows all four colours and the composed crop red alone.
# A second start opens a 400 x 300 picture for an output of 398 x 298: the
# crop rectangle's caption then reads the same width of text on its two
# lines (399x299 [1.33] over 398x298 [1.34]; Verdana's digits are all as
# wide), so its first line is no wider than its second.
# Needs the win64 build, ImageMagick and xdotool.
# Usage: tools/crop-check/run.sh [OUTPUT_FOLDER]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
out="${1:-$here/../../build/win64/crop-check}"
source "$here/../user-check.sh"
uc_under_xvfb "$@"

rm -f "$out"/shot-*.png
convert -size 400x300 xc:'#FF0000' -size 400x300 xc:'#00FF00' +append \
  \( -size 400x300 xc:'#0000FF' -size 400x300 xc:'#FFFF00' +append \) -append "PNG24:$out/quadrants.png"

uc_start
uc_stop
uc_reg ShowTip 0
cp -f "$out/quadrants.png" "$prefix/drive_c/quadrants.png"
uc_start 'C:\quadrants.png'
uc_shot 1-view
read -r x0 y0 x1 y1 < <(python3 "$here/find-red.py" "$out/shot-1-view.png")
echo "red quadrant on screen: $x0,$y0 .. $x1,$y1"
ax=$(( x0 + (x1 - x0) / 5 )); ay=$(( y0 + (y1 - y0) / 5 ))
bx=$(( x0 + (x1 - x0) * 4 / 5 )); by=$(( y0 + (y1 - y0) * 4 / 5 ))
xdotool mousemove "$ax" "$ay"; sleep 0.5
xdotool keydown shift; sleep 0.3
xdotool mousedown 1; sleep 0.3
for i in 1 2 3 4 5 6 7 8; do
  xdotool mousemove $(( ax + (bx - ax) * i / 8 )) $(( ay + (by - ay) * i / 8 )); sleep 0.2
done
xdotool mouseup 1; sleep 0.3
xdotool keyup shift; sleep 0.5
uc_shot 2-dragged
xdotool key F3
sleep 6
uc_shot 3-composed
uc_stop
count() {  # shot, colour: its pure pixels in the capture
  python3 "$here/find-red.py" --colours "$1" | tr ' ' '\n' | sed -n "s/^$2=//p"
}
for shot in 1-view 3-composed; do echo "$shot: $(python3 "$here/find-red.py" --colours "$out/shot-$shot.png")"; done
four() { local c; for c in red green blue yellow; do [ "$(count "$out/shot-1-view.png" $c)" -ge 10000 ] || return 1; done; }
red_alone() {
  local c
  [ "$(count "$out/shot-3-composed.png" red)" -ge 10000 ] || return 1
  for c in green blue yellow; do [ "$(count "$out/shot-3-composed.png" $c)" -eq 0 ] || return 1; done
}
uc_expect "the view shows the four quadrants" four
uc_expect "the composed crop is red alone" red_alone

uc_reg ImageSize 398x298
convert -size 400x300 gradient:red-blue "PNG24:$prefix/drive_c/caption.png"
uc_start 'C:\caption.png'
uc_shot 4-caption
uc_stop
python3 "$here/caption-lines.py" "$out/shot-4-caption.png" >"$out/caption-lines.txt" || true
echo "caption lines (left right): $(paste -sd '/' "$out/caption-lines.txt")"
same_width() {
  local a b c d
  { read -r a b && read -r c d; } <"$out/caption-lines.txt" || return 1
  [ $(( (b - a) - (d - c) )) -le 2 ] && [ $(( (d - c) - (b - a) )) -le 2 ]
}
uc_expect "the caption's first line ends with its text" same_width
uc_verdict
