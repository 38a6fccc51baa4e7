#!/usr/bin/env bash
# The webcam window as a user meets it, with Wine's devices (no camera):
# opens it over a stand-in main window, answers the no-camera box, clicks
# the snap button and closes the window with Alt+F4, taking a screenshot
# after each step. Passes when the window opened with its snap button, a
# snap without a camera wrote and composed nothing, and Alt+F4 closed the
# window. Needs the win64 build and xdotool.
# Usage: tools/webcam-check/run.sh [OUTPUT_FOLDER]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
out="${1:-$here/../../build/win64/webcam-check}"
exe="$out/webcam-check.exe"
source "$here/../user-check.sh"
uc_under_xvfb "$@"

libs="${QM_LIB_DIR:-$build}"  # the built libraries of the tree
rm -rf "$out/Snapshot" "$out/check.log" "$out"/shot-*.png
uc_helper "$here/WebcamWindowCheck_win.cpp" "$exe" -mwindows \
  -DWIN32_LEAN_AND_MEAN -DNOMINMAX -D_WIN32_WINNT=0x0601 -DWINVER=0x0601 -I"$root" \
  "$libs/libqm_win.a" "$libs/libqm_core.a" "$libs/libqm_base.a"
cp -f "$build"/bin/zlib1.dll "$out"/ 2>/dev/null || true
logged() { [ -f "$out/check.log" ] && tr -d '\r' <"$out/check.log" | grep -qx "$1"; }
wait_logged() { UC_POLL=1 uc_wait "${2:-60}" logged "$1"; }
# The no-camera box: a second window captioned as the stand-in main window.
boxes() { xdotool search --onlyvisible --name '^Quillmara$' 2>/dev/null | wc -l; }
uc_wine "$exe" &
uc_pid=$!
wait_logged "snap [0-9]* [0-9]*" || true
box_shown() { [ "$(boxes)" -ge 2 ]; }
UC_POLL=1 uc_wait 30 box_shown || true
sleep 1
uc_shot 1-opened
uc_expect "the no-camera box shown" box_shown
xdotool key Return
sleep 2
uc_shot 2-after-ok
read -r _ x y < <(tr -d '\r' <"$out/check.log" | grep "^snap ")
xdotool mousemove "$x" "$y" click 1
sleep 3
uc_shot 3-after-snap
xdotool key alt+F4
# A window that stays open is ended here, and the check fails below.
wait_logged "snapshot files [0-9]*" 30 || uc_stop
uc_shot 4-closed
wait "$uc_pid" 2>/dev/null || true
cat "$out/check.log"
uc_expect "the window opened with its snap button" logged "snap [0-9]* [0-9]*"
uc_expect "no snapshot without a camera" logged "snapshot files 0"
uc_expect "nothing composed" bash -c "! grep -q Image '$out/check.log'"
uc_expect "Alt+F4 closed the window" logged "closed yes"
uc_verdict
