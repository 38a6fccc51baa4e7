#!/usr/bin/env bash
# The main window as a person meets it, four things in four starts, each
# with its screenshots and a verdict computed from them or from the disk:
#  1. scroll bars: a 3000 x 2000 photo at its own size; three clicks on the
#     horizontal bar's right arrow move the picture (the work area differs);
#  2. the mouse on the picture: a right click on the shown pixel (20, 20)
#     of a flat 400 x 300 picture adds a rectangle from the pop-up menu; the
#     rectangle is shown as far right of the picture's corner as below it;
#  3. edit mode off (RefreshNow "False") with a picture on the command
#     line: the work area shows that picture;
#  4. Cancel of a batch run of 30 photos, clicked once when the first
#     output is written: the run stops with fewer than 30 outputs, each a
#     whole picture.
# Needs the win64 build, ImageMagick, xdotool, python3 and mingw-w64.
# Usage: tools/mainwindow-check/run.sh [OUTPUT_FOLDER]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
out="${1:-$here/../../build/win64/mainwindow-check}"
source "$here/../user-check.sh"
uc_under_xvfb "$@"

rm -f "$out"/shot-*.png
find_picture() { python3 "$here/../canvas-check/find_picture.py" "$@"; }
verdict() { uc_expect "$2" eval "$1"; }  # condition text, message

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
changed=$(compare -metric AE -fuzz 1% "$out/shot-1-wide.png[$area]" "$out/shot-2-scrolled.png[$area]" null: 2>&1 || true)
echo "work-area pixels changed by the arrow: $changed"
verdict '[ "${changed%%.*}" -gt 1000 ] 2>/dev/null' "the scroll bar's arrow moves the picture"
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

ls "$out"/shot-*.png
uc_verdict
