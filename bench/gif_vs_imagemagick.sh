#!/usr/bin/env bash
# Animated GIF size against ImageMagick: 8 frames of 480 x 320, a photo with
# a text moving over it, reduced to 8 bits and written by the program, then
# optimised by the program (imgbench gifanim) and by ImageMagick's
# "-layers Optimize" from the same 8-bit frames. gifdiff -w must find no
# difference between either optimised file and the plain one. Prints the
# ratio of the file sizes (ours / ImageMagick); the goal is 1.10 at most.
#   bench/gif_vs_imagemagick.sh [PHOTO] [IMGBENCH]
# PHOTO defaults to the photo crop of the JPEG fixtures, scaled up; IMGBENCH
# to an optimised native build (build/bench/bin/imgbench), made if needed.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/.." && pwd)"
photo=${1:-$root/tests/fixtures/jpeg/chelsea-crop.ppm}
imgbench=${2:-$root/build/bench/bin/imgbench}
. "$here/native-imgbench.sh"
ensure_native_imgbench "$root" "$imgbench"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
convert "$photo" -resize 480x320^ -gravity center -extent 480x320 +repage "$work/photo.png"
frames=()
for i in $(seq 0 7); do
  convert "$work/photo.png" -gravity northwest -fill white -stroke black -strokewidth 2 -font DejaVu-Sans -pointsize 44 \
    -annotate +$((20 + 40 * i))+$((60 + 25 * i)) "Quillmara" -alpha off -depth 8 "$work/frame$i.pam"
  frames+=("$work/frame$i.pam")
done
"$imgbench" gifanim "$work/plain.gif" "$work/ours.gif" "${frames[@]}" --delay 12 --repeat 5
convert "$work/plain.gif" -layers Optimize "$work/magick.gif"
gifdiff -w "$work/plain.gif" "$work/ours.gif" && echo "gifdiff -w plain ours: no difference"
gifdiff -w "$work/plain.gif" "$work/magick.gif" && echo "gifdiff -w plain ImageMagick: no difference"
ours=$(stat -c %s "$work/ours.gif")
magick=$(stat -c %s "$work/magick.gif")
plain=$(stat -c %s "$work/plain.gif")
python3 -c "print(f'plain {$plain} B, ours {$ours} B, ImageMagick {$magick} B: ratio {$ours / $magick:.3f}')"
