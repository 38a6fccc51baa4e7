#!/usr/bin/env bash
# The composition steps on a 3-megapixel photo to a 1000-pixel output (the
# placed source kept in memory as the texture, a rounded back shape and picture, a light
# overlay, the drop shadow, the reflection, the output as PNG) against the
# ImageMagick command that gives the same picture (resize, rounded corners,
# white border, light band, drop shadow, faded reflection, PNG), side by
# side. Both write 8-bit RGBA PNG and both are timed the same way: as whole
# processes taking turns, each less the median of its own process start (a
# run that reads a 1 x 1 picture and writes nothing); prints both medians
# and the ratio ours / ImageMagick.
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
. "$root/bench/wine-server.sh"
keep_wine_server "$root" "$prefix" "$work"
repeat=7
W=1000 H=750 M=10

# A 2048 x 1536 "photo": a seeded plasma, softened, as a JPEG.
convert -seed 7 -size 2048x1536 plasma:fractal -blur 0x1.5 -quality 92 "$work/photo.jpg"

convert -size 1x1 xc:gray -type TrueColor -depth 8 "$work/tiny.pam"

iw=$((W - 2 * M)) ih=$((H - 2 * M))
rh=$(( (H * 3 + 5) / 10 ))
magick_once() { # PHOTO OUT.png
  convert "$1" -resize "${iw}x${ih}^" -gravity center -extent "${iw}x${ih}" \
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
    -append -depth 8 "PNG32:$2"
}
ours_once() { # PHOTO OUT.png
  "$root/tools/wine-run" --prefix "$prefix" "$bench" compose-steps "$1" $W "$2" --repeat 1 >/dev/null
}
ours_start() { "$root/tools/wine-run" --prefix "$prefix" "$bench" copy "$work/tiny.pam" --repeat 1 >/dev/null; }
magick_start() { convert "$work/tiny.pam" null:; }
ms_of() { local t0=$(date +%s%N); "$@" >/dev/null 2>&1; echo $(( ($(date +%s%N) - t0) / 1000 )); }
median() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {printf "%.3f", a[int((NR+1)/2)] / 1000}'; }
o=() os=() m=() ms=()
for _ in $(seq $repeat); do
  o+=($(ms_of ours_once "$work/photo.jpg" "$work/ours.png"))
  m+=($(ms_of magick_once "$work/photo.jpg" "$work/magick.png"))
  os+=($(ms_of ours_start))
  ms+=($(ms_of magick_start))
done
ours=$(awk -v a="$(median "${o[@]}")" -v b="$(median "${os[@]}")" 'BEGIN {printf "%.3f", a - b}')
magick=$(awk -v a="$(median "${m[@]}")" -v b="$(median "${ms[@]}")" 'BEGIN {printf "%.3f", a - b}')

echo "photo 2048x1536 -> ${W}x${H} (+ reflection ${rh} rows)"
echo "  load: $(cut -d' ' -f1-3 /proc/loadavg); whole processes, $repeat turns, less each side's process start"
echo "  ours (imgbench compose-steps under Wine): $ours ms (whole $(median "${o[@]}"), start $(median "${os[@]}"))"
echo "  ImageMagick convert:                      $magick ms (whole $(median "${m[@]}"), start $(median "${ms[@]}"))"
awk -v o="$ours" -v m="$magick" 'BEGIN {printf "  ratio ours / ImageMagick: %.2f\n", o / m}'
identify "$work/ours.png" "$work/magick.png" | awk '{print "  " $1 " " $3}'

# The whole composition (CreateImage: preparation, placement, layers, work
# area and rulers; nothing saved) of a 12-megapixel photo to 1000 x 667 with
# the default settings otherwise, against ImageMagick's cover-and-crop of
# the same photo to the same size, timed the same way as above.
convert -seed 11 -size 4000x3000 plasma:fractal -blur 0x2 -quality 92 "$work/photo12.jpg"
cw=1000 ch=667
whole_once() { "$root/tools/wine-run" --prefix "$prefix" "$bench" compose "$1" --size ${cw}x${ch} --repeat 1 >/dev/null; }
crop_once() { convert "$1" -resize "${cw}x${ch}^" -gravity center -extent "${cw}x${ch}" null:; }
o=() m=()
for _ in $(seq $repeat); do
  o+=($(ms_of whole_once "$work/photo12.jpg"))
  m+=($(ms_of crop_once "$work/photo12.jpg"))
done
ours=$(awk -v a="$(median "${o[@]}")" -v b="$(median "${os[@]}")" 'BEGIN {printf "%.3f", a - b}')
magick=$(awk -v a="$(median "${m[@]}")" -v b="$(median "${ms[@]}")" 'BEGIN {printf "%.3f", a - b}')
echo "photo 4000x3000 -> ${cw}x${ch}, the whole composition"
echo "  ours (imgbench compose under Wine): $ours ms (whole $(median "${o[@]}"))"
echo "  ImageMagick -resize ^ -extent:      $magick ms (whole $(median "${m[@]}"))"
awk -v o="$ours" -v m="$magick" 'BEGIN {printf "  ratio ours / ImageMagick: %.2f\n", o / m}'
echo "  one run in the process, by stage:"
"$root/tools/wine-run" --prefix "$prefix" "$bench" compose "$work/photo12.jpg" --size ${cw}x${ch} --repeat 3 | sed 's/^/    /'
