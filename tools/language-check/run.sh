#!/usr/bin/env bash
# A language file beside the program as a user meets it, after a first
# start with two corner settings stored (直角 top left, 方折角 top right)
# and the others never stored:
#  1. language.ini gives ten texts (the File menu's and the exit question's
#     among them, one in Chinese in the ANSI code page): the program starts
#     with a flat 400 x 300 photo on the command line, Esc brings the exit
#     question and its 是 button is clicked;
#  2. language.ini removed, the program starts again with the photo;
#  3. a language.ini of 93 MB (9.3 million lines of one text) beside the
#     program: a start watched from outside.
# Passes when the first start composes the photo (its blue fills the work
# area) with no message box and the settings rows titled (the built-in
# titles' ink in their column), the exit question reads the file's text,
# every settings row stored at that exit holds a text (the two stored
# corners kept, the others their built-in texts: 圆角, 无), the second start
# composes with no message box and another menu caption; and when the start
# with the large file shows its window within 10 s, peaks under 300 MB and
# shows the built-in menu caption.
# Needs the win64 program, ImageMagick and xdotool.
# Usage: tools/language-check/run.sh [OUTPUT_FOLDER]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
out="${1:-$here/../../build/win64/language-check}"
source "$here/../user-check.sh"
# A prefix of its own each run: what an earlier run stored is part of what
# this one reads.
if [ -z "${QM_UNDER_XVFB:-}" ]; then rm -rf "$out"/shot-*.png "$out/wineprefix"; fi
uc_under_xvfb "$@"
uc_build_inspector

language="$(dirname "$exe")/language.ini"
rm -f "$language"
convert -size 400x300 xc:"rgb(0,128,255)" "$out/flat.png"
blue_pixels() { uc_count "$out/shot-$1.png" "0 128 255"; }
# The menu bar's first caption, read from the screen: its dark pixels in the
# strip above the client area, as a crop the next step compares.
menu_caption() {
  uc_client_area || return 0
  convert "$out/shot-$1.png" -crop "60x18+$CX+$((CY - 19))" +repage -threshold 50% "$out/menu-$1.png"
}
same_picture() { [ "$(compare -metric AE "$1" "$2" null: 2>&1 || true)" = 0 ]; }
different_pictures() { ! same_picture "$@"; }
# A stored setting as text: the registry tool prints the ANSI code page.
setting() { uc_setting "$1" | iconv -f GBK -t UTF-8; }
# The dark pixels of the settings panel's title column (80 wide, from the
# client area's left edge): its titles' ink.
title_ink() {
  uc_client_area
  convert "$out/shot-$1.png" -crop "70x400+$((CX + 5))+$((CY + 5))" +repage -colorspace Gray -threshold 50% \
    -negate -format "%[fx:round(mean*w*h)]\n" info:
}

# A start with the photo: no message box, the photo composed, the menu
# bar's first caption kept.
composed_start() {  # SHOT WHEN
  uc_start 'C:\flat.png'
  uc_shot "$1"
  local box
  box=$(uc_inspect box 0 || true)
  echo "a box at the start $2: ${box:-none}; blue pixels: $(blue_pixels "$1")"
  uc_expect "no message box at the start $2" [ -z "$box" ]
  uc_expect "the photo composed $2" [ "$(blue_pixels "$1")" -ge 100000 ]
  menu_caption "$1"
}

uc_seen_before
uc_reg ImageRadiusTL 直角
uc_reg ImageRadiusTR 方折角
cp -f "$out/flat.png" "$prefix/drive_c/flat.png"

# ---- 1. ten texts ----
{
  printf '101 OK\r\n104 Yes\r\n105 No\r\n123 Help\r\n124 About\r\n126 Exit\r\n'
  printf '128 Save\r\n129 Refresh\r\n130 File\r\n'
  printf '424 现在退出吗？\r\n' | iconv -f UTF-8 -t GBK
} >"$language"
composed_start 1-ten-texts "with ten texts"
echo "title ink: $(title_ink 1-ten-texts)"
uc_expect "the settings rows keep their built-in titles" [ "$(title_ink 1-ten-texts)" -ge 300 ]
uc_window_geometry "^Quillmara"
xdotool mousemove $((X + WIDTH / 2)) $((Y + 8)) key Escape
uc_inspect box 10 Quillmara >"$out/exit-box.txt" || true
cat "$out/exit-box.txt"
uc_expect "the exit question is the file's text" [ "$(head -1 "$out/exit-box.txt")" = "现在退出吗？" ]
yes_button=$(sed -n 2p "$out/exit-box.txt")  # the first button: Yes
if [ -n "$yes_button" ]; then
  read -r x y _ <<<"$yes_button"
  xdotool mousemove "$x" "$y" click 1
fi
UC_POLL=1 uc_wait 20 uc_ended || true
uc_expect "the program ended at Yes" uc_ended
uc_stop
for name in ImageSize ImageRadiusTL ImageRadiusTR ImageRadiusBL ImageRadiusBR ImageShadowStyle ImageTagRadius \
  ImageFlip ImageBackShapeColorStyle; do
  echo "$name: '$(setting "$name")'"
done
uc_expect "the stored top-left corner kept" [ "$(setting ImageRadiusTL)" = 直角 ]
uc_expect "the stored top-right corner kept" [ "$(setting ImageRadiusTR)" = 方折角 ]
uc_expect "the bottom corners stored as the built-in 圆角" \
  [ "$(setting ImageRadiusBL)" = 圆角 -a "$(setting ImageRadiusBR)" = 圆角 ]
uc_expect "the shadow, tag and flip stored as the built-in 无" \
  [ "$(setting ImageShadowStyle)" = 无 -a "$(setting ImageTagRadius)" = 无 -a "$(setting ImageFlip)" = 无 ]
empty_rows() {
  local name
  for name in $(sed -n 's/^ *{u"\(Image[A-Za-z0-9]*\)", *[0-9].*/\1/p' "$root/mainwindow/SettingsRows.cpp"); do
    [ -n "$(setting "$name")" ] || echo "$name"
  done
}
empty=$(empty_rows | xargs)
echo "settings rows stored empty: ${empty:-none}"
uc_expect "no settings row stored empty" [ -z "$empty" ]

# ---- 2. the file removed ----
rm -f "$language"
composed_start 2-built-in "without the file"
uc_expect "the menu bar's first caption changed with the file" different_pictures "$out/menu-1-ten-texts.png" "$out/menu-2-built-in.png"
uc_stop

# ---- 3. 93 MB ----
{ yes $'130 File\r' || true; } | head -n 9300000 >"$language"
ls -l "$language"
shown() { uc_shown "^Quillmara"; }
uc_start_watched 60 shown 'C:\flat.png'
echo "with 93 MB: window after ${TOOK:-never} s, peak $((PEAK_KB / 1024)) MB${GUARDED:+, ended at the guard}"
shown_within() { [ -n "$TOOK" ] && awk -v t="$TOOK" -v limit="$1" 'BEGIN { exit !(t < limit) }'; }
uc_expect "the window within 10 s with 93 MB" shown_within 10
uc_expect "the start with 93 MB peaks under 300 MB" [ "$PEAK_KB" -gt 0 -a "$PEAK_KB" -lt $((300 * 1024)) ]
sleep 3
uc_shot 3-large
menu_caption 3-large
uc_expect "the large file gives the built-in texts" same_picture "$out/menu-2-built-in.png" "$out/menu-3-large.png"
uc_stop
rm -f "$language"
uc_verdict
