#!/usr/bin/env bash
# Windows closed through their own buttons, as a user closes them, with the
# free-checking heap on (a freed block reads 0xfeeefeee, so a control used
# after its window went faults at once) and Wine's crash dialog off (a fault
# ends the program): the welcome window's PNG row opens the template
# picker, whose welcome window must then take no click (its close box and a
# scheme row are clicked), and a double click on the picker's mask applies
# it; the about box (a second start with -about) closes with 确定; the
# save-options window (Ctrl+S) closes with 确定, its hover and pressed looks
# read from the screen on the way, and again with 取消; the slideshow
# builder (File > 保存为卡片程序) closes with 退出. After each step the
# program must still run. Prints a line per finding and exits non-zero on
# any failure. Needs the win64 program, xdotool and ImageMagick.
# Usage: tools/closing-check/run.sh [OUTPUT_FOLDER]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
out="${1:-$here/../../build/win64/closing-check}"
# The program runs from a folder of its own with one PNG mask beside it.
exe="$out/app/quillmara.exe"
source "$here/../user-check.sh"
if [ -z "${QM_UNDER_XVFB:-}" ]; then
  rm -rf "$out/app" "$out"/shot-*.png
  mkdir -p "$out/app/Mask"
  cp "$build/bin/quillmara.exe" "$build"/bin/*.dll "$out/app/"
  convert -size 64x64 xc:'rgba(255,0,0,0.5)' "$out/app/Mask/half-red.png"
fi
uc_under_xvfb "$@"

failures=0
pass() { echo "ok: $*"; }
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
running() { uc_running && uc_shown "^Quillmara "; }
gone() { ! uc_shown "$1"; }
wait_shown() { uc_wait "${2:-10}" uc_shown "$1"; }
wait_gone() { uc_wait 10 gone "$1"; }
# Sets cx, cy: the top left of the client area of the window CAPTION.
client_of() { uc_client_area "$1" && cx=$CX cy=$CY; }
# 0xRRGGBB of the screen pixel at x, y.
pixel() { import -window root -crop "1x1+$1+$2" -depth 8 txt:- | sed -n 's/.*#\([0-9A-Fa-f]\{6\}\).*/\1/p' | head -1; }
channels() { echo "$((16#${1:0:2})) $((16#${1:2:2})) $((16#${1:4:2}))"; }
still_running() { if running; then pass "the program runs after $1"; else fail "the program ended after $1"; fi; }

uc_wine reg add "HKLM\\Software\\Microsoft\\Windows NT\\CurrentVersion\\Image File Execution Options\\quillmara.exe" \
  /v GlobalFlag /t REG_DWORD /d 0x30 /f >/dev/null 2>&1
uc_wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
uc_seen_before
uc_reg ShowTip 1
uc_build_inspector

# ---- the welcome window and the template picker ----
uc_start
if wait_shown "快速方案" 20; then
  client_of 快速方案
  wx=$cx; wy=$cy; ww=$CW
  uc_window_geometry 快速方案
  wtop=$Y
  # The list stands at (18, 76) in rows of 30: row 1 is the PNG masks'.
  xdotool mousemove $((wx + 80)) $((wy + 76 + 45)) click 1
  if wait_shown "PNG 透明边框"; then
    sleep 2
    uc_shot 1-picker
    # The welcome window's close box (on the caption, above the client
    # area's right end) and its row 5 (a scheme: it would ask).
    xdotool mousemove $((wx + ww - 10)) $(( (wtop + wy) / 2 )) click 1
    sleep 1
    xdotool mousemove $((wx + 80)) $((wy + 76 + 5 * 30 + 15)) click 1
    sleep 2
    uc_shot 2-welcome-clicked
    if uc_shown "快速方案" && ! uc_shown "^Quillmara$"; then
      pass "the welcome window took no click while the picker was open"
    else
      fail "the welcome window took a click while the picker was open"
    fi
    client_of "PNG 透明边框"
    # The picker's list at (254, 8), rows of 25: row 1 is the mask.
    xdotool mousemove $((cx + 354)) $((cy + 8 + 37)) click --repeat 2 --delay 80 1
    if wait_gone "PNG 透明边框"; then pass "the picker closed at a double click"; else fail "the picker stayed open"; fi
    if wait_gone "快速方案"; then pass "the welcome window closed after the picker"; else fail "the welcome window stayed open"; fi
    sleep 2
    uc_shot 3-applied
  else
    fail "the PNG row opened no picker"
  fi
