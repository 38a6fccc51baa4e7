#!/usr/bin/env bash
# Editing while the picture is composed, as a person does it, after a first
# start with a flat 400 x 300 photo of (0, 128, 255) on the command line, the
# output size 600 x 450 and the window 1260 x 980 at the screen's top left;
# the settings panel is open, as at every start:
#  1. sizes typed into the size row's field (图片尺寸) and Enter, at a
#     person's pace: one the composition cannot hold, then 2400 x 1800;
#     F5; the opacity row's field (全局透明度) typed 60 and Enter, F5, then
#     100 again; the size 640 x 480;
#  2. a text element added at picture (40, 40) from the work area's menu;
#     the settings panel opened again (F2) and the element tapped (press and
#     release back to back), then F5 and Ctrl+S into C:\tapped.png;
#  3. the element's text row (文字) clicked and 80 characters typed in a
#     burst, 30 ms a key (four lines joined by "\n"), then Enter;
#  4. the element dragged with the element panel open (as the typing left
#     it): pressed, moved in four steps 0.1 s apart, released 150 x 120
#     further; F5;
#  5. the window closed by its close box and the question answered Yes.
# Passes when the refused size brings up the program's message for a bad
# size (UI text 336) once; the new opacity costs one composition (its CPU
# time below 1.75 times that of F5 at that opacity); after the tap the element
# shows on the screen and in the saved picture; the program is idle (1.5 s
# in which it uses next to no CPU time) within 12 s of the last key typed
# (a loaded machine stretches that); the text is
# drawn to its last line and column; after the drag the element shows at
# its new place only; and Action.spt holds the whole text typed, as the
# element list's row holds it, and the new place.
# Needs the win64 and native builds, ImageMagick and xdotool.
# Usage: tools/editing-check/run.sh [OUTPUT_FOLDER]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
out="${1:-$here/../../build/win64/editing-check}"
source "$here/../user-check.sh"
uc_under_xvfb "$@"

rm -f "$out"/shot-*.png
uc_build_inspector
uc_helper "$root/tools/Drive_win.cpp" "$out/drive.exe"
uc_native_helper "$root/tools/Decipher.cpp" "$out/decipher"
drive() { uc_wine "$out/drive.exe" "$@" | tr -d '\r'; }
settings_shown() { [ "$(uc_inspect settings)" = 1 ]; }
settings_hidden() { [ "$(uc_inspect settings)" = 0 ]; }
editor_shown() { uc_inspect row editor 0 >/dev/null; }

# The CPU time (clock ticks) the program has used so far.
program_ticks() {
  local pid ticks=0
  for pid in $(uc_pids "$(basename "$exe")"); do
    ticks=$((ticks + $(awk '{ print $14 + $15 }' "/proc/$pid/stat" 2>/dev/null || echo 0)))
  done
  echo "$ticks"
}
# Waits, at most LIMIT seconds, until the program has used under 3 ticks in
# each of three half seconds in a row; sets IDLE_MS (the wall time to the
# start of those quiet half seconds) and IDLE_TICKS (the CPU time used
# meanwhile); fails at the limit. With BEGUN set it waits first, 5 s at
# most, for the program to take up the work (3 ticks in a half second): on
# a loaded machine a key may wait a while before it is handled.
quiet_thrice() {
  local ticks
  ticks=$(program_ticks)
  if [ $((ticks - last_ticks)) -lt 3 ]; then quiet=$((quiet + 1)); else quiet=0; fi
  last_ticks=$ticks
  [ "$quiet" -ge 3 ]
}
busy() {
  local ticks
  ticks=$(program_ticks)
  [ $((ticks - last_ticks)) -ge 3 ] && return 0
  last_ticks=$ticks
  return 1
}
wait_idle() {  # LIMIT [BEGUN]
  local start first ok=0
  start=${EPOCHREALTIME/./}
  quiet=0
  last_ticks=$(program_ticks)
  first=$last_ticks
  sleep 0.5
  [ -z "${2:-}" ] || UC_POLL=0.5 uc_wait 5 busy || true
  UC_POLL=0.5 uc_wait "$1" quiet_thrice && ok=1
  IDLE_MS=$(((${EPOCHREALTIME/./} - start) / 1000 - 1500))
  IDLE_TICKS=$((last_ticks - first))
  [ "$ok" = 1 ]
}
# The keys go where the pointer is: it rests on the caption.
pointer_to_caption() {
  uc_window_geometry "^Quillmara"
  xdotool mousemove $((X + WIDTH / 2)) $((Y + 8))
  sleep 0.3
}
dark_in() {  # SHOT X Y W H: the dark pixels (the text's black) in that box
  convert "$1" -crop "$4x$5+$2+$3" +repage -colorspace Gray -threshold 30% -negate \
    -format '%[fx:round(mean*w*h)]' info:
}

