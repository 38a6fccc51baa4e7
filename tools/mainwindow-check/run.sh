#!/usr/bin/env bash
# The main window as a person meets it, in five starts, each with its
# screenshots and a verdict computed from them or from the disk:
#  1. scroll bars: a 3000 x 2000 photo at its own size; three clicks on the
#     horizontal bar's right arrow move the picture (the work area differs);
#     a size typed into 图片尺寸's drop-down and Enter: the drop-down list is
#     gone while the composition runs (the rows below the field show as
#     before); three wheel notches over the settings list scroll it; Esc
#     on that row's dropped list (opened by a click, Esc held a moment;
#     then F4 and Esc in one burst) closes the list and asks nothing (no
#     退出程序 box);
#  2. the mouse on the picture: a right click on the shown pixel (20, 20)
#     of a flat 400 x 300 picture adds a rectangle from the pop-up menu; the
#     rectangle is shown as far right of the picture's corner as below it;
#  3. edit mode off (RefreshNow "False") with a picture on the command
#     line: the work area shows that picture, and once the window is
#     maximised (a double click on its caption) once only, re-centred;
#  4. Cancel of a batch run of 30 photos, clicked once when the first
#     output is written: the run stops with fewer than 30 outputs, each a
#     whole picture;
#  5. the settings panel closed (F2) over a 476 x 300 picture that lay
#     under its splitter bar: the bar, now at the window's left edge over
#     the checkerboard, shows none of the picture's blue;
#  6. a second start with another picture while the template picker is
#     open over the maximised window: the window stays maximised and held,
#     the picker keeps the keyboard, Esc closes it and asks nothing (no
#     退出程序 box), then the window is put back to normal with the new
#     picture.
# Needs the win64 build, ImageMagick, xdotool, python3 and mingw-w64.
# Usage: tools/mainwindow-check/run.sh [OUTPUT_FOLDER]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
out="${1:-$here/../../build/win64/mainwindow-check}"
source "$here/../user-check.sh"
uc_under_xvfb "$@"

rm -f "$out"/shot-*.png
find_picture() { python3 "$root/tools/find_picture.py" "$@"; }
verdict() { uc_expect "$2" eval "$1"; }  # condition text, message
# How many pixels of AREA (WxH+X+Y) differ between two shots (by names).
differing() { compare -metric AE -fuzz "$3" "$out/shot-$1.png[$4]" "$out/shot-$2.png[$4]" null: 2>&1 || true; }

uc_seen_before

# 1. The scroll bars over the work area.
convert -size 2000x3000 gradient:red-blue -rotate 90 "$prefix/drive_c/wide.png"
uc_start 'C:\wide.png'
uc_client_area
echo "client area at $CX,$CY size ${CW}x$CH"
uc_shot 1-wide
# The horizontal bar runs above the splitter bar (8) and the status bar
# (23), 17 thick; its right arrow ends where the vertical bar (17) begins.
ax=$((CX + CW - 17 - 8)); ay=$((CY + CH - 8 - 23 - 9))
for _ in 1 2 3; do xdotool mousemove $ax $ay click 1; sleep 1; done
xdotool mousemove $((CX + CW / 2)) $((CY + 5))
sleep 1
uc_shot 2-scrolled
area="$((CW - 240))x$((CH / 2))+$((CX + 220))+$((CY + CH / 4))"
changed=$(differing 1-wide 2-scrolled 1% "$area")
echo "work-area pixels changed by the arrow: $changed"
verdict '[ "${changed%%.*}" -gt 1000 ] 2>/dev/null' "the scroll bar's arrow moves the picture"

# Three wheel notches over the settings list scroll it; five up bring it
# back to its first row.
read -r rx ry < <(uc_inspect row 1)
xdotool mousemove "$rx" $((ry + 150))
sleep 1
uc_shot 2a-before-wheel
for _ in 1 2 3; do xdotool click 5; sleep 0.4; done
sleep 2
uc_shot 2b-wheeled
moved=$(differing 2a-before-wheel 2b-wheeled 3% "160x300+$((rx - 80))+$((ry + 30))")
echo "settings-list pixels changed by the wheel: $moved"
verdict '[ "${moved%%.*}" -gt 3000 ] 2>/dev/null' "the wheel scrolls the settings list"
for _ in 1 2 3 4 5; do xdotool click 4; sleep 0.4; done
sleep 2

