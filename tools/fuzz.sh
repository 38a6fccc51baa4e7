#!/usr/bin/env bash
# Builds every libFuzzer target (fuzz/fuzz_*.cpp, clang with ASan and UBSan,
# every report fatal) into build/fuzz and runs each for SECONDS (default 60)
# on the seeds its "// Seeds:" line names (folders of tests/fixtures/), a
# few targets at a time (QM_FUZZ_JOBS, default 4). An input may take as long
# as its source's "// Timeout:" line says (seconds, default 25). Prints per
# target the runs made and its findings: every crash, leak, timeout or
# out-of-memory input (kept in build/fuzz/findings/), and every sanitizer
# report in its log. Fails when a target found something, did not run, or
# names no seeds or a folder that is not there. Not part of CI; runs from a
# fresh clone (needs clang and libclang-rt-14-dev). Targets named after
# SECONDS (fuzz_png ...) run alone.
#   bash tools/fuzz.sh [SECONDS [TARGET...]]
set -euo pipefail
seconds=${1:-60}
shift || true
only=" $* "
jobs=${QM_FUZZ_JOBS:-4}
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="$root/build/fuzz"
fixtures="$root/tests/fixtures"
mkdir -p "$out"

# UBSan stops at its first report, as ASan does, so that libFuzzer keeps the
# input that caused it.
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all"
cmake -S "$root" -B "$out" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DQM_FUZZ=ON \
  -DQM_PROGRAM_ONLY=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS=$flags" >"$out/configure.log" 2>&1 ||
  { cat "$out/configure.log"; exit 1; }
# The targets, their seed folders and time limits, as each target's source
# declares them.
targets=()
declare -A seeds limits
for source in "$root"/fuzz/fuzz_*.cpp; do
  target=$(basename "$source" .cpp)
  [ "$only" = "  " ] || [[ "$only" == *" $target "* ]] || continue
  line=$(grep -m1 '^// Seeds:' "$source" || true)
  [ -n "$line" ] || { echo "$source: no \"// Seeds:\" line" >&2; exit 1; }
  dirs=""
  for d in ${line#// Seeds:}; do
    [ "$d" = none ] && continue
    [ -d "$fixtures/$d" ] || { echo "$source: no seed folder tests/fixtures/$d" >&2; exit 1; }
    dirs+=" $fixtures/$d"
  done
  limit=$(grep -m1 '^// Timeout:' "$source" | grep -o '[0-9]*' || true)
  targets+=("$target")
  seeds[$target]=$dirs
  limits[$target]=${limit:-25}
done
[ ${#targets[@]} -gt 0 ] || { echo "no such target:$only" >&2; exit 1; }
cmake --build "$out" -j4 --target "${targets[@]}" >"$out/build.log" 2>&1 || { tail -40 "$out/build.log"; exit 1; }

# What a run's log reports: sanitizer reports and libFuzzer's own (a crash,
# timeout, leak, out-of-memory input).
report_pattern='runtime error:|ERROR: (AddressSanitizer|LeakSanitizer|MemorySanitizer|UndefinedBehaviorSanitizer|libFuzzer)|SUMMARY: (AddressSanitizer|UndefinedBehaviorSanitizer|libFuzzer)'

run_one() {
  local target=$1 corpus="$out/corpus/$1" findings="$out/findings/$1" log="$out/$1.log" status=0
  mkdir -p "$corpus" "$findings"
  # Seeds are read from the fixture folders; new inputs go to the corpus.
  # shellcheck disable=SC2086  # one word per folder
  "$out/bin/$target" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout="${limits[$target]}" -max_len=65536 \
    -print_final_stats=1 -artifact_prefix="$findings/" "$corpus" ${seeds[$target]} >"$log" 2>&1 || status=$?
  local runs artifacts reports found
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || true)
  artifacts=$(find "$findings" -type f | wc -l)
  reports=$(grep -cE "$report_pattern" "$log" || true)
  # A report with no input kept, or a run that ended badly or made no runs,
  # is a finding too.
  found=$artifacts
  if [ "$found" -eq 0 ] && { [ "$reports" -gt 0 ] || [ "$status" -ne 0 ] || [ "${runs:-0}" -eq 0 ]; }; then
    found=1
    echo "exit status $status, ${runs:-0} runs, $reports report line(s); see $log" >"$findings/no-input-kept.txt"
  fi
  if [ "$found" -eq 0 ]; then
    printf '%-20s %10s runs  %3ss an input  clean\n' "$target" "${runs:-0}" "${limits[$target]}"
  else
    printf '%-20s %10s runs  %3ss an input  %d finding(s), %d report line(s) in %s (log %s)\n' "$target" \
      "${runs:-0}" "${limits[$target]}" "$found" "$reports" "$findings" "$log"
  fi
}

for target in "${targets[@]}"; do
  rm -rf "${out:?}/findings/$target"
done
for target in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n; done
  run_one "$target" &
done
wait
for target in "${targets[@]}"; do
  [ -z "$(find "$out/findings/$target" -type f)" ] || exit 1
done
