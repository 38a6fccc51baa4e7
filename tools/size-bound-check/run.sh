#!/usr/bin/env bash
# Files that claim a size the program cannot hold or that cost work out of
# all proportion to their bytes, opened as a double-click opens them (the
# file on the command line): every file of tests/fixtures/hostile/refused.txt
# (README.md there says what each holds: headers over the picture budget,
# sizes within it far beyond what their data hold, offsets and tables past
# the end, layouts the header walk does not weigh, rescans, text chunks,
# frames together, metafiles), each a few hundred bytes to a few hundred kB.
# Each must bring up the program's message box saying the size cannot be
# used (its text read from the box) while the process stays below 300 MB
# resident at its peak (VmHWM, read from the outside every quarter second;
# a run past 2 GB is ended at once, so a failure does not take the machine
# with it) and below five seconds of processor time (utime + stime), no
# later than a small valid picture, started a few files before it, takes to
# its main window, plus five seconds.
# The prefix's server stays up through the starts (no server start and
# linger per start): the small picture's starts are timed the same way.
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
cpu_limit=5
fixtures="$root/tests/fixtures/hostile"
rm -f "$out"/shot-*.png
uc_seen_before

# The program's message box: a window captioned with the product name alone
# (the main window's caption carries more).
message_shown() { uc_shown '^Quillmara$'; }
main_shown() { uc_shown '^Quillmara .'; }
# What the box says of a picture it cannot compose.
refused="无效或无法被兼容使用的错误分辨率参数。"
ticks=$(getconf CLK_TCK)

# The peak resident size so far into `peak` (kB), the processor time so far
# into `cpu` (clock ticks), over the program's processes.
note_peak() {
  local kb t
  kb=$(uc_memory_kb 'quillmara\.exe' VmHWM)
  [ "$kb" -gt "$peak" ] && peak=$kb
  t=$(uc_cpu_ticks quillmara.exe)
  [ "$t" -gt "$cpu" ] && cpu=$t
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
# Ends the program started last; the server stays.
stop_program() {
  uc_wine taskkill /f /im "$(basename "$exe")" >/dev/null 2>&1 || true
  [ -n "$uc_pid" ] && wait "$uc_pid" 2>/dev/null || true
  uc_pid=""
}
# Starts the program on C:\NAME and waits until SHOWN says so (at most
# SECONDS); sets `peak` (kB), `cpu` (seconds), `took` (seconds from the
# start, empty when never), `guarded` (the run went past the guard and was
# ended) and `said` (the text of the message box, "|" between its lines,
# read by the window inspector, which waits for the box from the start: the
# box closes itself after three seconds).
open_file() {
  local name=$1 shown=$2 seconds=$3 opened reader=""
  peak=0 cpu=0 took="" guarded="" said=""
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
  stop_program
  cpu=$(echo "scale=2; $cpu / $ticks" | bc)
}
# The small picture's start: the time its main window takes into `main_took`.
time_small() {
  open_file small.png main_shown 60
  main_took=$took
  echo "small.png: main window after ${took:-never} s, peak resident $((peak / 1024)) MB, $cpu s of CPU"
  uc_expect "a small picture opens its main window" test -n "$main_took"
}

uc_build_inspector
convert -size 64x48 xc:'#3366CC' "$prefix/drive_c/small.png"
mapfile -t names < <(grep -v '^#' "$fixtures/refused.txt" | grep .)
uc_expect "the list names the files" test "${#names[@]}" -gt 40

uc_wineserver -p
for i in "${!names[@]}"; do
  name=${names[$i]}
  # Every eighth file, the small picture's start again: the time allowed
  # follows the machine's load.
  [ $((i % 8)) -eq 0 ] && time_small
  cp "$fixtures/$name" "$prefix/drive_c/$name"
  open_file "$name" message_shown "$(echo "${main_took:-30} + 10" | bc)"
  echo "$name: message after ${took:-never} s, peak resident $((peak / 1024)) MB, $cpu s of CPU" \
       "${guarded:+(ended past $((guard_kb / 1024)) MB)}: ${said:-no text read}"
  uc_expect "$name: the message box" test -n "$took"
  uc_expect "$name: the message says the picture's size cannot be used" test "$said" = "$refused"
  uc_expect "$name: below $((limit_kb / 1024)) MB at its peak" test "$peak" -lt "$limit_kb" -a -z "$guarded"
  uc_expect "$name: below $cpu_limit s of CPU" test "$(echo "$cpu < $cpu_limit" | bc)" = 1
  uc_expect "$name: the message within five seconds of the small picture's start" \
    test -n "$took" -a "$(echo "${took:-0} <= ${main_took:-0} + 5" | bc)" = 1
done
uc_wineserver -k
uc_verdict
