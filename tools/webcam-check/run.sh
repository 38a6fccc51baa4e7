#!/usr/bin/env bash
# The webcam window as a user meets it, with Wine's devices (no camera):
# opens it over a stand-in main window, answers the no-camera box, clicks
# the snap button and closes the window with Alt+F4, taking a screenshot
# after each step. Needs the win64 build and xdotool.
# Usage: tools/webcam-check/run.sh [OUTPUT_FOLDER]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
out="${1:-$here/../../build/win64/webcam-check}"
exe="$out/webcam-check.exe"
source "$here/../user-check.sh"
uc_under_xvfb "$@"

libs="${QM_LIB_DIR:-$build}"  # the built libraries of the tree
rm -rf "$out/Snapshot" "$out/check.log" "$out"/shot-*.png
x86_64-w64-mingw32-g++-posix -std=c++20 -O1 -municode -mwindows -static \
  -DUNICODE -D_UNICODE -DWIN32_LEAN_AND_MEAN -DNOMINMAX -D_WIN32_WINNT=0x0601 -DWINVER=0x0601 \
  -I"$root" "$here/WebcamWindowCheck_win.cpp" -o "$exe" \
  "$libs/libqm_win.a" "$libs/libqm_core.a" "$libs/libqm_base.a" \
  -lgdiplus -lgdi32 -luser32 -lcomctl32 -luxtheme -lcomdlg32 -lshell32 -lshlwapi -lole32 -loleaut32 -luuid \
  -lmsimg32 -lwinmm -lavicap32 -ladvapi32 -lversion
cp -f "$build"/bin/zlib1.dll "$out"/ 2>/dev/null || true
uc_wine "$exe" &
uc_pid=$!
sleep 10
uc_shot 1-opened
xdotool key Return
sleep 2
uc_shot 2-after-ok
read -r _ x y < <(grep "^snap " "$out/check.log")
xdotool mousemove "$x" "$y" click 1
sleep 3
uc_shot 3-after-snap
xdotool key alt+F4
sleep 2
uc_shot 4-closed
wait "$uc_pid" || true
cat "$out/check.log"
