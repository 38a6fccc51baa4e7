#!/usr/bin/env bash
# A batch run as a user starts it, under Xvfb (1280 x 1024): a first start
# writes the settings; then ShowTip "0", ImageRegionAuto "False", the input
# folder (10 photos) and the output folder are stored, the program starts,
# File > Batch processing is opened with the keyboard (the File menu clicked,
# then Down to its ninth item and Enter) and the panel's OK row is clicked.
# Leaves a screenshot before and after the run and lists the outputs.
# Needs the win64 build, ImageMagick and xdotool.
# Usage: tools/batch-check/run.sh [OUTPUT_FOLDER]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
build="$root/build/win64"
out="${1:-$build/batch-check}"
mkdir -p "$out"
rm -f "$out"/shot-*.png
xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
  set -u
  run="$1"; prefix="$2"; exe="$3"; out="$4"
  key="HKCU\\Software\\Brantwyk\\Quillmara\\Settings"
  reg() { "$run" --prefix "$prefix" reg add "$key" /v "$1" /d "$2" /f >/dev/null 2>&1; }
  start() { "$run" --prefix "$prefix" "$exe" "$@" & pid=$!; sleep 15; }
  # The program is ended through Wine, and the server is left to save the
  # registry as it exits (a killed server forgets what the run wrote).
  stop() {
    "$run" --prefix "$prefix" taskkill /f /im quillmara.exe >/dev/null 2>&1 || true
    WINEPREFIX="$(cd "$prefix" && pwd)" wineserver -w 2>/dev/null || true
    wait $pid 2>/dev/null || true
  }
  start
  stop
  rm -rf "$prefix/drive_c/batch-in" "$prefix/drive_c/batch-out"
  mkdir -p "$prefix/drive_c/batch-in" "$prefix/drive_c/batch-out"
  for i in $(seq 1 10); do
    convert -seed $i -size 640x480 plasma:fractal -quality 90 "$prefix/drive_c/batch-in/photo$i.jpg"
  done
  reg ShowTip 0
  reg ImageRegionAuto False
  reg InputFolder "C:\\batch-in"
  reg OutputFolder "C:\\batch-out"
  "$run" --prefix "$prefix" reg query "$key" 2>/dev/null | tr -d "\r" | grep -E "ShowTip|InputFolder|OutputFolder"
  start
  wid=$(xdotool search --name "Quillmara" | head -1)
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  echo "window $wid at $X,$Y size ${WIDTH}x$HEIGHT"
  import -window root "$out/shot-0-start.png"
  # The File menu is the first of the menu bar.
  xdotool mousemove $((X + 20)) $((Y + ${MENU_Y:-10})) click 1
  sleep 1
  import -window root "$out/shot-1-file-menu.png"
  for _ in $(seq 1 9); do xdotool key Down; sleep 0.2; done
  xdotool key Return
  sleep 3
  import -window root "$out/shot-2-batch-panel.png"
  # The OK row: the fifth of the panel, which stands 35 px inside the
  # right edge of the client area, 32 px from its top, 320 px wide.
  cx=$((X + WIDTH - 35 - 160)); cy=$((Y + ${CLIENT_TOP:-0} + 32 + ${ROW_HEIGHT:-20} * 4 + ${ROW_HEIGHT:-20} / 2))
  echo "OK row at $cx,$cy"
  xdotool mousemove $cx $cy click 1
  sleep ${RUN_WAIT:-40}
  xdotool mousemove $((X + 100)) $((Y + 300))
  sleep 1
  import -window root "$out/shot-3-after-run.png"
  ls -l "$prefix/drive_c/batch-out" > "$out/outputs.txt"
  stop
' _ "$root/tools/wine-run" "$out/wineprefix" "$build/bin/quillmara.exe" "$out"
cat "$out/outputs.txt"
ls "$out"/shot-*.png
