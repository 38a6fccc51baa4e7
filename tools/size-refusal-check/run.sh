#!/usr/bin/env bash
# Output sizes the composition cannot hold (16000 x 16000, 100000 x 100000
# and 2147483647 x 1), given as a user gives them, after a first start with
# a flat 400 x 300 photo of (0, 128, 255) on the command line:
#  1. typed into the size row of the settings panel (a click on its value,
#     the text replaced, Enter), then the photo's own size typed again;
#  2. in a template package whose script sets the size, opened as a
#     double-click opens it: the package on the command line of a second
#     start, which hands it to the running window, and the question to
#     install it answered Yes;
#  3. the same sizes as the picture area's (ImageSize2, at 0, 0) in a
#     package that sets the output to the photo's 400 x 300.
# Passes when every one of the nine brings up the program's message for a
# bad size (UI text 336) and the photo stays shown whole (a screenshot after
# the box closed itself), the size typed back composes without a message,
# and the process stays below 500 MB resident at its peak (VmHWM of the
# program's process, read from /proc after the output sizes and after each
# area). Prints, for each package, the time from Yes to the message.
# Needs the win64 and native builds, ImageMagick and xdotool.
# Usage: tools/size-refusal-check/run.sh [OUTPUT_FOLDER]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
out="${1:-$here/../../build/win64/size-refusal-check}"
source "$here/../user-check.sh"
uc_under_xvfb "$@"
source "$root/tools/refusal-steps.sh"
uc_seen_before
uc_start 'C:\photo.png'
uc_shot 0-photo
uc_expect "the photo shown at the start" photo_shown 0-photo

for size in "${sizes[@]}"; do
  read -r x y < <(uc_inspect row 1)
  echo "size row at $x $y"
  xdotool mousemove "$x" "$y" click 1
  sleep 1
  xdotool key End shift+Home
  xdotool type "$size"
  xdotool key Return
  uc_expect "$size typed: the message for a bad size" refused 15
  uc_shot "1-typed-$size"
  uc_expect "$size typed: the photo still shown" photo_shown "1-typed-$size"
done
read -r x y < <(uc_inspect row 1)
xdotool mousemove "$x" "$y" click 1
sleep 1
xdotool key End shift+Home
xdotool type 400x300
xdotool key Return
no_message() { ! uc_inspect box 5 >/dev/null; }
uc_expect "400x300 typed: composed without a message" no_message
uc_shot 2-typed-back
uc_expect "400x300 typed: the photo shown" photo_shown 2-typed-back

for size in "${sizes[@]}"; do
  open_package "size-$size" "ScriptSetting###ImageSize###$size"
  uc_expect "package of $size: the message for a bad size" package_refused
  uc_shot "3-package-$size"
  uc_expect "package of $size: the photo still shown" photo_shown "3-package-$size"
done
peak=$(peak_resident_mb)
echo "peak resident: $peak MB"
uc_expect "the program still runs" uc_running
uc_expect "peak resident below $limit_mb MB" [ "$peak" -lt "$limit_mb" ]

for size in "${sizes[@]}"; do
  open_package "area-$size" "ScriptSetting###ImageSize###400x300" "ScriptSetting###ImagePos###0x0" \
    "ScriptSetting###ImageSize2###$size"
  uc_expect "package with an area of $size: the message for a bad size" package_refused
  uc_shot "4-area-$size"
  uc_expect "package with an area of $size: the photo still shown" photo_shown "4-area-$size"
  peak=$(peak_resident_mb)
  echo "peak resident: $peak MB"
  uc_expect "package with an area of $size: peak resident below $limit_mb MB" [ "$peak" -lt "$limit_mb" ]
  # A composition still going on holds the next case up: it starts afresh.
  if [ "$peak" -ge "$limit_mb" ] || ! uc_running; then
    uc_stop
    uc_start 'C:\photo.png'
  fi
done
uc_expect "the program still runs" uc_running
uc_stop
uc_verdict