# A size typed into the first row's drop-down, and Enter: a picture of
# 2400 x 1800 takes the composition a while.
panel="110x200+$((rx - 55))+$((ry + 14))"  # the rows below the field
xdotool mousemove 5 5
sleep 1
uc_shot 2c-before-size
xdotool mousemove "$rx" "$ry" click 1
sleep 2
uc_shot 2d-size-list
xdotool type --delay 60 "2400x1800"
xdotool key Return mousemove 5 5
sleep 0.3
uc_shot 2e-composing
left=$(differing 2c-before-size 2e-composing 3% "$panel")
echo "rows below the size field changed while composing: $left pixels"
verdict '[ "${left%%.*}" -lt 200 ] 2>/dev/null' "the drop-down list is closed during the composition"
# Esc on the dropped list closes it and does nothing more.
list_shown() { uc_inspect list-shown; }
no_box() { ! uc_inspect box 2 Quillmara >/dev/null; }
sleep 4  # the composition of 2400 x 1800 ends
xdotool mousemove "$rx" "$ry" click 1
UC_POLL=0.2 uc_wait 5 list_shown || true
uc_expect "a click on the size row drops its list" list_shown
xdotool keydown Escape
sleep 0.15
xdotool keyup Escape
sleep 0.5
uc_expect "Esc closed the list" eval '! list_shown'
uc_shot 2f-esc-on-list
uc_expect "Esc on the list asks nothing" no_box
# F4 (the box still has the keyboard) drops the list again, Esc at once.
xdotool key F4 Escape
sleep 0.5
uc_shot 2g-f4-and-esc
uc_expect "F4 and Esc in a burst: the list closed" eval '! list_shown'
uc_expect "and nothing asked" no_box
uc_stop

