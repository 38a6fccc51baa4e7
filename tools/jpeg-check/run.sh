#!/usr/bin/env bash
# JPEG quality and the overwrite question as a user meets them. The program
# runs from a folder of its own beside a language.ini that differs from the
# built-in texts only in the overwrite question (texts 245 and 422). Two
# photos go through File > Batch processing as JPEG at ImageQuality 30 and
# then 95; a capture of the main window (Capture > Active window) is taken
# at 30 and at 95. A
# last batch run into the folder the 95 run filled asks before replacing:
# the question must carry the language file's title, and No keeps the file.
# Verdict: the 95 files clearly larger than the 30 ones, their tables those
# of cjpeg at 30 and 95 (quality.py; ImageMagick's estimate is printed too),
# the question seen and the file kept. Needs the win64 build, ImageMagick,
# libjpeg-turbo's cjpeg and djpeg, and xdotool.
# Usage: tools/jpeg-check/run.sh [OUTPUT_FOLDER]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
out="${1:-$here/../../build/win64/jpeg-check}"
source "$here/../user-check.sh"
uc_under_xvfb "$@"

rm -rf "$out"/shot-*.png "$out/results"
mkdir -p "$out/results"
# The program runs from its own copy of the folder (tools/user-check.sh).
cp -f "$root/tests/fixtures/app/language-overwrite-texts.ini" "$out/program/language.ini"
title="替换文件"  # text 422 of that language file

uc_seen_before
in="$prefix/drive_c/jpeg-in" dest="$prefix/drive_c/jpeg-out"
rm -rf "$in" "$dest"
mkdir -p "$in" "$dest"
for i in 1 2; do convert -seed "$i" -size 480x360 plasma:fractal -quality 92 "$in/photo$i.jpg"; done
uc_reg InputFolder 'C:\jpeg-in'
uc_reg OutputFolder 'C:\jpeg-out'
uc_reg BatchProcessingFormat '*.jpg'
uc_reg ImageFormat 0  # output as JPEG

# File > Batch processing, then the panel's OK row.
batch() { uc_batch_panel && uc_batch_row 4; }
# The Capture menu (third of the menu bar) with the keyboard: its second
# item takes the active window, the main window showing the last photo,
# into Snapshot\ beside the program after its question is answered.
capture() {
  uc_menu_item 0
  xdotool key Right; sleep 0.3
  xdotool key Right; sleep 0.3
  xdotool key Down; sleep 0.3
  xdotool key Return; sleep 3
  xdotool key Return; sleep 6
}
# Whether FOLDER holds COUNT files (it is waited for, then 2 s more for
# the last to be written whole).
holds() { [ "$(ls "$1" 2>/dev/null | wc -l)" -ge "$2" ]; }
wait_files() { UC_POLL=1 uc_wait 40 holds "$@" && sleep 2; }

for q in 30 95; do
  uc_reg ImageQuality "$q"
  rm -rf "$dest"/* "$out/program/Snapshot"
  uc_start
  batch
  wait_files "$dest" 2 || echo "batch at $q: no outputs"
  uc_shot "batch-$q"
  capture
  wait_files "$out/program/Snapshot" 1 || echo "capture at $q: no snapshot"
  uc_shot "capture-$q"
  uc_stop
  mkdir -p "$out/results/$q"
  for i in 1 2; do cp "$dest"/photo$i*.jpg "$out/results/$q/photo$i.jpg" 2>/dev/null || true; done
  cp "$out/program/Snapshot"/*.jpg "$out/results/$q/snapshot.jpg" 2>/dev/null || true
done

# The outputs of the 95 run are still there: the run asks before replacing.
kept=$(ls "$dest"/photo1*.jpg 2>/dev/null | head -1)
before=$(md5sum < "$kept" 2>/dev/null || echo none)
uc_start
batch
asked=no
UC_POLL=1 uc_wait 30 uc_shown "^$title\$" && asked=yes
uc_shot question
[ "$asked" = yes ] && { xdotool key Return; sleep 2; xdotool key Return; sleep 2; }
after=$(md5sum < "$kept" 2>/dev/null || echo gone)
uc_stop

status=0
fail() { echo "FAIL: $*"; status=1; }
quality() { python3 "$here/quality.py" "$1" 2>/dev/null || echo 0; }
magick() { identify -format %Q "$1" 2>/dev/null || echo none; }
size() { stat -c %s "$1" 2>/dev/null || echo 0; }
for name in photo1.jpg photo2.jpg snapshot.jpg; do
  low="$out/results/30/$name" high="$out/results/95/$name"
  ql=$(quality "$low") qh=$(quality "$high") sl=$(size "$low") sh=$(size "$high")
  echo "$name: quality 30 -> tables of $ql (ImageMagick $(magick "$low")), $sl bytes;" \
    "quality 95 -> tables of $qh (ImageMagick $(magick "$high")), $sh bytes"
  [ "$sl" -gt 0 ] && [ "$sh" -gt $((sl * 3 / 2)) ] || fail "$name: sizes $sl and $sh"
  [ "$ql" = 30 ] || fail "$name: tables of $ql for 30"
  [ "$qh" = 95 ] || fail "$name: tables of $qh for 95"
done
echo "overwrite question titled $title: $asked"
[ "$asked" = yes ] || fail "no question titled $title"
[ "$before" != none ] && [ "$before" = "$after" ] || fail "No did not keep the file"
[ $status -eq 0 ] && echo "PASS" || echo "see $out/shot-*.png"
exit $status
