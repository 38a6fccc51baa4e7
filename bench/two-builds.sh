#!/usr/bin/env bash
# Two native imgbench builds (say, of an earlier commit and of this one)
# on the same work, taking turns over the rounds: JPEG encoding at quality
# 75 and 90 and PNG decoding of a photo, and the pixel effects on a
# 12-megapixel random picture. Prints the median wall time of each side and
# the ratio new / old. Both sides run on one thread: the older build may
# not know --threads, so the newer one is given it only.
#   bash bench/two-builds.sh OLD-IMGBENCH NEW-IMGBENCH PHOTO.jpg [ROUNDS]
# Build an earlier commit with, for example:
#   git worktree add /tmp/before COMMIT
#   cmake -S /tmp/before -B /tmp/before/build -G Ninja -DCMAKE_BUILD_TYPE=Release
#   cmake --build /tmp/before/build --target imgbench
set -euo pipefail
old="$1" new="$2" photo="$3" rounds="${4:-3}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
convert "$photo" -depth 8 "$work/photo.pam"
convert "$photo" -depth 8 "$work/photo.png"
python3 "$(dirname "${BASH_SOURCE[0]}")/random-picture.py" "$work/big.pam"
echo "load: $(cut -d' ' -f1-3 /proc/loadavg); $rounds rounds of 3 runs per side"
# Median wall time in ms of one imgbench command (3 runs).
wall() { "$@" --repeat 3 | awk '/^median/ {print $2}'; }
# NAME, then the command after the imgbench path; the new side gets EXTRA.
compare() {
  local name="$1" extra="$2"
  shift 2
  local o=() n=()
  for _ in $(seq "$rounds"); do
    o+=("$(wall "$old" "$@")")
    n+=("$(wall "$new" "$@" $extra)")
  done
  python3 - "$name" "${o[*]}" "${n[*]}" <<'PY'
import statistics, sys
name, o, n = sys.argv[1], [float(v) for v in sys.argv[2].split()], [float(v) for v in sys.argv[3].split()]
mo, mn = statistics.median(o), statistics.median(n)
print(f"  {name:<22} old {mo:9.2f} ms  new {mn:9.2f} ms  new/old {mn / mo:6.3f}")
PY
}
compare "copy" "" copy "$work/big.pam"
compare "JPEG encode q75" "" encode "$work/photo.pam" "$work/out.jpg" --quality 75
compare "JPEG encode q90" "" encode "$work/photo.pam" "$work/out.jpg" --quality 90
compare "PNG decode (photo)" "" decode "$work/photo.png"
for n in ${EFFECTS:-0 4 5 6 17 35 46 50 9 10 11 12 56 61 69 72 73 95 96}; do
  compare "effect $n" "--threads 1" effect "$n" "$work/big.pam" "$work/out.pam"
done
