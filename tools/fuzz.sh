#!/usr/bin/env bash
# Builds every libFuzzer target (fuzz/, clang with ASan and UBSan) into
# build/fuzz and runs each for SECONDS (default 60) on seeds from the test
# fixtures, a few targets at a time (QM_FUZZ_JOBS, default 4). Prints per
# target the runs made and any finding (a crash, leak, timeout or
# out-of-memory input, kept in build/fuzz/findings/). Fails when a target
# found something. Not part of CI.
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
targets=(fuzz_pkz fuzz_filetag fuzz_des fuzz_png fuzz_inflate fuzz_gif fuzz_cgif fuzz_anigif fuzz_ico fuzz_bmp fuzz_tga
         fuzz_pathimport fuzz_glyphoutline fuzz_exif fuzz_slideshow fuzz_script fuzz_listfile fuzz_template
         fuzz_declaredsize)
cmake --build "$out" -j4 --target "${targets[@]}" >"$out.build.log" 2>&1 || { tail -40 "$out.build.log"; exit 1; }

# Seed folders per target: the fixtures of its format and the hostile set.
seeds() {
  case "$1" in
    fuzz_pkz|fuzz_filetag|fuzz_des|fuzz_slideshow) echo "$fixtures/app" ;;
    fuzz_png|fuzz_inflate) echo "$fixtures/png $fixtures/hostile $fixtures/pngsuite" ;;
    fuzz_gif|fuzz_cgif|fuzz_anigif) echo "$fixtures/gif $fixtures/anigif $fixtures/hostile" ;;
    fuzz_ico) echo "$fixtures/ico" ;;
    fuzz_bmp) echo "$fixtures/bmp $fixtures/hostile" ;;
    fuzz_tga) echo "$fixtures/hostile" ;;
    fuzz_declaredsize) echo "$fixtures/hostile $fixtures/pngsuite $fixtures/gif $fixtures/bmp $fixtures/ico $fixtures/exif" ;;
    fuzz_exif) echo "$fixtures/exif" ;;
    fuzz_script|fuzz_listfile|fuzz_template) echo "$fixtures/fuzz/${1#fuzz_}" ;;
    *) echo "" ;;
  esac
}

run_one() {
  local target=$1 corpus="$out/corpus/$1" findings="$out/findings/$1"
  mkdir -p "$corpus" "$findings"
  local dirs=()
  for d in $(seeds "$target"); do [ -d "$d" ] && dirs+=("$d"); done
  # Seeds are read from the fixture folders; new inputs go to the corpus.
  "$out/bin/$target" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=25 -max_len=65536 \
    -print_final_stats=1 -artifact_prefix="$findings/" "$corpus" "${dirs[@]}" >"$out/$target.log" 2>&1 || true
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
