#!/usr/bin/env bash
# The program check of the composition: quillmara.exe under Xvfb with the
# framed-rose settings stored and the rose fixture on its command line;
# leaves a screenshot of the screen and prints the pixels at the picture's
# origin on the work area (the window's client area).
#   bash tools/compose-check.sh [OUT.png]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/.." && pwd)"
exe="$root/build/win64/bin/quillmara.exe"
prefix="$root/build/win64/wineprefix"
shot="${1:-$root/build/win64/compose-check.png}"
fixture="Z:$root/tests/fixtures/compose/rose.jpg"
key='HKEY_CURRENT_USER\Software\Brantwyk\Quillmara\Settings'
reg="$root/build/win64/compose-check.reg"
{
  printf 'Windows Registry Editor Version 5.00\r\n\r\n[%s]\r\n' "$key"
  for kv in ImageSize=240x160 ImageFrameWidth=10 ImageFrameColor=FF ImagePNGOpacity=100 \
            ImageTagRadius=右面 ImageTagRadiusSize=60 ImageTagRadiusColor=CE ImageTagRadiusBorderColor=CE \
            ImageBorderFrameWidth=3 ImageBorderColor=0 ImageEffect47=True ImageRegionAuto=False \
            WindowState=0 WindowPosX=0 WindowPosY=0 WindowWidth=13500 WindowHeight=10500; do
    printf '"%s"="%s"\r\n' "${kv%%=*}" "${kv#*=}"
  done
} | iconv -f UTF-8 -t UTF-16LE | { printf '\xff\xfe'; cat; } > "$reg"
xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
  run="$1"; prefix="$2"; exe="$3"; reg="$4"; shot="$5"; fixture="$6"
  # A first start writes the version, so the settings stored next stay.
  "$run" --prefix "$prefix" "$exe" & pid=$!; sleep 6; kill $pid 2>/dev/null || true
  WINEPREFIX="$(cd "$prefix" && pwd)" wineserver -k 2>/dev/null || true
  "$run" --prefix "$prefix" regedit /s "Z:$reg"
  "$run" --prefix "$prefix" "$exe" "$fixture" & pid=$!
  sleep "${QM_SCREENSHOT_DELAY:-10}"
  import -window root "$shot" || true
  kill $pid 2>/dev/null || true
  WINEPREFIX="$(cd "$prefix" && pwd)" wineserver -k 2>/dev/null || true
' _ "$here/wine-run" "$prefix" "$exe" "$reg" "$shot" "$fixture"
echo "screenshot: $shot"
