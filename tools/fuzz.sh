#!/usr/bin/env bash
# Builds every libFuzzer target (fuzz/fuzz_*.cpp, clang with ASan and UBSan)
# into build/fuzz and runs each for SECONDS (default 60) on the seeds its
# "// Seeds:" line names (folders of tests/fixtures/), a few targets at a
# time (QM_FUZZ_JOBS, default 4). Prints per target the runs made and any
# finding (a crash, leak, timeout or out-of-memory input, kept in
# build/fuzz/findings/). Fails when a target found something, or when its
# source names no seeds or a folder that is not there. Not part of CI.
#   bash tools/fuzz.sh [SECONDS]
set -euo pipefail
seconds=${1:-60}
jobs=${QM_FUZZ_JOBS:-4}
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="$root/build/fuzz"
fixtures="$root/tests/fixtures"

cmake -S "$root" -B "$out" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DQM_FUZZ=ON \
  -DQM_PROGRAM_ONLY=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  "-DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link,address,undefined" >"$out.configure.log" 2>&1 ||
  { cat "$out.configure.log"; exit 1; }
# The targets and their seed folders, as each target's source declares them.
targets=()
declare -A seeds
for source in "$root"/fuzz/fuzz_*.cpp; do
  target=$(basename "$source" .cpp)
  line=$(grep -m1 '^// Seeds:' "$source" || true)
  [ -n "$line" ] || { echo "$source: no \"// Seeds:\" line" >&2; exit 1; }
  dirs=""
  for d in ${line#// Seeds:}; do
    [ "$d" = none ] && continue
    [ -d "$fixtures/$d" ] || { echo "$source: no seed folder tests/fixtures/$d" >&2; exit 1; }
    dirs+=" $fixtures/$d"
  done
  targets+=("$target")
  seeds[$target]=$dirs
done
cmake --build "$out" -j4 --target "${targets[@]}" >"$out.build.log" 2>&1 || { tail -40 "$out.build.log"; exit 1; }

run_one() {
  local target=$1 corpus="$out/corpus/$1" findings="$out/findings/$1"
  mkdir -p "$corpus" "$findings"
  # Seeds are read from the fixture folders; new inputs go to the corpus.
  # shellcheck disable=SC2086  # one word per folder
  "$out/bin/$target" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=25 -max_len=65536 \
    -print_final_stats=1 -artifact_prefix="$findings/" "$corpus" ${seeds[$target]} >"$out/$target.log" 2>&1 || true
  local runs found
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$out/$target.log" | grep -o '[0-9]*$' || echo 0)
  found=$(find "$findings" -type f | wc -l)
  if [ "$found" -eq 0 ]; then
    printf '%-20s %10s runs  clean\n' "$target" "${runs:-0}"
  else
    printf '%-20s %10s runs  %d finding(s) in %s (log %s)\n' "$target" "${runs:-0}" "$found" "$findings" \
      "$out/$target.log"
  fi
}

rm -rf "$out/findings"
for target in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n; done
  run_one "$target" &
done
wait
[ -z "$(find "$out/findings" -type f)" ]
