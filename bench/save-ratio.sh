#!/usr/bin/env bash
# Saving the composition: a 12-megapixel photo composed to 1000 x 667 and
# saved as PNG, against ImageMagick's resize-and-crop to the same size
# written as PNG; then saved as GIF over an 8-frame animated border of the
# output size, against ImageMagick laying the coalesced border over the
# picture and writing it with -layers Optimize. Both are timed as whole
# processes, each less the median of its own process start; prints the time
# ratios ours / ImageMagick, our save step's share, the peak working set and
# the GIF size ratio.
#   bash bench/save-ratio.sh [IMGBENCH.exe]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bench="${1:-$root/build/win64/bin/imgbench.exe}"
prefix="$root/build/win64/wineprefix"
"$root/tools/wine-run" --prefix "$prefix" --init >/dev/null
work="$(mktemp -d "$root/build/save-ratio.XXXXXX")"
trap 'rm -rf "$work"' EXIT
. "$root/bench/wine-server.sh"
keep_wine_server "$root" "$prefix" "$work"
repeat=${REPEAT:-5} W=1000 H=667

convert -seed 7 -size 4000x3000 plasma:fractal -blur 0x1.5 -quality 92 "$work/photo.jpg"
convert -size 1x1 xc:gray -type TrueColor -depth 8 "$work/tiny.pam"
# The border: a ring of 40 pixels whose colour and inner dots move.
frames=()
for i in $(seq 0 7); do
  frames+=( \( -size ${W}x${H} xc:none -fill "hsl($((i * 45)),80%,50%)" \
              -draw "rectangle 0,0 $((W - 1)),39" -draw "rectangle 0,$((H - 40)) $((W - 1)),$((H - 1))" \
              -draw "rectangle 0,0 39,$((H - 1))" -draw "rectangle $((W - 40)),0 $((W - 1)),$((H - 1))" \
              -fill white -draw "circle $((60 + i * 110)),20 $((72 + i * 110)),20" \) )
done
convert -delay 10 -dispose background "${frames[@]}" -loop 0 "$work/border.gif"

ours() { "$root/tools/wine-run" --prefix "$prefix" "$bench" compose "$work/photo.jpg" --size ${W}x${H} "$@" --repeat 1; }
ours_start() { "$root/tools/wine-run" --prefix "$prefix" "$bench" copy "$work/tiny.pam" --repeat 1 >/dev/null; }
magick_start() { convert "$work/tiny.pam" null:; }
magick_png() { convert "$work/photo.jpg" -resize ${W}x${H}^ -gravity center -extent ${W}x${H} "$work/magick.png"; }
magick_gif() {
  convert "$work/photo.jpg" -resize ${W}x${H}^ -gravity center -extent ${W}x${H} "$work/base.png"
  convert "$work/base.png" null: \( "$work/border.gif" -coalesce \) -compose over -layers composite \
    -layers Optimize "$work/magick.gif"
}
ms_of() { local t0=$(date +%s%N); "$@" >/dev/null 2>&1; echo $(( ($(date +%s%N) - t0) / 1000 )); }
median() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {printf "%.3f", a[int((NR+1)/2)] / 1000}'; }
o=() m=() og=() mg=() os=() ms=()
for _ in $(seq $repeat); do
  o+=($(ms_of ours --save "$work/ours.png"))
  m+=($(ms_of magick_png))
  og+=($(ms_of ours --save "$work/ours.gif" --border "$work/border.gif"))
  mg+=($(ms_of magick_gif))
  os+=($(ms_of ours_start))
  ms+=($(ms_of magick_start))
done
start_o=$(median "${os[@]}") start_m=$(median "${ms[@]}")
net() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.3f", a - b}'; }
po=$(net "$(median "${o[@]}")" "$start_o") pm=$(net "$(median "${m[@]}")" "$start_m")
go=$(net "$(median "${og[@]}")" "$start_o") gm=$(net "$(median "${mg[@]}")" "$start_m")
echo "PNG: ours ${po} ms, ImageMagick ${pm} ms, ratio $(awk -v a="$po" -v b="$pm" 'BEGIN {printf "%.2f", a / b}')"
ours --save "$work/ours.png" | grep -E "save|peak"
echo "GIF over the border: ours ${go} ms, ImageMagick ${gm} ms, ratio $(awk -v a="$go" -v b="$gm" 'BEGIN {printf "%.2f", a / b}')"
ours --save "$work/ours.gif" --border "$work/border.gif" | grep -E "save|peak"
so=$(stat -c %s "$work/ours.gif") sm=$(stat -c %s "$work/magick.gif")
echo "GIF size: ours ${so} bytes, ImageMagick ${sm} bytes, ratio $(awk -v a="$so" -v b="$sm" 'BEGIN {printf "%.2f", a / b}')"
echo "frames: ours $(identify "$work/ours.gif" | wc -l), ImageMagick $(identify "$work/magick.gif" | wc -l)"
