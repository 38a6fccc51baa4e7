#!/usr/bin/env bash
# Hostile pictures as a template's mask, as a user meets them: each file of
# the hostile fixtures' list (the file column of the tables in
# tests/fixtures/hostile/README.md) and a real 16384 x 16384 RGBA PNG of
# one colour (1 MB, made by make-rgba-png.py) is the picture of a template
# package opened as a double-click opens it, with a flat 400 x 300 photo
# shown: the question to install it answered Yes. Each must bring, within
# 5 s of Yes, only the program's message for a bad size (UI text 336) and
# leave no template stored (ImageMask empty), or, for a small picture the
# program reads, no message at all; the program runs on, below 1 GB
# resident at its peak (VmHWM) and with under 5 s of CPU from Yes to the
# end of its messages. The packages come one after another to the program
# that refused the last. After the first refused file of each format, a
# file kept as a template, the 16384 x 16384 PNG and a file that failed a
# check, the program is ended and started again with the photo: its main
# window within five seconds of the first photo start's time (or twice
# it), no message, below 1 GB, and the photo shown whole when no template
# was kept. (A refused file left ImageMask empty, checked for each, so the
# next start reads no mask of it: one start for each format shows that.)
# Last, the 16384 x 16384 PNG stored as
# the mask itself (ImageMask, as the Mask menu stores a choice) at a start
# with the photo: the message for a bad size, the photo shown, the mask
# let go, and a start after it with no message. A process past 2 GB
# resident is ended at once, so that a failure does not take the machine.
# Needs the win64 and native builds, Python 3, ImageMagick and xdotool.
# Usage: tools/hostile-mask-check/run.sh [OUTPUT_FOLDER]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
out="${1:-$here/../../build/win64/hostile-mask-check}"
source "$here/../user-check.sh"
uc_under_xvfb "$@"
source "$root/tools/refusal-steps.sh"
limit_mb=1024
python3 "$here/make-rgba-png.py" "$out/rgba-16384.png" 16384
masks=()
while read -r name; do masks+=("$root/tests/fixtures/hostile/$name"); done < <(
  awk -F'|' '/^\| / { f = $2; gsub(/^ +| +$/, "", f); if (f ~ /^[^ ]+\.[^ ]+$/) print f }' \
    "$root/tests/fixtures/hostile/README.md")
echo "${#masks[@]} fixtures from the list"
[ "${#masks[@]}" -ge 25 ] || { echo "FAIL: the fixtures' list read"; exit 1; }
masks+=("$out/rgba-16384.png")
uc_seen_before
program="$(basename "$exe")"
main_shown() { uc_shown '^Quillmara '; }
no_message() { ! uc_inspect box 0 >/dev/null; }
# Ends the program at once past 2 GB resident, noting it in $out/guarded.
guard_memory() {
  while sleep 0.25; do
    if [ "$(uc_memory_kb "$program" VmRSS)" -gt $((2048 * 1024)) ]; then
      echo 1 >"$out/guarded"
      uc_wine taskkill /f /im "$program" >/dev/null 2>&1 || true
    fi
  done
}
start_guard() { rm -f "$out/guarded"; guard_memory & guard=$!; }
# Opens C:\NAME.spz as a double-click does and answers Yes to the question
# to install it; then takes each message that comes (within 8 s of Yes, then
# 2 s of the last one) by a click on its button: their texts into
# $out/boxes.txt, the time from Yes to the first into $out/message-after.
install_package() {
  local hand x y answered text
  rm -f "$out/message-after"
  : >"$out/boxes.txt"
  uc_wine "$exe" "C:\\$1.spz" &
  hand=$!
  uc_inspect box 30 >"$out/question.txt" || return 0
  head -1 "$out/question.txt"
  read -r x y _ < <(sed -n 2p "$out/question.txt")
  xdotool mousemove "$x" "$y" click 1
  answered=$(date +%s.%N)
  question_gone() { [ "$(uc_inspect box 0 | head -1)" != "$(head -1 "$out/question.txt")" ]; }
  UC_POLL=0.1 uc_wait 10 question_gone || true
  local wait=8 n
  for n in 1 2 3 4 5 6; do
    uc_inspect box "$wait" >"$out/box.txt" || break
    [ -s "$out/message-after" ] || echo "$(date +%s.%N) - $answered" | bc >"$out/message-after"
    text=$(head -1 "$out/box.txt")
    echo "$text" >>"$out/boxes.txt"
    read -r x y _ < <(sed -n 2p "$out/box.txt")
    xdotool mousemove "$x" "$y" click 1
    box_gone() { [ "$(uc_inspect box 0 | head -1)" != "$text" ]; }
    UC_POLL=0.1 uc_wait 5 box_gone || true
    wait=2
  done
  handed() { ! kill -0 "$hand" 2>/dev/null; }
  uc_wait 30 handed || kill "$hand" 2>/dev/null || true
}
stop_guard() { kill "$guard" 2>/dev/null || true; wait "$guard" 2>/dev/null || true; }
# A start with the photo, held to the first one's time; NAME names it.
photo_restart() {
  local name=$1
  uc_start_watched "$(echo "$allowed + 20" | bc)" main_shown 'C:\photo.png'
  echo "$name: main window after ${TOOK:-never} s (allowed $allowed), peak $((PEAK_KB / 1024)) MB${GUARDED:+, ended past 2 GB}"
  uc_expect "$name: the main window in time" test -n "$TOOK" -a "$(echo "${TOOK:-0} <= $allowed" | bc)" = 1
  uc_expect "$name: peak resident below $limit_mb MB" test -z "$GUARDED" -a "$PEAK_KB" -lt $((limit_mb * 1024))
}

