#!/usr/bin/env bash
# The crop view as a user meets it, under Xvfb (1280 x 1024): a first start
# writes the settings (and the current Version), ShowTip "0" is stored, and
# the program is started with an 800 x 600 PNG, red, green, blue and yellow
# by quadrant; the view opens by itself. The red quadrant is found in a
# screen capture, a rectangle inside it is Shift-dragged and F3 pressed;
# the last capture shows the work area with the composed crop.
# Needs the win64 build, ImageMagick and xdotool.
# Usage: tools/crop-check/run.sh [OUTPUT_FOLDER]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
build="$root/build/win64"
out="${1:-$build/crop-check}"
mkdir -p "$out"
rm -f "$out"/shot-*.png
convert -size 400x300 xc:'#FF0000' -size 400x300 xc:'#00FF00' +append \
  \( -size 400x300 xc:'#0000FF' -size 400x300 xc:'#FFFF00' +append \) -append "PNG24:$out/quadrants.png"
# ShowTip "0" as a registry file (regedit takes it where reg add did not stick).
{
  printf 'Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Software\\Brantwyk\\Quillmara\\Settings]\r\n"ShowTip"="0"\r\n'
} | iconv -f UTF-8 -t UTF-16LE | { printf '\xff\xfe'; cat; } > "$out/settings.reg"
xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
  set -u
  run="$1"; prefix="$2"; exe="$3"; out="$4"; here="$5"
  start() {
    "$run" --prefix "$prefix" "$exe" "$@" &
    pid=$!
    sleep 12
  }
  stop() {
    kill $pid 2>/dev/null || true
    WINEPREFIX="$(cd "$prefix" && pwd)" wineserver -k 2>/dev/null || true
    wait $pid 2>/dev/null || true
  }
  start
  stop
  "$run" --prefix "$prefix" regedit /s "Z:$(echo "$out/settings.reg" | sed "s|/|\\\\|g")"
  cp -f "$out/quadrants.png" "$prefix/drive_c/quadrants.png"
  start "C:\\quadrants.png"
  import -window root "$out/shot-1-view.png"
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
  import -window root "$out/shot-2-dragged.png"
  xdotool key F3
  sleep 6
  import -window root "$out/shot-3-composed.png"
  stop
' _ "$root/tools/wine-run" "$out/wineprefix" "$build/bin/quillmara.exe" "$out" "$here"
python3 "$here/find-red.py" --colours "$out/shot-3-composed.png"
ls "$out"/shot-*.png
