#!/usr/bin/env bash
# The program's JPEG encoder against libjpeg-turbo with cjpeg's settings
# (-sample 1x1 -optimize), both timed in process on a picture already in
# memory: ours by "imgbench encode", libjpeg-turbo by bench/libjpeg_encode.c,
# which the script builds against Debian's libjpeg-turbo development package
# (its stream equals cjpeg's byte for byte). The two take turns over the
# rounds; each round gives a ratio and the median ratio is printed, of wall
# time and of thread CPU time (the steadier one on a busy machine). Also:
# size, PSNR at the same quality, and PSNR at the same size (libjpeg-turbo's
# PSNR interpolated over its quality at our size).
#   bench/jpeg_vs_cjpeg.sh PHOTO [IMGBENCH] [ROUNDS]
# PHOTO is any picture ImageMagick reads; IMGBENCH defaults to an optimised
# native build (build/bench/bin/imgbench), which the script makes if needed.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/.." && pwd)"
photo=${1:?usage: jpeg_vs_cjpeg.sh PHOTO [IMGBENCH] [ROUNDS]}
imgbench=${2:-$root/build/bench/bin/imgbench}
rounds=${3:-5}
. "$here/native-imgbench.sh"
ensure_native_imgbench "$root" "$imgbench"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cc -O2 -o "$work/libjpeg_encode" "$here/libjpeg_encode.c" -ljpeg
convert "$photo" -depth 8 "$work/src.pam"
convert "$photo" -depth 8 "$work/src.ppm"
echo "$(identify -format '%wx%h' "$work/src.ppm"), $rounds rounds of 3 runs each, load: $(cut -d' ' -f1-3 /proc/loadavg)"
psnr() { { compare -metric PSNR "$work/src.ppm" "$1" null: 2>&1 || true; } | awk '{print $1}'; }
for q in 75 90; do
  ratios=()
  for _ in $(seq "$rounds"); do
    ours=$("$imgbench" encode "$work/src.pam" "$work/ours.jpg" --quality $q --repeat 3 | grep "^median")
    ref=$("$work/libjpeg_encode" "$work/src.ppm" "$work/ref.jpg" $q 3 | grep "^median")
    ratios+=("$(awk -v o="$ours" -v r="$ref" 'BEGIN {
      split(o, a, " "); split(r, b, " ");
      for (i in a) if (a[i] == "cpu") oc = a[i + 1]; for (i in b) if (b[i] == "cpu") rc = b[i + 1];
      printf "%s %s %s %s", a[2], b[2], oc, rc }')")
  done
  # PSNR of libjpeg-turbo's streams at qualities around q, for the PSNR at
  # our size.
  curve=()
  for rq in $(seq $((q - 12)) 2 $((q + 8))); do
    "$work/libjpeg_encode" "$work/src.ppm" "$work/c.jpg" "$rq" 1 >/dev/null
    curve+=("$(stat -c %s "$work/c.jpg"):$(psnr "$work/c.jpg")")
  done
  python3 - "$q" "$(stat -c %s "$work/ours.jpg")" "$(stat -c %s "$work/ref.jpg")" \
    "$(psnr "$work/ours.jpg")" "$(psnr "$work/ref.jpg")" "${curve[*]}" "${ratios[@]}" <<'PY'
import statistics, sys
q, so, sr, po, pr = sys.argv[1], float(sys.argv[2]), float(sys.argv[3]), float(sys.argv[4]), float(sys.argv[5])
curve = sorted(tuple(map(float, p.split(":"))) for p in sys.argv[6].split())
rounds = [list(map(float, r.split())) for r in sys.argv[7:]]
wall = statistics.median(o / r for o, r, _, _ in rounds)
cpu = statistics.median(oc / rc for _, _, oc, rc in rounds)
ow, rw = statistics.median(r[0] for r in rounds), statistics.median(r[1] for r in rounds)
oc, rc = statistics.median(r[2] for r in rounds), statistics.median(r[3] for r in rounds)
at = None
for (s0, p0), (s1, p1) in zip(curve, curve[1:]):
    if s0 <= so <= s1:
        at = p0 + (p1 - p0) * (so - s0) / (s1 - s0)
same_size = f"{po:.2f}/{at:.2f} dB = {po - at:+.2f} dB" if at is not None else "out of the measured range"
print(f"quality {q}: size {so:.0f}/{sr:.0f} B = {so / sr:.3f}; PSNR same quality {po:.2f}/{pr:.2f} dB = {po - pr:+.2f} dB; "
      f"PSNR same size {same_size}")
print(f"  time ours/libjpeg-turbo: wall {ow:.1f}/{rw:.1f} ms, median ratio {wall:.2f}x; "
      f"cpu {oc:.1f}/{rc:.1f} ms, median ratio {cpu:.2f}x")
PY
done
