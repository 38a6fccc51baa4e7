#!/usr/bin/env bash
# The webcam window as a user meets it, under Xvfb with Wine's devices (no
# camera): opens it over a stand-in main window, answers the no-camera box,
# clicks the snap button and closes the window with Alt+F4, taking a
# screenshot after each step. Needs the win64 build and xdotool.
# Usage: tools/webcam-check/run.sh [OUTPUT_FOLDER]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
build="$root/build/win64"
out="${1:-$build/webcam-check}"
libs="${QM_LIB_DIR:-$build}"  # the built libraries of the tree
mkdir -p "$out"
rm -rf "$out/Snapshot" "$out/check.log" "$out"/shot-*.png
x86_64-w64-mingw32-g++-posix -std=c++20 -O1 -municode -mwindows -static \
  -DUNICODE -D_UNICODE -DWIN32_LEAN_AND_MEAN -DNOMINMAX -D_WIN32_WINNT=0x0601 -DWINVER=0x0601 \
  -I"$root" "$here/WebcamWindowCheck_win.cpp" -o "$out/webcam-check.exe" \
  "$libs/libqm_win.a" "$libs/libqm_core.a" "$libs/libqm_base.a" \
  -lgdiplus -lgdi32 -luser32 -lcomctl32 -luxtheme -lcomdlg32 -lshell32 -lshlwapi -lole32 -loleaut32 -luuid \
  -lmsimg32 -lwinmm -lavicap32 -ladvapi32 -lversion
cp -f "$build"/bin/zlib1.dll "$out"/ 2>/dev/null || true
xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
  set -u
  "$1" --prefix "$2" "$3/webcam-check.exe" &
  pid=$!
  sleep 10
  import -window root "$3/shot-1-opened.png"
  xdotool key Return
  sleep 2
  import -window root "$3/shot-2-after-ok.png"
  read -r _ x y < <(grep "^snap " "$3/check.log")
  xdotool mousemove "$x" "$y" click 1
  sleep 3
  import -window root "$3/shot-3-after-snap.png"
  xdotool key alt+F4
  sleep 2
  import -window root "$3/shot-4-closed.png"
  wait $pid || true
' _ "$root/tools/wine-run" "$build/wineprefix" "$out"
cat "$out/check.log"