convert -size 400x300 'xc:rgb(0,128,255)' PNG24:"$prefix/drive_c/photo.png"
uc_seen_before
uc_reg ImageSize 600x450
uc_reg WindowState 0
uc_reg WindowPosX 0
uc_reg WindowPosY 0
uc_reg WindowWidth 18900
uc_reg WindowHeight 14700
rm -f "$(dirname "$exe")/Action.spt"
uc_start 'C:\photo.png'
wait_idle 30 || true
uc_shot 0-start
uc_expect "the settings panel is open at the start" settings_shown

# 1. The size row, typed at a person's pace.
type_row() {  # ROW TEXT
  local x y
  read -r x y < <(uc_inspect row settings "$1") || true
  xdotool mousemove "${x:-0}" "${y:-0}" click 1
  sleep 1
  xdotool key End shift+Home
  xdotool type --delay 120 "$2"
  sleep 0.3
  xdotool key Return
}
type_size() { type_row 1 "$1"; }
type_size 100000x100000
uc_inspect boxes 20 >"$out/boxes.txt" || true
cat "$out/boxes.txt"
uc_shot 1-refused
refused_once() { [ "$(grep -c '无效或无法被兼容使用的错误分辨率参数' "$out/boxes.txt")" -eq 1 ] && [ "$(wc -l <"$out/boxes.txt")" -eq 1 ]; }
uc_expect "the refused size's message comes once" refused_once
wait_idle 30 || true
type_size 2400x1800
wait_idle 60 begun || true
echo "2400x1800 and Enter: $IDLE_TICKS ticks in $IDLE_MS ms"
uc_shot 1-accepted
pointer_to_caption
xdotool key F5
wait_idle 60 begun || true
echo "F5: $IDLE_TICKS ticks in $IDLE_MS ms"
# A new opacity costs one composition: a little more than F5 at that
# opacity, which takes the placed source kept; two compositions cost more
# than twice F5. 1.75 leaves room for a loaded machine's spread both ways.
type_row 5 60
wait_idle 60 begun || true
opacity_ticks=$IDLE_TICKS
echo "opacity 60 and Enter: $IDLE_TICKS ticks in $IDLE_MS ms"
uc_shot 1-opacity
pointer_to_caption
xdotool key F5
wait_idle 60 begun || true
refresh_ticks=$IDLE_TICKS
echo "F5 at opacity 60: $IDLE_TICKS ticks in $IDLE_MS ms"
once() { [ "$refresh_ticks" -gt 10 ] && [ $((opacity_ticks * 4)) -lt $((refresh_ticks * 7)) ]; }
uc_expect "the accepted opacity composes once (its CPU time below 1.75 times F5's)" once
type_row 5 100
wait_idle 60 begun || true
type_size 640x480
wait_idle 60 || true

# 2. A text element; the tap with the settings panel open, then F5 and
# Ctrl+S.
drive add 40 40 0
wait_idle 30 || true
uc_shot 2-added
uc_expect "the element panel opened, the settings panel closed" settings_hidden
tap_and_save() {  # NAME
  local name=$1 ox oy x y
  pointer_to_caption
  settings_shown || xdotool key F2
  wait_idle 30 || true
  uc_expect "$name: the settings panel open" settings_shown
  read -r ox oy < <(drive origin) || true
  xdotool mousemove $((${ox:-0} + 60)) $((${oy:-0} + 50))
  sleep 0.5
  xdotool click 1
  wait_idle 30 || true
  uc_shot "2-$name-pressed"
  pointer_to_caption
  xdotool key F5
  wait_idle 30 begun || true
  uc_shot "2-$name"
  local saved="$prefix/drive_c/$name.png"
  rm -f "$saved"
  xdotool key ctrl+s
  # The program's save window, then the system's file dialog.
  if uc_save_window_ok; then
    if read -r x y _ < <(uc_inspect file-name 20); then
      xdotool mousemove "$x" "$y" click 1
      xdotool key End shift+Home
      xdotool type --delay 20 "C:\\$name.png"
      xdotool key Return
    fi
  fi
  uc_wait 20 test -s "$saved" || true
  wait_idle 30 || true
  uc_expect "$name: the element on the screen" [ "$(dark_in "$out/shot-2-$name.png" $((ox + 40)) $((oy + 40)) 200 80)" -gt 50 ]
  uc_expect "$name: the picture saved" [ -s "$saved" ]
  if [ -s "$saved" ]; then
    convert "$saved" "$out/$name-saved.png"
    uc_expect "$name: the element in the saved picture" [ "$(dark_in "$out/$name-saved.png" 40 40 200 80)" -gt 50 ]
  fi
}
tap_and_save tapped

