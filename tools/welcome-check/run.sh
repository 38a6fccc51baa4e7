#!/usr/bin/env bash
# The welcome window as a user meets it, under Xvfb: starts quillmara.exe
# with an empty settings key (the window opens at start while ShowTip is
# "1"), drags the list's scroll bar down, clicks the row
# "身份证照片 260x330", answers the question with Enter, then lists the
# settings the scheme stored; a second start is left alone and timed until
# the window has closed itself. Screenshots after each step. Needs the win64
# program and xdotool.
# Usage: tools/welcome-check/run.sh [OUTPUT_FOLDER]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
build="$root/build/win64"
out="${1:-$build/welcome-check}"
mkdir -p "$out"
rm -f "$out"/shot-*.png "$out/check.log"
xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
  set -u
  run="$1"; prefix="$2"; exe="$3"; out="$4"
  log() { echo "$*" >> "$out/check.log"; }
  shown() { xdotool search --name "快速方案" >/dev/null 2>&1; }
  wait_shown() { for _ in $(seq 1 60); do shown && return 0; sleep 1; done; return 1; }
  "$run" --prefix "$prefix" reg delete "HKCU\\Software\\Brantwyk" /f >/dev/null 2>&1 || true
  "$run" --prefix "$prefix" "$exe" &
  wait_shown || { log "the welcome window did not open"; exit 1; }
  sleep 4
  import -window root "$out/shot-1-start.png"
  read -r x y w h < <(xdotool search --name "快速方案" getwindowgeometry --shell | \
    awk -F= "/^X=/{x=\$2}/^Y=/{y=\$2}/^WIDTH=/{w=\$2}/^HEIGHT=/{h=\$2}END{print x, y, w, h}")
  log "welcome window at $x,$y size ${w}x$h"
  # The list stands at (18, 76), 480 x 270 pixels; its scroll bar at the
  # right edge. Dragging it down shows rows 11 to 19.
  sx=$((x + 18 + 477)); sy=$((y + 76 + 43))
  xdotool mousemove "$sx" "$sy" mousedown 1; sleep 0.3
  xdotool mousemove "$sx" $((sy + 55)); sleep 0.3
  xdotool mousemove "$sx" $((sy + 95)); sleep 0.3
  xdotool mouseup 1; sleep 1
  import -window root "$out/shot-2-scrolled.png"
  xdotool mousemove $((x + 80)) $((y + 76 + 183)) click 1; sleep 2
  import -window root "$out/shot-3-question.png"
  xdotool key Return; sleep 6
  import -window root "$out/shot-4-applied.png"
  shown && log "still open after Yes" || log "closed after Yes"
  "$run" --prefix "$prefix" reg query "HKCU\\Software\\Brantwyk\\Quillmara\\Settings" >> "$out/check.log" 2>&1 || true
  WINEPREFIX="$(cd "$prefix" && pwd)" wineserver -k 2>/dev/null || true
  sleep 2
  "$run" --prefix "$prefix" "$exe" &
  wait_shown || { log "the welcome window did not open again"; exit 1; }
  t0=$(date +%s)
  import -window root "$out/shot-5-next-start.png"
  while shown; do sleep 1; [ $(( $(date +%s) - t0 )) -gt 90 ] && break; done
  log "left alone, gone $(( $(date +%s) - t0 )) s after it showed"
  import -window root "$out/shot-6-gone.png"
  WINEPREFIX="$(cd "$prefix" && pwd)" wineserver -k 2>/dev/null || true
' _ "$root/tools/wine-run" "$build/wineprefix" "$build/bin/quillmara.exe" "$out"
cat "$out/check.log"
