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
# Needs the win64 and native builds, ImageMagick and xdotool.
# Usage: tools/stored-size-check/run.sh [OUTPUT_FOLDER]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
out="${1:-$here/../../build/win64/stored-size-check}"
source "$here/../user-check.sh"
uc_under_xvfb "$@"
source "$here/../size-refusal-check/refusal-steps.sh"
uc_seen_before
main_shown() { uc_wait 20 uc_shown '^Quillmara '; }
for size in "${sizes[@]}"; do
  "$out/make-script" spt "$(dirname "$exe")/Action.spt" ScriptVersion###10000 "ScriptSetting###ImageSize###$size"
  uc_reg ImageSize 400x300  # what the shut-down stored last time
  uc_wineserver -w
  uc_wine "$exe" 'C:\photo.png' &
  uc_pid=$!
  uc_expect "Action.spt with $size: the message for a bad size" refused 60
  uc_expect "Action.spt with $size: the main window shown" main_shown
  uc_shot "stored-$size"
  peak=$(peak_resident_mb)
  echo "peak resident: $peak MB"
  uc_expect "Action.spt with $size: peak resident below $limit_mb MB" [ "$peak" -lt "$limit_mb" ]
  uc_stop
done
uc_verdict