else
  fail "the welcome window did not open"
fi
still_running "the picker and the welcome window"

# ---- the about box ----
uc_wine "$exe" -about >/dev/null 2>&1 &
if wait_shown "^Quillmara$" 15; then
  sleep 2
  client_of Quillmara
  xdotool mousemove $((cx + 421)) $((cy + 271)) click 1
  if wait_gone "^Quillmara$"; then pass "the about box closed at 确定"; else fail "the about box stayed open"; fi
else
  fail "the about box did not open"
fi
sleep 1
still_running "the about box"

# ---- the save-options window ----
save_options() {
  uc_window_geometry "^Quillmara "
  xdotool mousemove $((X + WIDTH / 2)) $((Y + 8)) key ctrl+s
  wait_shown "^保存$"
}
if save_options; then
  sleep 2
  client_of 保存
  # 确定 at (154, 198), 103 x 24: a point of its face away from the text.
  bx=$((cx + 154 + 8)); by=$((cy + 198 + 12))
  normal=$(pixel "$bx" "$by")
  xdotool mousemove "$bx" "$by"; sleep 1.5
  hover=$(pixel "$bx" "$by")
  uc_shot 4-save-hover
  xdotool mousedown 1; sleep 1.5
  pressed=$(pixel "$bx" "$by")
  uc_shot 5-save-pressed
  xdotool mouseup 1
  echo "确定 normal #$normal, hover #$hover, pressed #$pressed"
  read -r nr ng nb <<<"$(channels "$normal")"; read -r hr hg hb <<<"$(channels "$hover")"
  read -r pr pg pb <<<"$(channels "$pressed")"
  # The theme's hover is 0.01 lighter, its pressed look 0.1 darker.
  if [ "$hover" != "$normal" ] && [ $((hr + hg + hb)) -ge $((nr + ng + nb)) ]; then pass "确定 shows its hover look"
  else fail "确定 shows no hover look"; fi
  if [ "$pr" -le $((nr - 8)) ] && [ "$pg" -le $((ng - 8)) ] && [ "$pb" -le $((nb - 8)) ]; then pass "确定 shows its pressed look"
  else fail "确定 shows no pressed look"; fi
  if wait_gone "^保存$"; then pass "the save-options window closed at 确定"; else fail "the save-options window stayed open"; fi
  # The save dialog follows 确定: it is cancelled.
  sleep 3
  uc_shot 6-save-dialog
  xdotool key Escape
  sleep 2
  still_running "确定 of the save-options window"
  if save_options; then
    sleep 2
    client_of 保存
    xdotool mousemove $((cx + 264 + 51)) $((cy + 198 + 12)) click 1
    if wait_gone "^保存$"; then pass "the save-options window closed at 取消"; else fail "the save-options window stayed open at 取消"; fi
  else
    fail "the save-options window did not open again"
  fi
else
  fail "the save-options window did not open"
fi
sleep 1
still_running "the save-options window"

# ---- the slideshow builder ----
uc_menu_item 8
if wait_shown "保存为卡片程序" 15; then
  sleep 2
  uc_shot 7-builder
  client_of 保存为卡片程序
  # 退出 at (366, 450), 103 x 24.
  xdotool mousemove $((cx + 366 + 51)) $((cy + 450 + 12)) click 1
  if wait_gone "保存为卡片程序"; then pass "the builder closed at 退出"; else fail "the builder stayed open"; fi
else
  fail "the builder did not open"
fi
sleep 1
still_running "the slideshow builder"
uc_shot 8-end
uc_stop

if [ "$failures" -gt 0 ]; then
  echo "closing check: $failures failure(s)"
  exit 1
fi
echo "closing check: all windows closed through their buttons"
