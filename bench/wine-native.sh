#!/usr/bin/env bash
# The Windows build under Wine against the native build on the same work:
# "imgbench encode" (JPEG, quality 80) and effects 4 (contrast) and 50
# (greyscale), in bands and on one thread, on one photo, the two builds
# taking turns over the rounds; prints the median ratio Wine / native of
# wall and of thread CPU time (the steadier one on a busy machine; with
# bands it counts the calling thread's band only). The aim is 1.5 at most.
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
echo "$(identify -format '%wx%h' "$work/src.pam"), $rounds rounds of 3 runs, load: $(cut -d' ' -f1-3 /proc/loadavg)"
# "WALL CPU" of one imgbench call.
figures() { tr -d '\r' | awk '/^median/ {for (i = 1; i <= NF; ++i) if ($i == "cpu") c = $(i + 1); print $2, c}'; }
# The effects run in bands as in the program, and on one thread (the cost per
# pixel, without starting threads).
for job in "encode src.pam out.jpg --quality 80" "effect 4 src.pam out.pam" "effect 50 src.pam out.pam" \
  "effect 4 src.pam out.pam --threads 1" "effect 50 src.pam out.pam --threads 1"; do
  read -r -a args <<<"$job"
  label="${args[0]} ${args[1]}"
  [[ "$job" == *"--threads 1"* ]] && label="$label/1t"
  rows=()
  for _ in $(seq "$rounds"); do
    n=$(cd "$work" && "$native" "${args[@]}" --repeat 3 | figures)
    w=$(cd "$work" && "$root/tools/wine-run" --prefix "$prefix" "$exe" "${args[@]}" --repeat 3 | figures)
    rows+=("$n $w")
  done
  python3 - "$label" "${rows[@]}" <<'PY'
import statistics, sys
rows = [list(map(float, r.split())) for r in sys.argv[2:]]
med = lambda i: statistics.median(r[i] for r in rows)
wall = statistics.median(r[2] / r[0] for r in rows)
cpu = statistics.median(r[3] / r[1] for r in rows)
print(f"{sys.argv[1]:<12} native wall {med(0):8.1f} ms cpu {med(1):8.1f} ms; Wine wall {med(2):8.1f} ms cpu {med(3):8.1f} ms; "
      f"Wine/native wall {wall:.2f}x, cpu {cpu:.2f}x")
PY
done
