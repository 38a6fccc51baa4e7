#!/usr/bin/env bash
# The main window's frame as a user meets it, under Xvfb (1280 x 1024): a
# first start writes the settings, then ShowTip "0" and ImageRegionAuto
# "False" are stored and the program is started with a 1600 x 1200 photo at
# toolbar opacity index 0 and then 9, a screenshot of each; in the second
# run xdotool clicks the fifth palette swatch, and a third start shows the
# theme kept. Needs the win64 build, ImageMagick and xdotool.
# Usage: tools/frame-check/run.sh [OUTPUT_FOLDER]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
build="$root/build/win64"
out="${1:-$build/frame-check}"
mkdir -p "$out"
rm -f "$out"/shot-*.png
# A prefix of its own: the runs end its wine server.
x86_64-w64-mingw32-g++-posix -std=c++20 -O1 -municode -static -DUNICODE -D_UNICODE \
  "$here/FindSwatch_win.cpp" -o "$out/find-swatch.exe"
# A photo-like picture with detail everywhere, so that it shows through the bars.
convert -size 1600x1200 -seed 7 plasma:orange-navy -blur 0x2 "$out/photo.jpg"
# The prefix is made before the runs: a run that made it would hold its lock.
"$root/tools/wine-run" --prefix "$out/wineprefix" --init
xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
  set -u
  run="$1"; prefix="$2"; exe="$3"; out="$4"
  key="HKCU\\Software\\Brantwyk\\Quillmara\\Settings"
  reg() { "$run" --prefix "$prefix" reg add "$key" /v "$1" /d "$2" /f >/dev/null 2>&1; }
  start() {
    # The server that took the stored values ends first and saves them.
    WINEPREFIX="$(cd "$prefix" && pwd)" wineserver -w 2>/dev/null || true
    "$run" --prefix "$prefix" "$exe" "$@" &
    pid=$!
    sleep 25
  }
  # What these runs check is stored as it happens; the window is not asked to close.
  stop() {
    kill $pid 2>/dev/null || true
    WINEPREFIX="$(cd "$prefix" && pwd)" wineserver -k 2>/dev/null || true
    wait $pid 2>/dev/null || true
  }
  start
  # A killed wine server does not keep what the first start wrote: the
  # version it stored is written again, so the next start is not a first one.
  version=$("$run" --prefix "$prefix" reg query "$key" /v Version 2>/dev/null | tr -d "\r" |
    awk '"'"'/Version/ {print $NF}'"'"')
  stop
  reg Version "$version"
  cp -f "$out/photo.jpg" "$prefix/drive_c/frame-photo.jpg"
  photo="C:\\frame-photo.jpg"
  reg ShowTip 0
  reg ImageRegionAuto False
  reg ToolbarOpacity 0
  reg DefaultThemeColor "&HE1D6D5"
  start "$photo"
  import -window root "$out/shot-1-opacity0.png"
  stop
  reg ToolbarOpacity 9
  start "$photo"
  import -window root "$out/shot-2-opacity9.png"
  read -r x y < <("$run" --prefix "$prefix" "$out/find-swatch.exe" 4 | tr -d "\r")
  echo "fifth swatch at $x $y"
  xdotool mousemove "$x" "$y" click 1
  sleep 4
  xdotool mousemove 600 300
  sleep 2
  import -window root "$out/shot-3-after-swatch.png"
  stop
  start "$photo"
  import -window root "$out/shot-4-next-start.png"
  stop
  "$run" --prefix "$prefix" reg query "$key" /v DefaultThemeColor 2>/dev/null | tr -d "\r" | grep -i theme || true
' _ "$root/tools/wine-run" "$out/wineprefix" "$build/bin/quillmara.exe" "$out"
ls "$out"/shot-*.png