# 3. The element's text, typed in a burst.
pointer_to_caption
for _ in 1 2 3; do
  editor_shown && break
  xdotool key F2
  wait_idle 30 || true
done
uc_expect "the element panel open" editor_shown
text='Typed at 30 ms a key\nthe second line\nthe third line, then\nthe last one ends Z'
echo "typing ${#text} characters"
read -r x y < <(uc_inspect row editor 3) || true
xdotool mousemove "${x:-0}" "${y:-0}" click 1
sleep 1
xdotool type --delay 30 "$text"
xdotool key Return
idle=0
wait_idle 30 && idle=1
typed_ms=$IDLE_MS typed_ticks=$IDLE_TICKS
echo "idle $typed_ms ms after the last key, $typed_ticks ticks"
uc_shot 3-typed
idle_soon() { [ "$idle" = 1 ] && [ "$typed_ms" -le 12000 ]; }
uc_expect "the program idle within 12 s of the last key" idle_soon
read -r tx ty < <(drive origin) || true
echo "picture at ${tx:-?} ${ty:-?}"

# 4. The element dragged at a person's pace with the element panel open, as
# the typing left it: pressed inside it, four moves 0.1 s apart, released
# 150 x 120 further; then F5.
uc_expect "the element panel still open" editor_shown
xdotool mousemove $((tx + 60)) $((ty + 50))
sleep 0.5
xdotool mousedown 1
for step in 1 2 3 4; do
  sleep 0.1
  xdotool mousemove $((tx + 60 + step * 150 / 4)) $((ty + 50 + step * 30))
done
sleep 0.1
xdotool mouseup 1
wait_idle 30 begun || true
pointer_to_caption
xdotool key F5
wait_idle 30 begun || true
uc_shot 4-dragged
echo "dark pixels after the drag: $(dark_in "$out/shot-4-dragged.png" $((tx + 40)) $((ty + 40)) 140 110) at the old place," \
  "$(dark_in "$out/shot-4-dragged.png" $((tx + 190)) $((ty + 160)) 190 150) at the new one"
uc_expect "dragged: the element gone from its old place" \
  [ "$(dark_in "$out/shot-4-dragged.png" $((tx + 40)) $((ty + 40)) 140 110)" -lt 10 ]
uc_expect "dragged: the element at its new place" \
  [ "$(dark_in "$out/shot-4-dragged.png" $((tx + 190)) $((ty + 160)) 190 150)" -gt 50 ]

# 5. Closed with Yes: the elements are kept in Action.spt.
drive close
UC_POLL=1 uc_wait 20 uc_ended || true
uc_stop
"$out/decipher" "$(dirname "$exe")/Action.spt" | tr '\r' '\n' | iconv -f GBK -t UTF-8 | grep -v '^$' >"$out/action.txt" || true
cut -c1-160 "$out/action.txt"
whole_text() { grep -F -q "||$text||" "$out/action.txt"; }
uc_expect "Action.spt holds the whole text typed" whole_text
# Drawn to the end: dark pixels in the last fifth of the element's box, to
# the right and at the bottom, on the screenshot after the typing.
record=$(grep -F "||$text||" "$out/action.txt" | head -1 || true)
size=$(awk -F'[|][|]' '{ print $4 }' <<<"$record")
w=${size%%x*} h=${size#*x}
w=${w%%.*} h=${h%%.*}
pos=$(awk -F'[|][|]' '{ n = split($1, f, "###"); print f[n] }' <<<"$record")
px=${pos%%x*} py=${pos#*x}
echo "element box ${w:-?} x ${h:-?} at ${pos:-?} (41x41 before the drag)"
moved() { [ -n "$pos" ] && [ "${px%%.*}" -ge 181 ] && [ "${px%%.*}" -le 201 ] && [ "${py%%.*}" -ge 151 ] && [ "${py%%.*}" -le 171 ]; }
uc_expect "dragged: the element's record holds its new place" moved
drawn_to_the_end() {
  [ -n "$w" ] && [ -n "$h" ] && [ "$w" -gt 50 ] && [ "$h" -gt 30 ] &&
    [ "$(dark_in "$out/shot-3-typed.png" $((tx + 40 + w * 4 / 5)) $((ty + 40)) $((w / 5)) "$h")" -gt 10 ] &&
    [ "$(dark_in "$out/shot-3-typed.png" $((tx + 40)) $((ty + 40 + h * 4 / 5)) "$w" $((h / 5)))" -gt 10 ]
}
uc_expect "the text drawn to its last line and column" drawn_to_the_end
uc_verdict
