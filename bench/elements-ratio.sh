#!/usr/bin/env bash
# Ten overlay elements on a 1200 x 900 picture (imgbench elements: plain
# text, word art, badge, rectangle, shadowed button, circle, triangle,
# arrow, calendar, a tiled square) against ImageMagick drawing the like
# (-draw roundrectangle, circle and polygons, -annotate, -shadow, a tiled
# fill), both ending in a PNG; prints both medians and the ratio
# ours / ImageMagick.
#   bash bench/elements-ratio.sh [IMGBENCH.exe]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bench="${1:-$root/build/win64/bin/imgbench.exe}"
if [ ! -f "$bench" ]; then
  cmake -S "$root" -B "$root/build/win64" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-x86_64.cmake" >/dev/null
  cmake --build "$root/build/win64" -j4 --target imgbench >/dev/null
fi
prefix="$root/build/win64/wineprefix"
"$root/tools/wine-run" --prefix "$prefix" --init >/dev/null
work="$(mktemp -d "$root/build/elements-ratio.XXXXXX")"
trap 'rm -rf "$work"' EXIT
repeat=9
font=DejaVu-Sans-Bold

ours=$("$root/tools/wine-run" --prefix "$prefix" "$bench" elements "$work/ours.png" --repeat $repeat |
       tr -d '\r' | awk '/^median/ {print $2}')

calendar_text=$(cal -h 1 2009 2>/dev/null || printf 'January 2009\nSu Mo Tu We Th Fr Sa\n')
magick_once() {
  convert -size 1200x900 xc:white \
    \( -size 40x40 xc:none -fill 'rgba(255,166,166,0.2)' -draw "rectangle 0,0 39,39" \
       -background none -gravity northwest -extent 45x45 -write mpr:tile +delete \) \
    \( -size 1200x900 tile:mpr:tile \) -compose over -composite \
    -font "$font" -pointsize 27 -fill white -stroke black -strokewidth 2 \
    -annotate +41+80 'Plain text element' \
    -fill '#ffa6a6' -draw "polygon 481,42 521,85 581,50 621,100 761,62 721,130 481,120" \
    -annotate +451+100 'Rainbow words' \
    -draw "polygon 121,161 136,211 191,206 146,236 171,291 121,256 71,291 96,236 51,206 106,211" \
    -draw "roundrectangle 241,161 459,279 5,5" -annotate +281+230 'Rectangle' \
    \( -size 220x60 xc:none -fill '#ffa6a6' -draw "roundrectangle 0,0 219,59 15,15" \
       \( +clone -background black -shadow 100x5+5+5 \) +swap -background none -layers merge +repage \) \
    -geometry +501+161 -compose over -composite \
    -draw "circle 840,240 919,240" -annotate +790+250 'Circle' \
    -draw "polygon 41,401 199,470 41,539" \
    -draw "polygon 241,401 439,401 439,450 340,519 241,450" \
    -pointsize 12 -strokewidth 0 -fill black -annotate +510+420 "$calendar_text" \
    "$work/magick.png"
}
times=()
for _ in $(seq $repeat); do
  t0=$(date +%s%N)
  magick_once
  times+=($(( ($(date +%s%N) - t0) / 1000 )))
done
magick=$(printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR]=$1} END {printf "%.3f", a[int((NR+1)/2)] / 1000}')

echo "ten elements on 1200x900"
echo "  ours (imgbench elements under Wine): $ours ms"
echo "  ImageMagick convert:                 $magick ms"
awk -v o="$ours" -v m="$magick" 'BEGIN {printf "  ratio ours / ImageMagick: %.2f\n", o / m}'
identify "$work/ours.png" "$work/magick.png" | awk '{print "  " $1 " " $3}'
