#!/usr/bin/env bash
# Files that claim a size the program cannot hold, opened as a double-click
# opens them (the file on the command line). Over the picture budget: a
# 96-byte PNG whose header declares 16384 x 16384 with one row of data, one
# a row over the budget, a 159-byte JPEG declaring 65000 x 65000. Within it
# but far beyond what their data hold (tests/fixtures/hostile/README.md): a
# 333-byte baseline JPEG declaring 16000 x 8000, a progressive one of
# 16384 x 16384, a JPEG cut off halfway, a 1,080-byte RLE8 bitmap of
# 16384 x 16384, a 40-byte GIF of the same, a PackBits TIFF and an icon
# whose one entry lies past its end.
# Each must bring up the program's message box saying the size cannot be
# used (its text read from the box) while the process stays below 300 MB
# resident at its peak (VmHWM, read from the outside every quarter second;
# a run past 2 GB is ended at once, so a failure does not take the machine
# with it), and no later than a small valid picture, started just before
# it, takes to its main window, plus five seconds.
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
# What the box says of a picture it cannot compose.
refused="无效或无法被兼容使用的错误分辨率参数。"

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
  took=$(echo "$(date +%s.%N) - $opened" | bc)
}
# Starts the program on C:\NAME and waits until SHOWN says so (at most
# SECONDS); sets `peak` (kB), `took` (seconds from the start, empty when
# never), `guarded` (the run went past the guard and was ended) and `said`
# (the text of the message box, "|" between its lines, read by the window
# inspector, which waits for the box from the start: the box closes itself
# after three seconds).
open_file() {
  local name=$1 shown=$2 seconds=$3 opened reader=""
  uc_wineserver -w
  peak=0 took="" guarded="" said=""
  rm -f "$out/said.txt"
  opened=$(date +%s.%N)
  uc_wine "$exe" "C:\\$name" &
  uc_pid=$!
  if [ "$shown" = message_shown ]; then
    uc_inspect box "$seconds" >"$out/said.txt" 2>/dev/null &
    reader=$!
  fi
  UC_POLL=0.25 uc_wait "$seconds" started "$shown" || true
  # The box stays a moment: what the program takes meanwhile counts too.
  [ -n "$took" ] && for _ in 1 2 3 4; do
    sleep 0.25
    note_peak
  done
  if [ -n "$reader" ]; then
    wait "$reader" || true
    said=$(head -1 "$out/said.txt")
  fi
  uc_shot "$name"
  uc_stop
}

uc_build_inspector
convert -size 64x48 xc:'#3366CC' "$prefix/drive_c/small.png"

# In turns: a small picture's start, then the file's.
for name in png-16384-one-row.png png-over-budget.png jpeg-65000.jpg jpeg-16000x8000.jpg \
            jpeg-progressive-16384.jpg jpeg-cut-short.jpg bmp-rle8-16384.bmp gif-16384.gif \
            tiff-packbits-16384.tif ico-4096-cut.ico; do
  open_file small.png main_shown 60
  main_took=$took
  echo "small.png: main window after ${took:-never} s, peak resident $((peak / 1024)) MB"
  uc_expect "a small picture opens its main window" test -n "$main_took"
  cp "$fixtures/$name" "$prefix/drive_c/$name"
  open_file "$name" message_shown "$(echo "${main_took:-30} + 10" | bc)"
  echo "$name: message after ${took:-never} s, peak resident $((peak / 1024)) MB" \
       "${guarded:+(ended past $((guard_kb / 1024)) MB)}: ${said:-no text read}"
  uc_expect "$name: the message box" test -n "$took"
  uc_expect "$name: the message says the picture's size cannot be used" test "$said" = "$refused"
  uc_expect "$name: below $((limit_kb / 1024)) MB at its peak" test "$peak" -lt "$limit_kb" -a -z "$guarded"
  uc_expect "$name: the message within five seconds of the small picture's start" \
    test -n "$took" -a "$(echo "${took:-0} <= ${main_took:-0} + 5" | bc)" = 1
done
uc_verdict
