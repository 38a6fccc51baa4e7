#!/usr/bin/env bash
# The Windows build under Wine against the native build on the same work:
# "imgbench encode" (JPEG, quality 75 and 90, and 75 on the photo scaled to
# a quarter of its sides), warm (the median of three encodes in a process)
# and cold (a process's only encode), and effects 4 (contrast) and 50
# (greyscale), in bands and on one thread, on one photo, the two builds
# taking turns over the rounds; prints the median ratio Wine / native of
# wall and of thread CPU time (the steadier one on a busy machine; with
# bands it counts the calling thread's band only; Wine's thread clock
# counts in steps of 10 ms, so for short work the wall ratio is the one to
# read). The aim is 1.2 at most for the encoder, 1.5 for the effects.
#   bash bench/wine-native.sh PHOTO [NATIVE-IMGBENCH] [IMGBENCH.exe] [ROUNDS]
# The native build defaults to build/bench (optimised, made when missing),
# the Windows one to build/win64, run with the project's Wine prefix.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/.." && pwd)"
photo=${1:?usage: wine-native.sh PHOTO [NATIVE-IMGBENCH] [IMGBENCH.exe] [ROUNDS]}
native=${2:-$root/build/bench/bin/imgbench}
exe=${3:-$root/build/win64/bin/imgbench.exe}
rounds=${4:-5}
. "$here/native-imgbench.sh"
ensure_native_imgbench "$root" "$native"
prefix="$root/build/win64/wineprefix"
"$root/tools/wine-run" --prefix "$prefix" --init >/dev/null
work="$(mktemp -d "$root/build/wine-native.XXXXXX")"
trap 'rm -rf "$work"' EXIT
convert "$photo" -depth 8 "$work/src.pam"
convert "$photo" -resize 25% -depth 8 "$work/quarter.pam"
echo "$(identify -format '%wx%h' "$work/src.pam") and $(identify -format '%wx%h' "$work/quarter.pam"), $rounds rounds," \
  "load: $(cut -d' ' -f1-3 /proc/loadavg)"
# "WALL CPU" of one imgbench call.
figures() { tr -d '\r' | awk '/^median/ {for (i = 1; i <= NF; ++i) if ($i == "cpu") c = $(i + 1); print $2, c}'; }
# LABEL|RUNS IN A PROCESS|ARGUMENTS. The effects run in bands as in the
# program, and on one thread (the cost per pixel, without starting threads).
for job in "encode q75|3|encode src.pam out.jpg --quality 75" "encode q90|3|encode src.pam out.jpg --quality 90" \
  "encode q75 1/4|3|encode quarter.pam out.jpg --quality 75" \
  "cold q75|1|encode src.pam out.jpg --quality 75" "cold q75 1/4|1|encode quarter.pam out.jpg --quality 75" \
  "effect 4|3|effect 4 src.pam out.pam" "effect 50|3|effect 50 src.pam out.pam" \
  "effect 4/1t|3|effect 4 src.pam out.pam --threads 1" "effect 50/1t|3|effect 50 src.pam out.pam --threads 1"; do
  IFS='|' read -r label runs line <<<"$job"
  read -r -a args <<<"$line"
  rows=()
  for _ in $(seq "$rounds"); do
    n=$(cd "$work" && "$native" "${args[@]}" --repeat "$runs" | figures)
    w=$(cd "$work" && "$root/tools/wine-run" --prefix "$prefix" "$exe" "${args[@]}" --repeat "$runs" | figures)
    rows+=("$n $w")
  done
  python3 - "$label" "${rows[@]}" <<'PY'
import statistics, sys
rows = [list(map(float, r.split())) for r in sys.argv[2:]]
med = lambda i: statistics.median(r[i] for r in rows)
wall = statistics.median(r[2] / r[0] for r in rows)
cpu = statistics.median(r[3] / r[1] for r in rows)
print(f"{sys.argv[1]:<14} native wall {med(0):8.1f} ms cpu {med(1):8.1f} ms; Wine wall {med(2):8.1f} ms cpu {med(3):8.1f} ms; "
      f"Wine/native wall {wall:.2f}x, cpu {cpu:.2f}x")
PY
done
