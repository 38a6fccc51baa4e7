#!/usr/bin/env bash
# The welcome window as a user meets it: starts quillmara.exe with an empty
# settings key (the window opens at start while ShowTip is "1"), drags the
# list's scroll bar down, clicks the row "身份证照片 260x330", answers the
# question with Enter, then lists the settings the scheme stored; a second
# start is left alone and timed until the window has closed itself.
# Screenshots after each step. Needs the win64 program and xdotool.
# Usage: tools/welcome-check/run.sh [OUTPUT_FOLDER]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
out="${1:-$here/../../build/win64/welcome-check}"
source "$here/../user-check.sh"
uc_under_xvfb "$@"

rm -f "$out"/shot-*.png
shown() { xdotool search --onlyvisible --name "快速方案" >/dev/null 2>&1; }
wait_shown() { for _ in $(seq 1 60); do shown && return 0; sleep 1; done; return 1; }

uc_wine reg delete 'HKCU\Software\Brantwyk' /f >/dev/null 2>&1 || true
uc_start
wait_shown || { echo "the welcome window did not open"; exit 1; }
sleep 4
uc_shot 1-start
uc_window_geometry "快速方案"
# The window draws its own frame around a client area of 516 x 390.
frame=$(( (WIDTH - 516) / 2 )); x=$((X + frame)); y=$((Y + HEIGHT - 390 - frame))
echo "welcome window's client area at $x,$y"
# The list stands at (18, 76), 480 x 270 pixels; its scroll bar at the right
# edge. Dragging it down shows rows 11 to 19.
sx=$((x + 18 + 477)); sy=$((y + 76 + 43))
xdotool mousemove "$sx" "$sy" mousedown 1; sleep 0.3
xdotool mousemove "$sx" $((sy + 55)); sleep 0.3
xdotool mousemove "$sx" $((sy + 95)); sleep 0.3
xdotool mouseup 1; sleep 1
uc_shot 2-scrolled
xdotool mousemove $((x + 80)) $((y + 76 + 183)) click 1; sleep 2
uc_shot 3-question
xdotool key Return; sleep 6
uc_shot 4-applied
shown && echo "still open after Yes" || echo "closed after Yes"
uc_stop
for name in UserMode ImageSize ImageMask ShowTip; do echo "$name: $(uc_setting $name)"; done
uc_start
wait_shown || { echo "the welcome window did not open again"; exit 1; }
t0=$(date +%s)
uc_shot 5-next-start
while shown; do sleep 1; [ $(( $(date +%s) - t0 )) -gt 90 ] && break; done
echo "left alone, gone $(( $(date +%s) - t0 )) s after it showed"
uc_shot 6-gone
uc_stop