# 2. A rectangle added where the right click was.
convert -size 400x300 'xc:rgb(0,128,255)' PNG24:"$prefix/drive_c/flat.png"
uc_start 'C:\flat.png'
uc_shot 3-flat
if read -r px py < <(find_picture "$out/shot-3-flat.png"); then
  echo "picture at $px $py"
  xdotool mousemove $((px + 20)) $((py + 20)) click 3
  sleep 2
  xdotool key Down Right Down Down Down Return
  sleep 4
  # Left of the picture, on the work area: closes the element panel.
  xdotool mousemove $((px - 20)) $((py + 150)) click 1
  sleep 4
  xdotool mousemove 5 5
  sleep 1
  uc_shot 4-rectangle
  read -r px py < <(find_picture "$out/shot-4-rectangle.png" 100) || true
  # The rectangle's top-left: the first grey pixel (its fill and its black
  # line; the selection's handles over the blue are not grey) inside the
  # picture, nearest its corner.
  offset=$(convert "$out/shot-4-rectangle.png" -crop 120x120+"$px"+"$py" +repage -depth 8 txt:- | python3 -c '
import re, sys
best = None
for line in sys.stdin:
    m = re.match(r"(\d+),(\d+): \((\d+),(\d+),(\d+)", line)
    if not m: continue
    x, y, r, g, b = map(int, m.groups())
    grey = abs(r - g) <= 6 and abs(g - b) <= 6
    if grey and x >= 2 and y >= 2 and (best is None or x + y < best[0] + best[1]):
        best = (x, y)
print(*best if best else (-1, -1))')
  echo "rectangle's top-left from the picture's: $offset"
  read -r dx dy <<<"$offset"
  verdict '[ "$dx" -ge 15 ] && [ "$dx" -le 25 ] && [ "$dx" -eq "$dy" ]' "the rectangle stands where the right click was"
else
  verdict false "the flat picture is shown"
fi
uc_stop

# 3. Edit mode off shows the source picture alone.
uc_reg RefreshNow False
uc_start 'C:\flat.png'
uc_shot 5-edit-mode-off
verdict 'find_picture "$out/shot-5-edit-mode-off.png" 390 >/dev/null' "edit mode off shows the picture"
uc_window_geometry "^Quillmara"
xdotool mousemove $((X + WIDTH / 2)) $((Y + 8)) click --repeat 2 --delay 80 1
maximised() { uc_window_geometry "^Quillmara" && [ "$WIDTH" -ge 1280 ]; }
uc_wait 10 maximised || true
sleep 3
uc_shot 5b-maximised
shown=$(uc_count "$out/shot-5b-maximised.png" "0 128 255")
echo "window ${WIDTH}x$HEIGHT; the picture's pixels on the screen: $shown (one copy: 120000)"
verdict '[ "$WIDTH" -ge 1280 ] && [ "$shown" -ge 119000 ] && [ "$shown" -le 121000 ]' "the maximised window shows the picture once"
uc_stop
uc_reg RefreshNow True

# 4. Cancel of a batch run.
rm -rf "$prefix/drive_c/batch-in" "$prefix/drive_c/batch-out"
mkdir -p "$prefix/drive_c/batch-in" "$prefix/drive_c/batch-out"
for i in $(seq 10 39); do
  convert -size 480x360 "xc:rgb($((i * 6)),90,160)" -quality 90 "$prefix/drive_c/batch-in/photo$i.jpg"
done
uc_reg InputFolder 'C:\batch-in'
uc_reg OutputFolder 'C:\batch-out'
uc_start
uc_batch_panel
uc_shot 6-batch-panel
uc_batch_row 4
outputs() { find "$prefix/drive_c/batch-out" -type f | wc -l; }
some_output() { [ "$(outputs)" -ge 1 ]; }
uc_wait 60 some_output || true
uc_batch_row 5
echo "Cancel clicked with $(outputs) outputs written"
# The run has ended when nothing more comes for five seconds.
last=-1 still=0
run_ended() {
  local now
  now=$(outputs)
  if [ "$now" -eq "$last" ]; then still=$((still + 1)); else still=0; last=$now; fi
  [ $still -ge 5 ] || [ "$now" -ge 30 ]
}
UC_POLL=1 uc_wait 300 run_ended || true
uc_shot 7-cancelled
written=$(outputs)
echo "outputs: $written of 30"
verdict '[ "$written" -ge 1 ] && [ "$written" -lt 30 ]' "Cancel stops the batch run"
whole=0
for f in "$prefix/drive_c/batch-out"/*; do identify "$f" >/dev/null 2>&1 && whole=$((whole + 1)); done
verdict '[ "$whole" -eq "$written" ]' "every output is a whole picture ($whole of $written)"
uc_stop

# 5. The splitter bar after the settings panel closes. With the panel open
# it stands beside the panel, over the left edge of a 476 x 300 picture.
convert -size 476x300 'xc:rgb(0,128,255)' PNG24:"$prefix/drive_c/under-bar.png"
uc_start 'C:\under-bar.png'
uc_client_area
uc_shot 8-panel-open
uc_window_geometry "^Quillmara"
xdotool mousemove $((X + WIDTH / 2)) $((Y + 8)) key F2
sleep 4
uc_shot 9-panel-closed
# The bar: the window's seven leftmost columns, between the menu and the
# status bar; blue there (well above its red) is the picture's.
bluish=$(convert "$out/shot-9-panel-closed.png" -crop 7x$((CH - 60))+$CX+$((CY + 10)) +repage -depth 8 txt:- |
  awk -F'[(),]' 'NR > 1 && $5 > $3 + 40 { n++ } END { print n + 0 }')
echo "blue pixels in the splitter bar after the panel closed: $bluish"
verdict '[ "$bluish" -eq 0 ]' "the splitter bar keeps nothing of where it stood"
uc_stop

# 6. A second start over the template picker.
convert -size 300x200 'xc:rgb(255,128,0)' PNG24:"$prefix/drive_c/second.png"
uc_reg WindowState 2
uc_start
main_state() { uc_inspect main-state; }
# The scheme button, 110 x 24: its right click pops up the template menu,
# whose sixth entry opens the picker.
read -r _ bx by _ < <(uc_inspect tree | awk '$4 == 110 && $5 == 24' | head -1) || true
xdotool mousemove $((bx + 55)) $((by + 12)) click 3
sleep 1
xdotool key Down Down Down Down Down Return
if uc_wait 10 uc_shown "^模版$"; then
  sleep 1
  uc_expect "the window maximised under the picker ($(main_state))" eval '[ "$(main_state)" = "disabled maximised" ]'
  uc_wine "$exe" 'C:\second.png' >/dev/null 2>&1 &
  sleep 6
  uc_shot 10-second-start-over-picker
  mapfile -t keys < <(uc_inspect keyboard)
  echo "in front: ${keys[0]:-}; keyboard: ${keys[1]:-}; main window $(main_state)"
  uc_expect "the picker keeps the keyboard" test "${keys[1]:-}" = "模版"
  uc_expect "the window stays maximised and held" eval '[ "$(main_state)" = "disabled maximised" ]'
  xdotool key Escape
  uc_expect "Esc closes the picker" uc_wait 5 eval '! uc_shown "^模版$"'
  uc_expect "and asks nothing" eval '! uc_inspect box 2 Quillmara >/dev/null'
  sleep 2
  uc_shot 11-picker-closed
  uc_expect "then the window is put back to normal ($(main_state))" eval '[ "$(main_state)" = "enabled normal" ]'
  orange=$(uc_count "$out/shot-11-picker-closed.png" "255 128 0")
  uc_expect "with the new picture ($orange of its pixels shown)" test "$orange" -ge 50000
else
  uc_expect "the template picker opened" false
fi
uc_stop
uc_reg WindowState 0

ls "$out"/shot-*.png
uc_verdict
