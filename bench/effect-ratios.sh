#!/usr/bin/env bash
# Times the pixel effects on a 12-megapixel random picture: the point
# effects against one memory copy of the picture, and the effects that
# ImageMagick shares against ImageMagick's marginal cost of the same
# operation.
#   bash bench/effect-ratios.sh [IMGBENCH]
# IMGBENCH defaults to build/bench/bin/imgbench, an optimised native build,
# made when missing.
# Ours: "imgbench effect", in process, median of wall and of thread CPU time;
# on one thread (--threads 1, so that the thread's CPU time is all the work)
# and, by wall time, in bands over the cores as the program runs it.
# ImageMagick: its command with the operation repeated K times on an 8-bit
# picture, less the command with it once, over K - 1: (T(K) - T(1)) / (K - 1)
# leaves out reading, its pixel cache's first touch and process start.
# Single-threaded (MAGICK_THREAD_LIMIT=1) it is set against ours by CPU time
# (user + system) and wall time; with all threads by wall time.
# ONLY="95 96 72" limits the run to those effect indexes; REPEAT=N sets the
# runs per figure (5); K=N the repeats of the operation (5; more for cheap
# operations, whose marginal cost is otherwise within the noise of a run).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/.." && pwd)"
bench="${1:-$root/build/bench/bin/imgbench}"
. "$here/native-imgbench.sh"
ensure_native_imgbench "$root" "$bench"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
repeat=${REPEAT:-5}
K=${K:-5}

python3 "$here/random-picture.py" "$work/big.pam"
convert "$work/big.pam" -alpha off -depth 8 "$work/big.mpc"
echo "4000x3000 random picture, load: $(cut -d' ' -f1-3 /proc/loadavg)"

# "WALL CPU" medians in ms of a command over $repeat runs (CPU: user +
# system of the process and its children).
proc_ms() {
  python3 - "$repeat" "$@" <<'PY'
import os, statistics, subprocess, sys, time
n, cmd = int(sys.argv[1]), sys.argv[2:]
wall, cpu = [], []
for _ in range(n):
    t0 = time.monotonic()
    p = subprocess.Popen(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, ru = os.wait4(p.pid, 0)
    wall.append((time.monotonic() - t0) * 1e3)
    cpu.append((ru.ru_utime + ru.ru_stime) * 1e3)
    if status: sys.exit("failed: " + " ".join(cmd))
print(f"{statistics.median(wall):.3f} {statistics.median(cpu):.3f}")
PY
}
# "WALL CPU" of ours.
ours_ms() {
  "$bench" "$@" --repeat $repeat | awk '/^median/ {for (i = 1; i <= NF; ++i) if ($i == "cpu") c = $(i + 1); print $2, c}'
}
wanted() { [ -z "${ONLY:-}" ] || [[ " $ONLY " == *" $1 "* ]]; }

read -r copy copycpu <<<"$(ours_ms copy "$work/big.pam")"
echo "one memory copy of the picture: wall $copy ms, cpu $copycpu ms"
echo
echo "point effects against the copy (aim: within 2x; one thread: wall and cpu ratios; bands: wall):"
for n in 0 1 2 3 4 5 6 7 17 18 19 20 21 35 36 37 38 39 40 41 42 43 44 45 46 47 48 49 50; do
  wanted $n || continue
  read -r t c <<<"$(ours_ms effect $n "$work/big.pam" "$work/out.pam" --threads 1)"
  read -r b _ <<<"$(ours_ms effect $n "$work/big.pam" "$work/out.pam")"
  awk -v n=$n -v t=$t -v c=$c -v b=$b -v w=$copy -v wc=$copycpu 'BEGIN {
    printf "  effect %3d  wall %8.2f ms %5.2fx  cpu %8.2f ms %5.2fx  bands wall %8.2f ms %5.2fx%s\n", n, t, t / w, c, c / wc,
      b, b / w, (c / wc > 2 ? "  OVER" : "")}'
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
echo
echo "against ImageMagick's marginal cost per operation (K = $K; ratio ours / ImageMagick):"
printf '  %-9s %10s %10s %10s %10s %8s %8s %10s %10s %8s\n' effect ours-wall ours-cpu "IM1-wall" "IM1-cpu" "r-wall" "r-cpu" \
  "bands-wall" "IMall-wall" "r-all"
for row in "${twins[@]}"; do
  IFS='|' read -r -a f <<<"$row"
  n=${f[0]}
  wanted $n || continue
  op=("${f[@]:1}")
  many=()
  for _ in $(seq $K); do many+=("${op[@]}"); done
  read -r t c <<<"$(ours_ms effect $n "$work/big.pam" "$work/out.pam" --threads 1)"
  read -r b _ <<<"$(ours_ms effect $n "$work/big.pam" "$work/out.pam")"
  read -r w1 c1 <<<"$(proc_ms env MAGICK_THREAD_LIMIT=1 convert "$work/big.mpc" -depth 8 "${op[@]}" null:)"
  read -r wk ck <<<"$(proc_ms env MAGICK_THREAD_LIMIT=1 convert "$work/big.mpc" -depth 8 "${many[@]}" null:)"
  read -r a1 _ <<<"$(proc_ms convert "$work/big.mpc" -depth 8 "${op[@]}" null:)"
  read -r ak _ <<<"$(proc_ms convert "$work/big.mpc" -depth 8 "${many[@]}" null:)"
  awk -v n=$n -v t=$t -v c=$c -v b=$b -v w1=$w1 -v c1=$c1 -v wk=$wk -v ck=$ck -v a1=$a1 -v ak=$ak -v K=$K 'BEGIN {
    mw = (wk - w1) / (K - 1); mc = (ck - c1) / (K - 1); ma = (ak - a1) / (K - 1)
    if (mw < 0.01) mw = 0.01; if (mc < 0.01) mc = 0.01; if (ma < 0.01) ma = 0.01
    printf "  %-9d %10.2f %10.2f %10.2f %10.2f %8.2f %8.2f %10.2f %10.2f %8.2f%s\n", n, t, c, mw, mc, t / mw, c / mc, b, ma, b / ma,
      (c > mc ? "  SLOWER (1 thread, cpu)" : "")}'
done
