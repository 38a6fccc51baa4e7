#!/usr/bin/env bash
# Elements as a user meets them: after a first start, quillmara.exe starts
# with a flat 400 x 300 picture of (0, 128, 255); through SendInput a circle
# is added at picture (40, 40) and a rectangle at (200, 150) from the work
# area's pop-up menu, the window is closed by its close box and the question
# answered Yes; after a restart a screenshot is taken and the colours at
# picture (96, 96) and (290, 165) printed, and Action.spt is deciphered.
# Passes when the program closed after Yes, the restart shows both elements
# over the picture's blue and Action.spt holds a circle and a rectangle.
# Needs the win64 and native builds, ImageMagick and xdotool.
# Usage: tools/elements-check/run.sh [OUTPUT_FOLDER]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
out="${1:-$here/../../build/win64/elements-check}"
source "$here/../user-check.sh"
uc_under_xvfb "$@"

rm -f "$out"/shot-*.png
uc_helper "$here/Drive_win.cpp" "$out/drive.exe"
uc_native_helper "$here/Decipher.cpp" "$out/decipher"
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
uc_verdict
