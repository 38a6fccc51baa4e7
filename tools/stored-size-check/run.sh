#!/usr/bin/env bash
# Output sizes the composition cannot hold (16000 x 16000, 100000 x 100000
# and 2147483647 x 1) stored in Action.spt beside the program, which the
# start-up reads into the settings rows: after a first start, the program is
# started three times with a flat 400 x 300 photo on the command line and
# an Action.spt whose one setting line sets the size. Nothing was shown
# before, so nothing is to be kept: the first composition and the photo's
# are both refused. Passes when each start brings up the program's message
# for a bad size (UI text 336), the main window comes up and the process
# stays below 500 MB resident at its peak (VmHWM, read from /proc).
# Then the stored size of a new picture (DefaultNewImageWidth and Height),
# which a start composes before any picture it is given: the program is
# started with 16000 x 8000 stored and no file, with 12367 x 12367 stored
# and the photo, and with what a start on a 333-byte JPEG that declares
# 16000 x 8000 (tests/fixtures/hostile) left stored, each in turns with a
# start with the photo and the default size stored just before it. Each
# start must show its main window (and the photo) within five seconds of
# the photo start's time, or twice it where that is longer, with no
# message, below the photo start's peak plus 100 MB (a run past 2 GB is
# ended at once), and leave no size beyond the screen stored.
# Needs the win64 and native builds, ImageMagick and xdotool.
# Usage: tools/stored-size-check/run.sh [OUTPUT_FOLDER]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
out="${1:-$here/../../build/win64/stored-size-check}"
source "$here/../user-check.sh"
uc_under_xvfb "$@"
source "$root/tools/refusal-steps.sh"
uc_seen_before
main_shown() { uc_shown '^Quillmara '; }
message_shown() { uc_shown '^Quillmara$'; }
for size in "${sizes[@]}"; do
  "$out/make-script" spt "$(dirname "$exe")/Action.spt" ScriptVersion###10000 "ScriptSetting###ImageSize###$size"
  uc_reg ImageSize 400x300  # what the shut-down stored last time
  uc_wineserver -w
  uc_wine "$exe" 'C:\photo.png' &
  uc_pid=$!
  uc_expect "Action.spt with $size: the message for a bad size" refused 60
  uc_expect "Action.spt with $size: the main window shown" uc_wait 20 main_shown
  uc_shot "stored-$size"
  peak=$(peak_resident_mb)
  echo "peak resident: $peak MB"
  uc_expect "Action.spt with $size: peak resident below $limit_mb MB" [ "$peak" -lt "$limit_mb" ]
  uc_stop
done
rm -f "$(dirname "$exe")/Action.spt"

no_message() { ! uc_inspect box 0 >/dev/null; }
# The size row at its own size (UI text 255), as a first start leaves it:
# then a composition without a source, the start's first, is made at the
# stored new-picture size.
store_new_size() {
  uc_reg ImageSize 原始尺寸
  uc_reg DefaultNewImageWidth "${1%x*}"
  uc_reg DefaultNewImageHeight "${1#*x}"
}
# A start with the photo and the default new-picture size stored, for the
# time and the peak the next start is held to: in turns, as the machine's
# load moves the times of both.
photo_start() {
  store_new_size 240x320
  uc_start_watched 60 main_shown 'C:\photo.png'
  uc_shot "$1-photo"
  photo_took=${TOOK:-60} photo_peak_kb=$PEAK_KB
  echo "$1: the photo's start before it: main window after ${TOOK:-never} s, peak resident $((PEAK_KB / 1024)) MB"
  uc_expect "$1: the photo's start before it shows the photo" photo_shown "$1-photo"
  uc_stop
}
# A start with the new-picture size SIZE stored and ARGS, held to a start
# with the photo just before it; NAME names it. Its main window may come up
# to five seconds after the photo start's, or at twice its time when that
# is longer (a loaded machine stretches both).
held_to_the_photo_start() {
  local name=$1 size=$2 allowed
  shift 2
  photo_start "$name"
  allowed=$(echo "a = $photo_took + 5; b = 2 * $photo_took; if (a > b) a else b" | bc)
  store_new_size "$size"
  uc_start_watched "$(echo "$allowed + 20" | bc)" main_shown "$@"
  echo "$name: main window after ${TOOK:-never} s (allowed $allowed), peak resident $((PEAK_KB / 1024)) MB${GUARDED:+, ended past 2 GB}"
  uc_expect "$name: the main window in time beside the photo's start" \
    test -n "$TOOK" -a "$(echo "${TOOK:-0} <= $allowed" | bc)" = 1
  uc_expect "$name: no more than 100 MB over the photo's start's peak" \
    test -z "$GUARDED" -a "$PEAK_KB" -lt $((photo_peak_kb + 100 * 1024))
  if [ -z "$GUARDED" ]; then
    sleep 2
    uc_shot "$name"
    uc_expect "$name: no message" no_message
    uc_stop
  fi
  local stored
  stored="$(uc_setting DefaultNewImageWidth)x$(uc_setting DefaultNewImageHeight)"
  echo "$name: new-picture size stored after it: $stored"
  uc_expect "$name: no new-picture size beyond the screen stored after it" \
    test "${stored%x*}" -le 1280 -a "${stored#*x}" -le 1024
}

held_to_the_photo_start stored-16000x8000 16000x8000
held_to_the_photo_start stored-12367x12367-photo 12367x12367 'C:\photo.png'
[ -z "$GUARDED" ] && uc_expect "stored 12367 x 12367: the photo shown" photo_shown stored-12367x12367-photo

# What a start on the hostile JPEG leaves stored is what the next start takes.
cp "$root/tests/fixtures/hostile/jpeg-16000x8000.jpg" "$prefix/drive_c/hostile.jpg"
store_new_size 240x320
uc_start_watched 30 message_shown 'C:\hostile.jpg'
uc_stop
left="$(uc_setting DefaultNewImageWidth)x$(uc_setting DefaultNewImageHeight)"
echo "hostile.jpg: message after ${TOOK:-never} s, peak $((PEAK_KB / 1024)) MB${GUARDED:+, ended past 2 GB}," \
     "new-picture size stored: $left"
held_to_the_photo_start after-hostile "$left"
uc_verdict
