#!/usr/bin/env bash
# What a start reads, stored where a user or a damaged disk may leave it,
# after a first start and a start with a flat 400 x 300 photo for the time
# and the CPU a start takes:
#  1. window placements (WindowWidth, WindowHeight, WindowPosX, WindowPosY
#     in twips, WindowState 0): sizes of -2147483648 and 2147483647,
#     positions of -2147483648 and 2147483647, a window off the screen's
#     right and one whose caption lies above the screen. Each start must
#     show the main window (read from the screen) at least 420 x 300 and no
#     larger than the screen and its frame, its caption on the work area
#     with 120 pixels of it at least (or all of it);
#  2. an Action.spt of 100,000 elements and one of 1,000, the most a
#     script carries: each start shows its main window within five seconds
#     of the photo start's time (or twice it), below 1 GB resident and with
#     CPU under the photo start's and 5 s;
#  3. a template package of 100,000 elements: opened as a double-click
#     opens it, the message that it is no template (UI texts 107 and 444)
#     and nothing asked; stored as the mask (ImageMask) at a start with the
#     photo, the message for a bad size (UI text 336), the photo shown and
#     the template let go;
#  4. a template package whose tip is a line of 1 MB, opened and installed
#     (Yes): each tip box that comes (a composition reads the tip) lies
#     within the work area, and a click on its button closes it.
# Needs the win64 and native builds, ImageMagick and xdotool.
# Usage: tools/start-bound-check/run.sh [OUTPUT_FOLDER]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
out="${1:-$here/../../build/win64/start-bound-check}"
source "$here/../user-check.sh"
uc_under_xvfb "$@"
source "$root/tools/refusal-steps.sh"
limit_mb=1024
folder="$(dirname "$exe")"
uc_seen_before
main_shown() { uc_shown '^Quillmara '; }
no_message() { ! uc_inspect box 0 >/dev/null; }
# A start with the photo held to the first one's time, CPU and 1 GB; NAME
# names it. The program is left running (CPU read once it shows).
held_start() {
  local name=$1 cpu
  uc_start_watched "$(echo "$allowed + 20" | bc)" main_shown 'C:\photo.png'
  cpu=$(cpu_ticks)
  echo "$name: main window after ${TOOK:-never} s (allowed $allowed), peak $((PEAK_KB / 1024)) MB," \
       "CPU $((cpu / 100)).$(printf '%02d' $((cpu % 100))) s${GUARDED:+, ended past 2 GB}"
  uc_expect "$name: the main window in time" test -n "$TOOK" -a "$(echo "${TOOK:-0} <= $allowed" | bc)" = 1
  uc_expect "$name: peak resident below $limit_mb MB" test -z "$GUARDED" -a "$PEAK_KB" -lt $((limit_mb * 1024))
  uc_expect "$name: CPU within the photo start's and 5 s" test "$cpu" -le $((photo_cpu + 500))
}

uc_start_watched 60 main_shown 'C:\photo.png'
photo_cpu=$(cpu_ticks)
allowed=$(echo "a = ${TOOK:-60} + 5; b = 2 * ${TOOK:-60}; if (a > b) a else b" | bc)
echo "the photo's start: main window after ${TOOK:-never} s, peak $((PEAK_KB / 1024)) MB," \
     "CPU $((photo_cpu / 100)).$(printf '%02d' $((photo_cpu % 100))) s"
uc_shot 0-photo
uc_expect "the photo shown at the first start" photo_shown 0-photo
uc_stop

# 1. Placements: "WIDTH HEIGHT LEFT TOP" in twips (15 a pixel).
read -r work_left work_top work_width work_height < <(uc_inspect work-area)
echo "work area: $work_left $work_top $work_width $work_height"
placements=(
  "-2147483648 -2147483648 0 0"
  "2147483647 2147483647 0 0"
  "9000 6000 -2147483648 -2147483648"
  "9000 6000 2147483647 2147483647"
  "9000 6000 30000 1500"
  "9000 6000 1500 -4500"
  "-15 6000 1500 1500"
)
for placement in "${placements[@]}"; do
  read -r w h x y <<<"$placement"
  uc_reg WindowState 0
  uc_reg WindowWidth "$w"
  uc_reg WindowHeight "$h"
  uc_reg WindowPosX "$x"
  uc_reg WindowPosY "$y"
  uc_start_watched 30 main_shown 'C:\photo.png'
  name="placement $w x $h at $x, $y"
  uc_shot "placement-${placement// /_}"
  if uc_window_geometry '^Quillmara '; then
    echo "$name: the window at $X, $Y, $WIDTH x $HEIGHT"
    right=$((X + WIDTH < work_left + work_width ? X + WIDTH : work_left + work_width))
    left=$((X > work_left ? X : work_left))
    need=$((WIDTH < 120 ? WIDTH : 120))
    uc_expect "$name: at least 420 x 300" test "$WIDTH" -ge 420 -a "$HEIGHT" -ge 300
    uc_expect "$name: no larger than the screen and its frame" test "$WIDTH" -le 1344 -a "$HEIGHT" -le 1088
    uc_expect "$name: the caption on the work area" \
      test "$Y" -ge "$work_top" -a $((Y + 30)) -le $((work_top + work_height)) -a $((right - left)) -ge "$need"
  else
    uc_expect "$name: the main window shown" false
  fi
  uc_stop
