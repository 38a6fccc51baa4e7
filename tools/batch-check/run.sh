#!/usr/bin/env bash
# A batch run as a user starts it: after a first start the input folder (10
# photos) and the output folder are stored, the program starts, File > Batch
# processing is opened with the keyboard (the File menu clicked, then Down
# to its ninth item and Enter) and the panel's OK row is clicked. Leaves a
# screenshot before, during (at three and at seven results) and after the
# run and lists the outputs; passes when the output folder holds ten
# pictures that ImageMagick reads whole and the progress band on the status
# bar is longer at seven results than at three.
# Needs the win64 build, ImageMagick and xdotool.
# Usage: tools/batch-check/run.sh [OUTPUT_FOLDER]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
out="${1:-$here/../../build/win64/batch-check}"
source "$here/../user-check.sh"
uc_under_xvfb "$@"

rm -f "$out"/shot-*.png
uc_seen_before
rm -rf "$prefix/drive_c/batch-in" "$prefix/drive_c/batch-out"
mkdir -p "$prefix/drive_c/batch-in" "$prefix/drive_c/batch-out"
for i in $(seq 1 10); do
  convert -seed "$i" -size 640x480 plasma:fractal -quality 90 "$prefix/drive_c/batch-in/photo$i.jpg"
done
uc_reg InputFolder 'C:\batch-in'
uc_reg OutputFolder 'C:\batch-out'
uc_start
uc_window_geometry "^Quillmara"
echo "window at $X,$Y size ${WIDTH}x$HEIGHT"
uc_shot 0-start
uc_batch_panel
uc_shot 2-batch-panel
uc_batch_row 4
# The run ends when the tenth result is there (each is written whole under
# a temporary name and then renamed), or after four minutes.
# A shot when three and when seven results are there, for the progress band.
shots=0
all_made() {
  local made
  made=$(find "$prefix/drive_c/batch-out" -type f ! -name '*.tmp' | wc -l)
  if [ "$made" -ge 3 ] && [ $shots -eq 0 ]; then uc_shot run-3; shots=1; fi
  if [ "$made" -ge 7 ] && [ $shots -eq 1 ]; then uc_shot run-7; shots=2; fi
  [ "$made" -ge 10 ]
}
UC_POLL=0.1 uc_wait 240 all_made || true
sleep 3
xdotool mousemove $((X + 100)) $((Y + 300))
sleep 1
uc_shot 3-after-run
ls -l "$prefix/drive_c/batch-out"
uc_stop
uc_expect "ten results written" [ "$(find "$prefix/drive_c/batch-out" -type f | wc -l)" -eq 10 ]
whole() { local f; for f in "$prefix/drive_c/batch-out"/*; do identify -regard-warnings "$f" >/dev/null || return 1; done; }
uc_expect "every result a whole picture" whole
# The progress band along one row of the status bar, below its text: as
# long in the shot at seven results as the band's colour reaches there, and
# longer than at three.
band_row=$((Y + HEIGHT - 10))
band() {
  [ -f "$out/shot-$1.png" ] || { echo 0; return; }
  convert "$out/shot-$1.png" -crop "${WIDTH}x1+$X+$band_row" +repage "$out/band-$1.png"
  uc_count "$out/band-$1.png" "$(uc_pixel "$out/shot-run-3.png" $((X + 20)) $band_row)"
}
idle=$(uc_pixel "$out/shot-2-batch-panel.png" $((X + 20)) $band_row)
early=$(band run-3) late=$(band run-7)
echo "progress band: $early px at three results, $late px at seven"
uc_expect "the progress band shows during the run" [ "$(uc_pixel "$out/shot-run-3.png" $((X + 20)) $band_row)" != "$idle" ]
uc_expect "the progress band grows" [ "$late" -gt "$early" ]
uc_verdict
