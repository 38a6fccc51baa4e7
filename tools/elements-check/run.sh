#!/usr/bin/env bash
# Elements as a user meets them: after a first start, quillmara.exe starts
# with a flat 400 x 300 picture of (0, 128, 255); through SendInput a circle
# is added at picture (40, 40) and a rectangle at (200, 150) from the work
# area's pop-up menu, the window is closed by its close box and the question
# answered Yes; after a restart a screenshot is taken and the colours at
# picture (96, 96) and (290, 165) printed, and Action.spt is deciphered.
# Then, with no elements stored, a picture element is added at picture
# (40, 40) from tests/fixtures/elements/logo-alpha.png (its left half fully
# transparent, the top right green at 60 %, the bottom right opaque red),
# chosen in the file dialog, and the picture is saved as PNG (Ctrl+S, OK,
# the path typed).
# Passes when the program closed after Yes, the restart shows both elements
# over the picture's blue, Action.spt holds a circle and a rectangle, and
# the saved picture shows the logo's red, its green over the blue (0, 204,
# 102) and no black where the logo is transparent.
# Needs the win64 and native builds, ImageMagick and xdotool.
# Usage: tools/elements-check/run.sh [OUTPUT_FOLDER]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
out="${1:-$here/../../build/win64/elements-check}"
source "$here/../user-check.sh"
uc_under_xvfb "$@"

rm -f "$out"/shot-*.png
uc_helper "$root/tools/Drive_win.cpp" "$out/drive.exe"
uc_native_helper "$root/tools/Decipher.cpp" "$out/decipher"
convert -size 400x300 xc:"rgb(0,128,255)" "$out/flat.png"
drive() { uc_wine "$out/drive.exe" "$@" | tr -d '\r'; }
colours() {  # screenshot, then picture points as "x y"
  local shot=$1 x y
  shift
  read -r x y < <(drive origin)
  echo "picture at $x $y"
  for p in "$@"; do
    set -- $p
    printf 'picture (%s, %s): ' "$1" "$2"
    convert "$shot" -format "%[pixel:p{$((x + $1)),$((y + $2))}]\n" info:
  done
}

uc_seen_before
cp -f "$out/flat.png" "$prefix/drive_c/flat.png"
rm -f "$(dirname "$exe")/Action.spt"
uc_start 'C:\flat.png'
echo "origin: $(drive origin)"
drive add 40 40 5
sleep 3
drive add 200 150 3
sleep 3
uc_shot 1-added
drive close
# The program ends by itself after Yes.
UC_POLL=1 uc_wait 20 uc_ended || true
uc_expect "the program closed after Yes" uc_ended
uc_stop
for name in ActionEnabled WindowState WindowWidth Toolbar; do echo "$name: $(uc_setting $name)"; done
uc_start 'C:\flat.png'
uc_shot 2-restart
colours "$out/shot-2-restart.png" "96 96" "290 165" "20 20"
read -r ox oy < <(drive origin)
blue_at() { uc_near "$(uc_pixel "$out/shot-2-restart.png" $((ox + $1)) $((oy + $2)))" "0 128 255" 6; }
not_blue_at() { ! blue_at "$@"; }
uc_expect "the circle at picture (96, 96) after the restart" not_blue_at 96 96
uc_expect "the rectangle at picture (290, 165) after the restart" not_blue_at 290 165
uc_expect "the picture's blue at (20, 20)" blue_at 20 20
uc_stop
"$out/decipher" "$(dirname "$exe")/Action.spt" | tr '\r' '\n' | iconv -f GBK -t UTF-8 | grep -v '^$' >"$out/action.txt" || true
cut -c1-120 "$out/action.txt"
elements() { [ "$(grep -c '^ScriptElements###' "$out/action.txt")" -eq 2 ] && grep -q '||圆形||' "$out/action.txt" &&
  grep -q '||矩形||' "$out/action.txt"; }
uc_expect "Action.spt holds the circle and the rectangle" elements

# A picture element from a PNG with transparent parts, saved as PNG.
rm -f "$(dirname "$exe")/Action.spt" "$prefix/drive_c/with-logo.png"
cp -f "$root/tests/fixtures/elements/logo-alpha.png" "$prefix/drive_c/logo.png"
uc_reg ImageFormat 1
uc_start 'C:\flat.png'
drive add 40 40 9  # the Add submenu's picture item, then the file dialog
uc_file_dialog 'C:\logo.png' || echo "no dialog for the picture file"
sleep 4
read -r ox oy < <(drive origin)
# Left of the picture, on the work area: closes the element panel; the
# keys then go to the window from its caption.
xdotool mousemove $((ox - 20)) $((oy + 150)) click 1
sleep 3
uc_window_geometry "^Quillmara"
xdotool mousemove $((X + WIDTH / 2)) $((Y + 8))
uc_shot 3-logo
xdotool key ctrl+s
uc_save_window_ok || echo "no save window"
uc_file_dialog 'C:\with-logo.png' || echo "no save dialog"
saved="$prefix/drive_c/with-logo.png"
uc_wait 15 test -s "$saved" || true
sleep 1
uc_stop
# How many pixels of the saved picture lie near a colour (not near white):
# the others made white, those black, and the black counted.
near() { convert "$saved" -alpha off -fuzz 3% -fill white +opaque "rgb($1)" -fill black -opaque "rgb($1)" \
  -format "%[fx:round((1 - mean) * w * h)]\n" info: 2>/dev/null || echo 0; }
red=$(near 255,0,0) green=$(near 0,204,102) black=$(near 0,0,0)
echo "saved picture $(identify -format '%wx%h' "$saved" 2>/dev/null): red $red, green over blue $green, black $black pixels"
logo_shown() { [ "$red" -gt 3000 ] && [ "$green" -gt 3000 ]; }
uc_expect "the saved picture shows the logo's red and its green over the blue" logo_shown
uc_expect "no black where the logo is transparent" [ "$black" -lt 100 ]
uc_verdict
