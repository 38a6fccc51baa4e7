#!/usr/bin/env bash
# One run of the comparison scripts in turn, for the table of figures: JPEG
# against libjpeg-turbo, the PNG reader and writer against libspng, libpng,
# ImageMagick and optipng, the effects against a memory copy and
# ImageMagick, the Windows build against the native one, the composition,
# its save and animated GIF size against ImageMagick. Each section starts
# with the machine's load; run it on a quiet machine.
#   bash bench/run-all.sh [PHOTO]
# PHOTO (a large JPEG photo) defaults to a seeded plasma of 3648 x 2464
# (9 MP), softened, at quality 92.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/.." && pwd)"
. "$here/native-imgbench.sh"
ensure_native_imgbench "$root" "$root/build/bench/bin/imgbench"
cmake --build "$root/build/bench" --target pngbench >/dev/null
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
photo="${1:-}"
if [ -z "$photo" ]; then
  photo="$work/photo.jpg"
  convert -seed 7 -size 3648x2464 plasma:fractal -blur 0x1.5 -quality 92 "$photo"
fi
convert "$photo" -depth 8 "$work/photo.png"
section() { echo; echo "### $1 (load: $(cut -d' ' -f1-3 /proc/loadavg))"; }

section "JPEG encoder against libjpeg-turbo"
bash "$here/jpeg_vs_cjpeg.sh" "$photo"
section "PNG reader and writer, the photo"
"$root/build/bench/bin/pngbench" "$work/photo.png" --repeat 7
section "PNG reader and writer, PngSuite"
"$root/build/bench/bin/pngbench" "$root"/tests/fixtures/pngsuite/[!x]*.png --repeat 7 --no-optipng
section "Effects against a memory copy and ImageMagick"
bash "$here/effect-ratios.sh"
section "Windows build under Wine against the native build"
bash "$here/wine-native.sh" "$photo"
section "Composition against ImageMagick"
bash "$here/compose-ratio.sh"
section "Saving the composition against ImageMagick"
bash "$here/save-ratio.sh"
section "Animated GIF size against ImageMagick"
bash "$here/gif_vs_imagemagick.sh"
