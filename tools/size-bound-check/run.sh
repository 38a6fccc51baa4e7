#!/usr/bin/env bash
# Files that claim a size the program cannot hold, opened as a double-click
# opens them (the file on the command line): a 96-byte PNG whose header
# declares 16384 x 16384 with one row of data, and one a row over the
# picture budget. Each must bring up the program's message box within a few
# seconds while the process stays below 300 MB resident, measured from the
# outside every half second. Exits non-zero on a failure.
# Needs the win64 build and xdotool.
# Usage: tools/size-bound-check/run.sh [OUTPUT_FOLDER]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
out="${1:-$here/../../build/win64/size-bound-check}"
source "$here/../user-check.sh"
uc_under_xvfb "$@"

limit_kb=$((300 * 1024))
fixtures="$root/tests/fixtures/hostile"
rm -f "$out"/shot-*.png
uc_seen_before
failed=0

# The resident size of the program's process in kB: the largest of the
# processes named after it (the Wine process itself, not its starters).
resident_kb() {
  local pid kb max=0
  for pid in $(pgrep -f 'quillmara\.exe' || true); do
    kb=$(awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status" 2>/dev/null || true)
    [ -n "$kb" ] && [ "$kb" -gt "$max" ] && max=$kb
  done
  echo "$max"
}

# The program's message box: a window captioned with the product name alone
# (the main window's caption carries more).
message_shown() { xdotool search --onlyvisible --name '^Quillmara$' >/dev/null 2>&1; }

for name in png-16384-one-row.png png-over-budget.png; do
  cp "$fixtures/$name" "$prefix/drive_c/$name"
  uc_wineserver -w
  uc_wine "$exe" "C:\\$name" &
  uc_pid=$!
  peak=0 seen=""
  for i in $(seq 1 60); do
    kb=$(resident_kb)
    [ "$kb" -gt "$peak" ] && peak=$kb
    if message_shown; then seen="after $((i / 2)) s"; break; fi
    sleep 0.5
  done
  uc_shot "$name"
  echo "$name: peak resident $((peak / 1024)) MB, message ${seen:-not shown}"
  if [ -z "$seen" ] || [ "$peak" -ge "$limit_kb" ]; then
    echo "FAIL: $name" >&2
    failed=1
  fi
  uc_stop
done

[ "$failed" -eq 0 ] && echo "PASS: refused with a message below $((limit_kb / 1024)) MB"
exit "$failed"
