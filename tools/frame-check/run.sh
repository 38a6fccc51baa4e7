#!/usr/bin/env bash
# The main window's frame as a user meets it: after a first start,
# quillmara.exe is started with a 1600 x 1200 photo at toolbar opacity index
# 0 and then 9, a screenshot of each; in the second run xdotool clicks the
# fifth palette swatch, and a third start shows the theme kept. Passes when
# the swatch's colour (0x7C5445) is stored, its click turned the status bar
# from the first start's light grey to a dark blue-grey and the next start's
# status bar is that colour again.
# Needs the win64 build, ImageMagick and xdotool.
# Usage: tools/frame-check/run.sh [OUTPUT_FOLDER]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
out="${1:-$here/../../build/win64/frame-check}"
source "$here/../user-check.sh"
uc_under_xvfb "$@"

rm -f "$out"/shot-*.png
# A photo-like picture with detail everywhere, so that it shows through the bars.
convert -size 1600x1200 -seed 7 plasma:orange-navy -blur 0x2 "$out/photo.jpg"

uc_seen_before
cp -f "$out/photo.jpg" "$prefix/drive_c/frame-photo.jpg"
photo='C:\frame-photo.jpg'
uc_reg ToolbarOpacity 0
uc_reg DefaultThemeColor '&HE1D6D5'
status_bar() {  # shot: the colour of the status bar's empty middle
  uc_window_geometry "^Quillmara"
  uc_pixel "$out/shot-$1.png" $((X + WIDTH * 3 / 4)) $((Y + HEIGHT - 14)) >"$out/status-$1.txt"
}
uc_start "$photo"
uc_shot 1-opacity0
status_bar 1-opacity0
uc_stop
uc_reg ToolbarOpacity 9
uc_start "$photo"
uc_shot 2-opacity9
read -r x y < <(uc_inspect swatch 4)
echo "fifth swatch at $x $y"
xdotool mousemove "$x" "$y" click 1
sleep 4
xdotool mousemove 600 300
sleep 2
uc_shot 3-after-swatch
status_bar 3-after-swatch
uc_stop
uc_start "$photo"
uc_shot 4-next-start
status_bar 4-next-start
uc_stop
echo "DefaultThemeColor: $(uc_setting DefaultThemeColor)"
uc_expect "the fifth swatch's colour stored" [ "$(uc_setting DefaultThemeColor)" = 8148037 ]
read -r -a first <"$out/status-1-opacity0.txt"
read -r -a clicked <"$out/status-3-after-swatch.txt"
echo "status bar: first start ${first[*]}, after the swatch ${clicked[*]}, next start $(cat "$out/status-4-next-start.txt")"
uc_expect "a light grey status bar at the first start" [ "${first[0]}" -ge 200 ]
uc_expect "the swatch turned it dark blue-grey" \
  [ "${clicked[0]}" -le 160 -a "${clicked[2]}" -ge $((clicked[0] + 30)) ]
uc_expect "the next start's status bar is the same" uc_near "$(cat "$out/status-4-next-start.txt")" "${clicked[*]}" 2
uc_verdict
