#!/usr/bin/env bash
# Files that claim a size the program cannot hold, opened as a double-click
# opens them (the file on the command line): a 96-byte PNG whose header
# declares 16384 x 16384 with one row of data, one a row over the picture
# budget, and a 159-byte JPEG whose frame header declares 65000 x 65000.
# Each must bring up the program's message box while the process stays
# below 300 MB resident at its peak (VmHWM, read from the outside every
# quarter second; a run past 2 GB is ended at once, so a failure does not
# take the machine with it). The time from the start to the box is printed
# beside the time a small valid picture takes to its main window: Wine's
# own start takes seconds here, so the figures are reported, not judged.
# Exits non-zero on a failure.
# Needs the win64 build, xdotool and ImageMagick.
# Usage: tools/size-bound-check/run.sh [OUTPUT_FOLDER]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
out="${1:-$here/../../build/win64/size-bound-check}"
source "$here/../user-check.sh"
uc_under_xvfb "$@"

limit_kb=$((300 * 1024))
guard_kb=$((2048 * 1024))
fixtures="$root/tests/fixtures/hostile"
rm -f "$out"/shot-*.png
uc_seen_before

# The program's message box: a window captioned with the product name alone
# (the main window's caption carries more).
message_shown() { uc_shown '^Quillmara$'; }
main_shown() { uc_shown '^Quillmara .'; }

# The peak resident size so far into `peak` (kB).
note_peak() {
  local kb
  kb=$(uc_memory_kb 'quillmara\.exe' VmHWM)
  [ "$kb" -gt "$peak" ] && peak=$kb
  return 0
}
# One look at the starting program: done when it is past the guard (sets
# `guarded`) or SHOWN says so (sets `took`).
started() {
  note_peak
  if [ "$(uc_memory_kb 'quillmara\.exe' VmRSS)" -gt "$guard_kb" ]; then guarded=1; return 0; fi
  "$1" || return 1
  took=$(echo "$(date +%s.%N) - $start" | bc)
}
# Starts the program on C:\NAME and waits until SHOWN says so (at most 30 s);
# sets `peak` (kB), `took` (seconds from the start, empty when never) and
# `guarded` (the run went past the guard and was ended).
open_file() {
  local name=$1 shown=$2 start
  uc_wineserver -w
  peak=0 took="" guarded=""
  start=$(date +%s.%N)
  uc_wine "$exe" "C:\\$name" &
  uc_pid=$!
  UC_POLL=0.25 uc_wait 30 started "$shown" || true
  # The box stays a moment: what the program takes meanwhile counts too.
  [ -n "$took" ] && for _ in 1 2 3 4; do
    sleep 0.25
    note_peak
  done
  uc_shot "$name"
  uc_stop
}

convert -size 64x48 xc:'#3366CC' "$prefix/drive_c/small.png"
open_file small.png main_shown
main_took=$took
echo "small.png: main window after ${took:-never} s, peak resident $((peak / 1024)) MB"
uc_expect "a small picture opens its main window" test -n "$main_took"

for name in png-16384-one-row.png png-over-budget.png jpeg-65000.jpg; do
  cp "$fixtures/$name" "$prefix/drive_c/$name"
  open_file "$name" message_shown
  echo "$name: message after ${took:-never} s (main window of a small picture: ${main_took:-never} s)," \
       "peak resident $((peak / 1024)) MB${guarded:+, ended past $((guard_kb / 1024)) MB}"
  uc_expect "$name: the message box" test -n "$took"
  uc_expect "$name: below $((limit_kb / 1024)) MB at its peak" test "$peak" -lt "$limit_kb" -a -z "$guarded"
done
uc_verdict