uc_start_watched 60 main_shown 'C:\photo.png'
allowed=$(echo "a = ${TOOK:-60} + 5; b = 2 * ${TOOK:-60}; if (a > b) a else b" | bc)
echo "the photo's start: main window after ${TOOK:-never} s, peak $((PEAK_KB / 1024)) MB"
uc_shot 0-photo
uc_expect "the photo shown at the first start" photo_shown 0-photo

declare -A restarted  # the formats whose refused file was followed by a start
for mask in "${masks[@]}"; do
  base=$(basename "$mask")
  name="mask-${base//./-}"
  failures_before=$uc_failures
  "$out/make-script" spz "$prefix/drive_c/$name.spz" --picture "$mask" ScriptVersion###10000
  uc_running || photo_restart "$base: a start before it"
  cpu_before=$(cpu_ticks)
  start_guard
  install_package "$name"
  stop_guard
  cpu=$(( $(cpu_ticks) - cpu_before ))
  peak=$(peak_resident_mb)
  # Ended past 2 GB, or gone: its peak and CPU are unknown, and too much.
  if [ -e "$out/guarded" ] || ! uc_running; then peak=$((2048 + 1)) cpu=9999; fi
  stored=$(uc_setting ImageMask)
  echo "$base: messages: $(paste -sd '/' "$out/boxes.txt"), after $(cat "$out/message-after" 2>/dev/null || echo never) s," \
       "peak $peak MB, CPU $((cpu / 100)).$(printf '%02d' $((cpu % 100))) s, ImageMask \"$stored\""
  if [ -s "$out/boxes.txt" ]; then
    uc_expect "$base: only the message for a bad size" eval '! grep -qvxF "$refusal_text" "$out/boxes.txt"'
    uc_expect "$base: the message within 5 s of Yes" \
      test "$(echo "$(cat "$out/message-after" 2>/dev/null || echo 99) <= 5" | bc)" = 1
    uc_expect "$base: no template stored" test -z "$stored"
  else
    uc_expect "$base: read as a small template picture, the template stored" \
      eval 'uc_running && test "$stored" = "$name.spz"'
  fi
  uc_expect "$base: the program runs on" eval 'uc_running && [ ! -e "$out/guarded" ]'
  uc_expect "$base: peak resident below $limit_mb MB" test "$peak" -lt "$limit_mb"
  uc_expect "$base: under 5 s of CPU" test "$cpu" -lt 500
  format=${base##*.}
  if [ -z "$stored" ] && [ -n "${restarted[$format]:-}" ] && [ "$mask" != "$out/rgba-16384.png" ] &&
     [ "$uc_failures" -eq "$failures_before" ] && uc_running; then
    continue
  fi
  [ -n "$stored" ] || restarted[$format]=1
  uc_stop
  photo_restart "$base, the next start"
  if [ -z "$GUARDED" ]; then
    uc_shot "$name-next-start"
    uc_expect "$base, the next start: no message" no_message
    [ -n "$stored" ] || uc_expect "$base, the next start: the photo shown" photo_shown "$name-next-start"
  fi
done
uc_stop

# The 16384 x 16384 PNG as the mask itself, stored as a choice of the Mask
# menu is.
mkdir -p "$(dirname "$exe")/Mask"
cp "$out/rgba-16384.png" "$(dirname "$exe")/Mask/rgba-16384.png"
uc_reg ImageMask rgba-16384.png
uc_wineserver -w
uc_wine "$exe" 'C:\photo.png' &
uc_pid=$!
start_guard
uc_expect "the stored 16384 x 16384 mask: the message for a bad size" refused 30
stop_guard
uc_expect "the stored 16384 x 16384 mask: the program runs on" eval 'uc_running && [ ! -e "$out/guarded" ]'
peak=$(peak_resident_mb)
if [ -e "$out/guarded" ] || ! uc_running; then peak=$((2048 + 1)); fi
echo "the stored 16384 x 16384 mask: peak $peak MB"
uc_expect "the stored 16384 x 16384 mask: peak resident below $limit_mb MB" test "$peak" -lt "$limit_mb"
sleep 1
uc_shot stored-mask
uc_expect "the stored 16384 x 16384 mask: the photo shown" photo_shown stored-mask
uc_expect "the stored 16384 x 16384 mask: let go" test -z "$(uc_setting ImageMask)"
uc_stop
photo_restart "the start after the stored mask"
if [ -z "$GUARDED" ]; then
  sleep 1
  uc_shot stored-mask-next-start
  uc_expect "the start after the stored mask: no message" no_message
  uc_expect "the start after the stored mask: the photo shown" photo_shown stored-mask-next-start
  uc_stop
fi
uc_verdict
