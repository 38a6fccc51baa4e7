#!/usr/bin/env bash
# The welcome window as a user meets it: starts quillmara.exe with an empty
# settings key (the window opens at start while ShowTip is "1"), drags the
# list's scroll bar down, clicks the row "身份证照片 260x330", answers the
# question with Enter, then reads the settings the scheme stored; a second
# start is left alone and timed until the window has closed itself.
# Passes when the window closed after Yes, the scheme's position (17) is
# stored (its other rows reach the store only when the program closes), and
# the left-alone window closed itself by its 30-second countdown, not before. Screenshots after each step. Needs the win64 program
# and xdotool.
# Usage: tools/welcome-check/run.sh [OUTPUT_FOLDER]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
out="${1:-$here/../../build/win64/welcome-check}"
source "$here/../user-check.sh"
uc_under_xvfb "$@"

rm -f "$out"/shot-*.png
shown() { uc_shown "快速方案"; }
gone() { ! shown; }
wait_shown() { UC_POLL=1 uc_wait 60 shown; }

uc_wine reg delete 'HKCU\Software\Brantwyk' /f >/dev/null 2>&1 || true
uc_build_inspector
# The window's countdown runs from its load: the steps up to the click
# leave it as much of its 30 seconds as they can.
UC_SETTLE=1 uc_start
wait_shown || { echo "the welcome window did not open"; exit 1; }
sleep 1
uc_shot 1-start
uc_client_area 快速方案
x=$CX y=$CY
echo "welcome window's client area at $x,$y"
# The list stands at (18, 76), 480 x 270 pixels; its scroll bar at the right
# edge. Dragging it down shows rows 11 to 19.
sx=$((x + 18 + 477)); sy=$((y + 76 + 43))
xdotool mousemove "$sx" "$sy" mousedown 1; sleep 0.3
xdotool mousemove "$sx" $((sy + 55)); sleep 0.3
xdotool mousemove "$sx" $((sy + 95)); sleep 0.3
xdotool mouseup 1; sleep 1
uc_shot 2-scrolled
xdotool mousemove $((x + 80)) $((y + 76 + 183)) click 1
# The question box is captioned with the product name alone.
uc_wait 20 uc_shown '^Quillmara$' || true
sleep 0.5
uc_shot 3-question
xdotool key Return
UC_POLL=1 uc_wait 30 gone || true
uc_shot 4-applied
uc_expect "the window closed after Yes" gone
uc_stop
for name in UserMode ImageSize ImageMask ShowTip; do echo "$name: $(uc_setting $name)"; done
uc_expect "UserMode 17 stored" [ "$(uc_setting UserMode)" = 17 ]
uc_start
wait_shown || { echo "the welcome window did not open again"; exit 1; }
t0=$(date +%s)
uc_shot 5-next-start
UC_POLL=1 uc_wait 90 gone || true
after=$(( $(date +%s) - t0 ))
echo "left alone, gone $after s after it showed"
uc_shot 6-gone
uc_expect "the left-alone window closed itself" gone
uc_expect "not before its 30-second countdown" [ "$after" -ge 20 ]
uc_stop
uc_verdict