done
for key in WindowState WindowWidth WindowHeight WindowPosX WindowPosY; do
  uc_wine reg delete "$uc_key" /v "$key" /f >/dev/null 2>&1 || true
done

# 2. Action.spt of many elements.
uc_reg ActionEnabled True
for n in 100000 1000; do
  "$out/make-script" spt "$folder/Action.spt" --repeat "$n" ScriptVersion###10000 "ScriptElements###text###True###0x0||hello"
  held_start "Action.spt of $n elements"
  [ -n "$GUARDED" ] || { uc_shot "action-$n"; uc_expect "Action.spt of $n elements: no message" no_message; uc_stop; }
done
rm -f "$folder/Action.spt"

# 3. A template package of 100,000 elements.
"$out/make-script" spz "$prefix/drive_c/many.spz" --repeat 100000 ScriptVersion###10000 \
  "ScriptElements###text###True###0x0||hello"
uc_start_watched 30 main_shown 'C:\photo.png'
uc_wine "$exe" 'C:\many.spz' &
hand=$!
if uc_inspect box 20 >"$out/box.txt"; then
  echo "many.spz opened: $(head -1 "$out/box.txt")"
  uc_expect "many.spz opened: the message that it is no template" test "$(head -1 "$out/box.txt")" = '无效模版|C:\many.spz'
  read -r bx by _ < <(sed -n 2p "$out/box.txt")
  xdotool mousemove "$bx" "$by" click 1
else
  uc_expect "many.spz opened: a message" false
fi
wait "$hand" 2>/dev/null || true
uc_stop
mkdir -p "$folder/Mask"
cp "$prefix/drive_c/many.spz" "$folder/Mask/many.spz"
uc_reg ImageMask many.spz
uc_wineserver -w
uc_wine "$exe" 'C:\photo.png' &
uc_pid=$!
uc_expect "many.spz stored as the mask: the message for a bad size" refused 30
sleep 1
uc_shot stored-many
uc_expect "many.spz stored as the mask: the photo shown" photo_shown stored-many
uc_expect "many.spz stored as the mask: let go" test -z "$(uc_setting ImageMask)"
uc_stop

# 4. A tip of a line of 1 MB.
uc_reg ImageMask ""
"$out/make-script" spz "$prefix/drive_c/long-tip.spz" --long 1048576 ScriptVersion###10000 "ScriptTip###Begin"
uc_start_watched 30 main_shown 'C:\photo.png'
uc_wine "$exe" 'C:\long-tip.spz' &
hand=$!
tips=0
if uc_inspect box 30 >"$out/question.txt"; then
  read -r qx qy _ < <(sed -n 2p "$out/question.txt")
  xdotool mousemove "$qx" "$qy" click 1
  question_gone() { [ "$(uc_inspect box 0 | head -1)" != "$(head -1 "$out/question.txt")" ]; }
  UC_POLL=0.1 uc_wait 10 question_gone || true
  wait_for=10
  while uc_inspect box "$wait_for" >"$out/tip.txt"; do
    tips=$((tips + 1))
    [ "$tips" -le 4 ] || break
    uc_shot "tip-$tips"
    if ! uc_window_geometry '^Quillmara$'; then break; fi
    echo "tip box $tips: at $X, $Y, $WIDTH x $HEIGHT; $(head -1 "$out/tip.txt" | cut -c1-40)..."
    uc_expect "tip box $tips: within the work area" test "$X" -ge "$work_left" -a "$Y" -ge "$work_top" \
      -a $((X + WIDTH)) -le $((work_left + work_width)) -a $((Y + HEIGHT)) -le $((work_top + work_height))
    read -r bx by _ < <(sed -n 2p "$out/tip.txt")
    uc_expect "tip box $tips: its button within it" test "$bx" -gt "$X" -a "$bx" -lt $((X + WIDTH)) \
      -a "$by" -gt "$Y" -a "$by" -lt $((Y + HEIGHT))
    xdotool mousemove "$bx" "$by" click 1
    tip_gone() { ! uc_shown '^Quillmara$'; }
    uc_expect "tip box $tips: closed by a click on its button" eval 'UC_POLL=0.2 uc_wait 5 tip_gone'
    uc_shown '^Quillmara$' && break
    wait_for=3
  done
fi
uc_expect "the tip came up" test "$tips" -ge 1
wait "$hand" 2>/dev/null || kill "$hand" 2>/dev/null || true
uc_stop
uc_verdict
