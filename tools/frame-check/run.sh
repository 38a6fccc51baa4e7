#!/usr/bin/env bash
# The main window's frame as a user meets it: after a first start,
# quillmara.exe is started with a 1600 x 1200 photo at toolbar opacity index
# 0 and then 9, a screenshot of each; in the second run xdotool clicks the
# fifth palette swatch, then holds Ctrl as a person does while the pointer
# rests on the first swatch (Ctrl pressed, a click, Ctrl released: at a
# person's pace, then in one burst) and cancels the colour dialog each
# opens by Esc; a third start shows the theme kept. Passes when the
# swatch's colour (0x7C5445) is stored, its click turned the status bar
# from the first start's light grey to a dark blue-grey, each Ctrl+click
# opened the colour dialog and changed nothing, and the next start's status
# bar is that colour again.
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
# Ctrl+click on the first swatch, the pointer at rest on it: no mouse move
# comes between the key and the click.
dialog_seen() { UC_POLL=0.2 uc_wait 5 uc_shown "^颜色$"; }
dialog_gone() { ! uc_shown "^颜色$"; }
dialog_has_keys() { [ "$(uc_inspect keyboard | sed -n 2p)" = "颜色" ]; }
cancel_dialog() {
  uc_expect "the colour dialog has the keyboard" uc_wait 5 dialog_has_keys
  # Esc a moment later, as a person presses it: under Xvfb an Esc sent the
  # instant the dialog names the keyboard after a burst is now and then lost.
  sleep 1
  xdotool key Escape
  uc_expect "Esc closed the dialog" uc_wait 5 dialog_gone
}
read -r x y < <(uc_inspect swatch 0)
xdotool mousemove "$x" "$y"
sleep 1
xdotool keydown ctrl
sleep 0.3
xdotool click 1
sleep 0.3
xdotool keyup ctrl
uc_expect "Ctrl+click at a person's pace opens the colour dialog" dialog_seen
uc_shot 3b-colour-dialog
cancel_dialog
xdotool mousemove "$x" "$y"
sleep 1
xdotool keydown ctrl click 1 keyup ctrl
uc_expect "Ctrl+click in one burst opens the colour dialog" dialog_seen
cancel_dialog
uc_expect "the cancelled dialogs stored no colour" [ -z "$(uc_setting ThemeColorPalette1)" ]
xdotool mousemove 600 300
sleep 1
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
