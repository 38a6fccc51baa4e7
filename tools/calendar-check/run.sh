#!/usr/bin/env bash
# The month calendar's weekday labels as a user meets them, after a first
# start with a flat 400 x 300 photo of (0, 128, 255) on the command line:
# a calendar element (January 2009) is added at picture (40, 40) from the
# work area's menu, and in the element panel its shape row (形状) is opened
# with the mouse and 月历2 (two weeks a row) picked from the list.
# Passes when the screen shows fourteen labels (labels.py reads them) of
# seven different characters, each the same a week later: the labels tell
# the days apart, as "日", "一" .. "六" do and a row of "周" does not.
# Needs the win64 program, ImageMagick, python3-pil and xdotool.
# Usage: tools/calendar-check/run.sh [OUTPUT_FOLDER]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
out="${1:-$here/../../build/win64/calendar-check}"
source "$here/../user-check.sh"
if [ -z "${QM_UNDER_XVFB:-}" ]; then rm -rf "$out"/shot-*.png "$out/wineprefix"; fi
uc_under_xvfb "$@"
uc_build_inspector
uc_helper "$root/tools/Drive_win.cpp" "$out/drive.exe"
drive() { uc_wine "$out/drive.exe" "$@" | tr -d '\r'; }
python=/usr/bin/python3  # Debian's, which has Pillow

convert -size 400x300 xc:"rgb(0,128,255)" "$out/flat.png"
cp -f "$out/flat.png" "$prefix/drive_c/flat.png"
uc_seen_before
rm -f "$(dirname "$exe")/Action.spt"
uc_start 'C:\flat.png'
uc_shot 0-photo
drive add 40 40 10  # the Add submenu's calendar
sleep 3
uc_shot 1-calendar
# The element editor's fifth row (from 0: its header, 位置, 位置规则, 文字,
# 形状) is the shape; a click opens its list.
if read -r x y < <(uc_inspect row editor 4); then
  xdotool mousemove "$x" "$y" click 1
  sleep 2
  if read -r x y < <(uc_inspect list-item 月历2); then xdotool mousemove "$x" "$y" click 1; else echo "no 月历2 in the list"; fi
else
  echo "no element editor"
fi
sleep 3
uc_shot 2-two-weeks
uc_stop
"$python" "$here/labels.py" "$out/shot-0-photo.png" "$out/shot-2-two-weeks.png" | tee "$out/labels.txt"
read -r -a same < <(sed -n 's/^same day a week later: //p' "$out/labels.txt")
apart=$(sed -n 's/^two days apart at least: //p' "$out/labels.txt")
worst_same=0
for n in "${same[@]}"; do [ "$n" -le "$worst_same" ] || worst_same=$n; done
ink=$(sed -n 's/^element at .* label ink //p' "$out/labels.txt")
uc_expect "the labels drawn (their grey ink found)" [ "${ink:-0}" -ge 100 -a "${#same[@]}" -eq 7 ]
uc_expect "each label the same a week later (at most 50 pixels of its cell differ)" [ "$worst_same" -le 50 ]
uc_expect "the seven days' labels differ (each pair by 80 pixels or more)" [ "${apart:-0}" -ge 80 ]
uc_verdict
