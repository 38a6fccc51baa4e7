#!/usr/bin/env bash
# The EXIF panel as a user meets it: with the option that shows it on
# (ShowExif), quillmara.exe starts with one photo and opens two more in
# turn (Ctrl+O, the path typed into the file dialog), each with one
# UserComment "a comment", from tests/fixtures/exif: comment-ascii.jpg
# (after the character code "ASCII\0\0\0"), comment-unicode-mm-ascii.jpg
# (after "UNICODE\0", in UTF-16 in the file's big-endian order) and
# comment-text.jpg (a plain text item, no code); the panel's rows are taken
# from a screenshot of each.
# Passes when the panel shows for each and the rows of the first two look
# exactly like those of the third: the comment without its code.
# Needs the win64 build, ImageMagick and xdotool.
# Usage: tools/exif-check/run.sh [OUTPUT_FOLDER]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
out="${1:-$here/../../build/win64/exif-check}"
source "$here/../user-check.sh"
uc_under_xvfb "$@"

rm -f "$out"/shot-*.png "$out"/rows-*.png
uc_build_inspector
uc_seen_before
uc_reg ShowExif True
# The panel: the main window's list beside the right edge of the client
# area, as wide as the EXIF panel (the settings list is at the left).
panel_rect() {
  uc_client_area || return 1
  uc_inspect tree | awk -v right=$((CX + CW)) '$4 > 100 && $2 > right - 400 && $2 + $4 < right { print $2, $3, $4, $5; f = 1 } END { exit !f }' | tail -1
}
names=(comment-ascii comment-unicode-mm-ascii comment-text)
for name in "${names[@]}"; do cp -f "$root/tests/fixtures/exif/$name.jpg" "$prefix/drive_c/$name.jpg"; done
shown=0
uc_start "C:\\${names[0]}.jpg"
for name in "${names[@]}"; do
  opened=yes
  if [ "$name" != "${names[0]}" ]; then
    xdotool key ctrl+o
    uc_file_dialog "C:\\$name.jpg" || { echo "$name: no open dialog"; opened=no; }
    sleep 4
    # The pointer back on the caption: over the panel it would show a tip.
    uc_window_geometry "^Quillmara"
    xdotool mousemove $((X + WIDTH / 2)) $((Y + 8))
    sleep 1
  fi
  uc_shot "$name"
  if [ $opened = yes ] && read -r px py pw ph < <(panel_rect); then
    echo "$name: panel at $px,$py ${pw}x$ph"
    # Its rows without the tip box at the bottom, which shows the file name.
    convert "$out/shot-$name.png" -crop "${pw}x$((ph - 50))+$px+$py" +repage "$out/rows-$name.png"
    shown=$((shown + 1))
  else
    echo "$name: no EXIF panel"
  fi
done
uc_stop
uc_expect "the EXIF panel shows for each of the three photos" [ "$shown" -eq 3 ]
differing() { compare -metric AE "$out/rows-$1.png" "$out/rows-$2.png" null: 2>&1 || true; }
ascii=$(differing comment-ascii comment-text) unicode=$(differing comment-unicode-mm-ascii comment-text)
echo "pixels differing from the plain comment's rows: ASCII code $ascii, UNICODE code $unicode"
uc_expect "the ASCII comment is shown as \"a comment\"" [ "${ascii%%.*}" = 0 ]
uc_expect "the UTF-16 comment is shown as \"a comment\"" [ "${unicode%%.*}" = 0 ]
uc_verdict
