#!/usr/bin/env bash
# Compares the program's JPEG encoder with cjpeg using the same sampling and
# optimised Huffman tables (cjpeg -sample 1x1 -optimize) on one photo, at
# quality 75 and 90: prints the ratios of file size, PSNR and time (ours /
# cjpeg). Goals: size within 3 %, PSNR within 0.2 dB, time within 4x.
#   bench/jpeg_vs_cjpeg.sh PHOTO [IMGBENCH]
# PHOTO is any picture ImageMagick reads; IMGBENCH defaults to an optimised
# native build (build/bench/bin/imgbench), which the script makes if needed.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/.." && pwd)"
photo=${1:?usage: jpeg_vs_cjpeg.sh PHOTO [IMGBENCH]}
imgbench=${2:-$root/build/bench/bin/imgbench}
. "$here/native-imgbench.sh"
ensure_native_imgbench "$root" "$imgbench"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
convert "$photo" -depth 8 "$work/src.pam"
convert "$photo" -depth 8 "$work/src.ppm"
convert -size 1x1 xc:gray "$work/tiny.ppm"
repeat=15
# Median wall time of cjpeg in ms; the run on a 1x1 picture measures the
# process start, which is taken off so that both sides time the coding.
cjpeg_ms() { # quality, input
  local times=() t0 t1
  for _ in $(seq $repeat); do
    t0=$(date +%s%N)
    cjpeg -sample 1x1 -optimize -quality "$1" "$2" > "$2.jpg"
    t1=$(date +%s%N)
    times+=($(( (t1 - t0) / 1000 )))
  done
  printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)] / 1000}'
}
for q in 75 90; do
  ours_ms=$("$imgbench" encode "$work/src.pam" "$work/ours.jpg" --quality $q --repeat $repeat |
            sed -n 's/^median \([0-9.]*\) ms.*/\1/p')
  ref_ms=$(python3 -c "print(max(0.001, $(cjpeg_ms $q "$work/src.ppm") - $(cjpeg_ms $q "$work/tiny.ppm")))")
  psnr() { compare -metric PSNR "$work/src.pam" "$1" null: 2>&1 | awk '{print $1}'; }
  python3 - "$q" "$(stat -c %s "$work/ours.jpg")" "$(stat -c %s "$work/src.ppm.jpg")" \
    "$(psnr "$work/ours.jpg")" "$(psnr "$work/src.ppm.jpg")" "$ours_ms" "$ref_ms" <<'PY'
import sys
q, so, sr, po, pr, to, tr = sys.argv[1], *map(float, sys.argv[2:])
print(f"quality {q}: size {so:.0f}/{sr:.0f} B = {so / sr:.3f}, "
      f"PSNR {po:.2f}/{pr:.2f} dB = {po - pr:+.2f} dB ({po / pr:.4f}), "
      f"time {to:.2f}/{tr:.2f} ms = {to / tr:.2f}x")
PY
done
