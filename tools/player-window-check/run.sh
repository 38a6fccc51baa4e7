#!/usr/bin/env bash
# The slideshow program's window for a small and a large album picture, as
# a user gets them: quillmara.exe composes a 64 x 64 picture (the small
# quick schemes' size: avatars, icons), then a 3000 x 2000 one, and builds
# an album around each from the builder (File > 保存为卡片程序, OK, no
# autoplay, one red slide); each album runs under Xvfb and its window, its
# client area and its tool buttons are read through the window inspector,
# with a screenshot. Passes when each window lies within the work area,
# frame and tool strip included, is no narrower than its six buttons, holds
# every button inside its client area, and paints its stage beside the
# album picture in the back colour and its strip in the button colour.
# Needs the win64 build, xdotool and ImageMagick.
# Usage: tools/player-window-check/run.sh [OUTPUT_FOLDER]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
out="${1:-$here/../../build/win64/player-window-check}"
UC_UNMANAGED="album-small.exe album-large.exe"
source "$here/../user-check.sh"
if [ -z "${QM_UNDER_XVFB:-}" ]; then rm -rf "$out"; fi
uc_under_xvfb "$@"
source "$root/tools/slideshow-steps.sh"
uc_build_inspector

back="213 214 225"  # the builder's back colour &HE1D6D5
face=$(uc_wine reg query 'HKCU\Control Panel\Colors' /v ButtonFace 2>/dev/null | tr -d '\r' |
       awk '$1 == "ButtonFace" { print $3, $4, $5 }')
echo "the button colour: ${face:=240 240 240}"
mkdir -p "$out/slides"
convert -size 640x480 xc:'#FF0000' -quality 95 "$out/slides/1-red.jpg"
read -r WX WY WW WH < <(uc_inspect work-area)
echo "work area $WX,$WY ${WW}x$WH"

inside() {  # LEFT TOP WIDTH HEIGHT of a box within BOX-LEFT BOX-TOP BOX-WIDTH BOX-HEIGHT
  [ "$1" -ge "$5" ] && [ "$2" -ge "$6" ] && [ $(($1 + $3)) -le $(($5 + $7)) ] && [ $(($2 + $4)) -le $(($6 + $8)) ]
}
colour_at() {  # SHOT X Y "R G B" [TOLERANCE]
  local seen
  seen=$(uc_pixel "$1" "$2" "$3")
  uc_near "$seen" "$4" "${5:-2}" || { echo "  ($2, $3) is $seen, not $4" >&2; return 1; }
}

# A button box inside the client area and on the screen's work area.
button_fits() { inside "$@" "$CX" "$CY" "$CW" "$CH" && inside "$@" "$WX" "$WY" "$WW" "$WH"; }
not_black() { [ "$(uc_pixel "$1" "$2" "$3")" != "0 0 0" ]; }

uc_seen_before
for size in small:64x64 large:3000x2000; do
  name=${size%%:*}
  ss_extra="ImageSize=${size#*:} ImageFrameWidth=4 CreateProgramAutoPlay=否"
  registry 电子相册 "$out/album-$name.exe" "$out/album-$name.reg"
  build "$out/album-$name.reg" "$name"
  uc_expect "$name: the builder wrote the album" test -s "$out/album-$name.exe"
  play album_shown "$out/album-$name.exe"
  sleep 1
  uc_shot "$name-album"
  read -r FX FY FW FH < <(uc_inspect window "Quillmara Pellago Player") || true
  uc_client_area "Quillmara Pellago Player" || true
  echo "$name: window $FX,$FY ${FW}x$FH, client $CX,$CY ${CW}x$CH"
  uc_expect "$name: the window within the work area" inside "$FX" "$FY" "$FW" "$FH" "$WX" "$WY" "$WW" "$WH"
  buttons=$(uc_inspect tree "Quillmara Pellago Player" | awk '$1 == "Button"')
  echo "$buttons" | sed "s/^/$name: tool button /"
  uc_expect "$name: six tool buttons" test "$(echo "$buttons" | grep -c Button)" -eq 6
  right=0
  while read -r _ bx by bw bh; do
    uc_expect "$name: the button at $bx,$by ${bw}x$bh inside the client area, on the screen" \
      button_fits "$bx" "$by" "$bw" "$bh"
    [ $((bx + bw)) -gt "$right" ] && right=$((bx + bw))
  done <<<"$buttons"
  uc_expect "$name: the client area as wide as the strip's buttons and their gap" test $((CX + CW)) -ge $((right + 4))
  shot="$out/shot-$name-album.png"
  # The strip below the stage: the button colour left of the first button
  # and right of the last.
  uc_expect "$name: the tool strip painted" colour_at "$shot" $((CX + 1)) $((CY + CH - 3)) "$face"
  uc_expect "$name: the strip right of the buttons painted" colour_at "$shot" $((CX + CW - 2)) $((CY + CH - 3)) "$face"
  if [ "$name" = small ]; then
    # The album picture stands centred on a stage wider than it: the stage
    # at its left and right edges is the back colour.
    uc_expect "$name: the stage left of the album picture painted" colour_at "$shot" $((CX + 2)) $((CY + 2)) "$back"
    uc_expect "$name: the stage right of the album picture painted" colour_at "$shot" $((CX + CW - 3)) $((CY + 2)) "$back"
  else
    # Shrunk in proportion to fit the work area: 3000 x 2000 within about
    # a pixel, the stage's far corner painted.
    stage_h=$((CH - 30)) off=$((CW * 2000 - (CH - 30) * 3000))
    uc_expect "$name: the album picture shrunk in proportion (stage ${CW}x$stage_h)" test "${off#-}" -le 3000
    uc_expect "$name: the stage's far corner painted" not_black "$shot" $((CX + CW - 2)) $((CY + stage_h - 2))
  fi
  end_play "$out/album-$name.exe"
done
uc_verdict
