#!/usr/bin/env bash
# Times the pixel effects on a 12-megapixel random picture: the simple point
# effects against one memory copy of the picture, and the effects that
# ImageMagick shares against ImageMagick itself, side by side.
#   bash bench/effect-ratios.sh [IMGBENCH]
# IMGBENCH defaults to build/bench/bin/imgbench, an optimised native build:
#   cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release
#   cmake --build build/bench --target imgbench
# ImageMagick's time is that of its command with the operation less that of
# the same command without it (reading a memory-mapped .mpc picture).
# ONLY="95 96 72" limits the run to those effect indexes.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bench="${1:-$root/build/bench/bin/imgbench}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
repeat=7

python3 - "$work/big.pam" <<'PY'
import os, sys
w, h = 4000, 3000
px = bytearray(os.urandom(w * h * 4))
px[3::4] = b"\xff" * (w * h)
with open(sys.argv[1], "wb") as f:
    f.write(b"P7\nWIDTH %d\nHEIGHT %d\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n" % (w, h))
    f.write(px)
PY
convert "$work/big.pam" -alpha off "$work/big.mpc"

ms() { "$@" | awk '/^median/ {print $2}'; }
# Median wall time in ms of an ImageMagick command over 5 runs.
im_ms() {
  local t=()
  for _ in 1 2 3 4 5; do
    local s=$(date +%s%N)
    "$@" >/dev/null 2>&1
    t+=($(( ($(date +%s%N) - s) / 1000 )))
  done
  printf '%s\n' "${t[@]}" | sort -n | awk 'NR==3 {printf "%.3f", $1 / 1000}'
}
effect_ms() { ms "$bench" effect "$1" "$work/big.pam" "$work/out.pam" --repeat $repeat; }
wanted() { [ -z "${ONLY:-}" ] || [[ " $ONLY " == *" $1 "* ]]; }

copy=$(ms "$bench" copy "$work/big.pam" --repeat $repeat)
echo "one memory copy of the picture: $copy ms"
echo
echo "simple point effects (limit 5x the copy):"
for n in 0 1 2 3 17 18 19 20 21 35 36 37 38 39 40 41 42 43 44 45 46 47 48 49; do
  wanted $n || continue
  t=$(effect_ms $n)
  awk -v n=$n -v t=$t -v c=$copy 'BEGIN {printf "  effect %3d  %8.2f ms  %5.2fx copy%s\n", n, t, t / c, (t / c > 5 ? "  OVER" : "")}'
done

step=12.549019607843137%
twins=(
  "17|-color-matrix|0 0 1 0 1 0 1 0 0"
  "18|-color-matrix|0 0 1 1 0 0 0 1 0"
  "19|-color-matrix|0 1 0 0 0 1 1 0 0"
  "20|-color-matrix|0 1 0 1 0 0 0 0 1"
  "21|-color-matrix|1 0 0 0 0 1 0 1 0"
  "6|-gamma|1.5"
  "7|-gamma|0.5"
  "46|-negate"
  "47|-channel|B|-negate"
  "48|-channel|G|-negate"
  "49|-channel|R|-negate"
  "43|-channel|B|-evaluate|set|0"
  "44|-channel|G|-evaluate|set|0"
  "45|-channel|R|-evaluate|set|0"
  "50|-color-matrix|0.30 0.59 0.11 0.30 0.59 0.11 0.30 0.59 0.11"
  "35|-evaluate|subtract|$step"
  "36|-channel|B|-evaluate|subtract|$step"
  "37|-channel|G|-evaluate|subtract|$step"
  "38|-channel|R|-evaluate|subtract|$step"
  "39|-evaluate|add|$step"
  "40|-channel|B|-evaluate|add|$step"
  "41|-channel|G|-evaluate|add|$step"
  "42|-channel|R|-evaluate|add|$step"
  "68|-evaluate|xor|2570"
  # 3 x 3 neighbourhoods (ours keep the outermost ring; the in-place
  # filters 9, 10, 11 and 69 share the kernel, not every result).
  "95|-morphology|Dilate|Square:1"
  "96|-morphology|Erode|Square:1"
  "73|-morphology|EdgeIn|Square:1"
  "72|-define|convolve:bias=100%|-morphology|Convolve|3x3:-1,-1,-1,-1,8,-1,-1,-1,-1"
  "56|-define|convolve:bias=50.19607843%|-morphology|Convolve|3x3:-1,0,1,-1,0,1,-1,0,1"
  "61|-define|convolve:bias=19.60784314%|-morphology|Convolve|3x3:1,0.5,0,0.5,0.5,-0.5,0,-0.5,-1"
  "9|-morphology|Convolve|3x3:0,0.2,0,0.2,0.2,0.2,0,0.2,0"
  "10|-morphology|Convolve|3x3:-0.2,-0.2,-0.2,-0.2,2.6,-0.2,-0.2,-0.2,-0.2"
  "11|-morphology|Convolve|3x3:0.125,0.125,0.125,0.125,0,0.125,0.125,0.125,0.125"
  "69|-morphology|Convolve|3x3:-1,-1,-1,-1,9,-1,-1,-1,-1"
  "12|-morphology|Convolve|5x5:0.04,0.04,0.04,0.04,0.04,0.04,0.04,0.04,0.04,0.04,0.04,0.04,0.04,0.04,0.04,0.04,0.04,0.04,0.04,0.04,0.04,0.04,0.04,0.04,0.04"
)
for threads in "" 1; do
  echo
  if [ -z "$threads" ]; then echo "against ImageMagick (its default threads; ours: one):"
  else echo "against ImageMagick limited to one thread:"; fi
  base=$(MAGICK_THREAD_LIMIT=${threads:-0} im_ms env ${threads:+MAGICK_THREAD_LIMIT=$threads} convert "$work/big.mpc" null:)
  for row in "${twins[@]}"; do
    IFS='|' read -r -a f <<<"$row"
    n=${f[0]}
    wanted $n || continue
    full=$(im_ms env ${threads:+MAGICK_THREAD_LIMIT=$threads} convert "$work/big.mpc" "${f[@]:1}" null:)
    t=$(effect_ms $n)
    awk -v n=$n -v t=$t -v f=$full -v b=$base 'BEGIN {
      im = f - b; if (im < 0.001) im = 0.001
      printf "  effect %3d  ours %8.2f ms  ImageMagick %8.2f ms  ratio %5.2f%s\n", n, t, im, t / im, (t > im ? "  SLOWER" : "")}'
  done
done
