#!/usr/bin/env bash
# The composition steps on a 3-megapixel photo to a 1000-pixel output (the
# placed source kept in memory as the texture, a rounded back shape and picture, a light
# overlay, the drop shadow, the reflection, the output as PNG) against the
# ImageMagick command that gives the same picture (resize, rounded corners,
# white border, light band, drop shadow, faded reflection, PNG), side by
# side; prints both medians and the ratio ours / ImageMagick.
#   bash bench/compose-ratio.sh [IMGBENCH.exe]
# IMGBENCH defaults to the Windows build (build/win64, optimised with debug
# information), made when missing; it runs under Wine with the project's
# prefix.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bench="${1:-$root/build/win64/bin/imgbench.exe}"
if [ ! -f "$bench" ]; then
  cmake -S "$root" -B "$root/build/win64" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-x86_64.cmake" >/dev/null
  cmake --build "$root/build/win64" -j2 --target imgbench >/dev/null
fi
prefix="$root/build/win64/wineprefix"
"$root/tools/wine-run" --prefix "$prefix" --init >/dev/null
work="$(mktemp -d "$root/build/compose-ratio.XXXXXX")"
trap 'rm -rf "$work"' EXIT
repeat=7
W=1000 H=750 M=10

# A 2048 x 1536 "photo": a seeded plasma, softened, as a JPEG.
convert -seed 7 -size 2048x1536 plasma:fractal -blur 0x1.5 -quality 92 "$work/photo.jpg"

ours=$("$root/tools/wine-run" --prefix "$prefix" "$bench" compose-steps "$work/photo.jpg" $W "$work/ours.png" \
       --repeat $repeat | tr -d '\r' | awk '/^median/ {print $2}')

iw=$((W - 2 * M)) ih=$((H - 2 * M))
rh=$(( (H * 3 + 5) / 10 ))
magick_once() {
  convert "$work/photo.jpg" -resize "${iw}x${ih}^" -gravity center -extent "${iw}x${ih}" \
    \( -size "${iw}x${ih}" xc:none -fill white -draw "roundrectangle 0,0 $((iw - 1)),$((ih - 1)) 16,16" \) \
    -compose DstIn -composite \
    \( -size "${iw}x$((ih / 2))" gradient:'rgba(255,255,255,0.24)-rgba(255,255,255,0.03)' \) \
    -gravity north -compose Atop -composite \
    \( -size "${W}x${H}" xc:none -fill white -draw "roundrectangle 0,0 $((W - 1)),$((H - 1)) 24,24" \) \
    +swap -gravity center -compose Over -composite \
    \( +clone -background '#404040' -shadow 100x3+6+6 \) +swap -background none -layers merge +repage \
    -gravity northwest -crop "${W}x${H}+0+0" +repage \
    \( +clone -flip -crop "${W}x${rh}+0+0" +repage \
       \( -size "${W}x${rh}" gradient:'gray(60%)-black' \) -compose CopyOpacity -composite \) \
    -append "$work/magick.png"
}
times=()
for _ in $(seq $repeat); do
  t0=$(date +%s%N)
  magick_once
  times+=($(( ($(date +%s%N) - t0) / 1000 )))
done
magick=$(printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR]=$1} END {printf "%.3f", a[int((NR+1)/2)] / 1000}')

echo "photo 2048x1536 -> ${W}x${H} (+ reflection ${rh} rows)"
echo "  ours (imgbench compose-steps under Wine): $ours ms"
echo "  ImageMagick convert:                      $magick ms"
awk -v o="$ours" -v m="$magick" 'BEGIN {printf "  ratio ours / ImageMagick: %.2f\n", o / m}'
identify "$work/ours.png" "$work/magick.png" | awk '{print "  " $1 " " $3}'
