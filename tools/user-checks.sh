#!/usr/bin/env bash
# Runs the user checks (tools/*-check/run.sh, or those named) against the
# win64 build, a few side by side (QM_CHECK_JOBS, default half the cores,
# at least 2: a check mostly waits for the program):
# each has a Wine prefix, an Xvfb server and a copy of the program folder of
# its own. Prints each check's verdict and time, and the end of the log of
# one that failed; fails when one failed. Logs: build/win64/user-checks/.
#   bash tools/user-checks.sh [NAME...]     (NAME as in batch-check)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/.." && pwd)"
jobs=${QM_CHECK_JOBS:-$(( $(nproc) / 2 ))}
[ "$jobs" -ge 2 ] || jobs=2
logs="$root/build/win64/user-checks"
mkdir -p "$logs"
# One prefix made ready here, which every check takes as the start of its own.
"$here/wine-run" --prefix "$logs/prefix" --init
export UC_PREFIX_TEMPLATE="$logs/prefix"
checks=()
if [ $# -gt 0 ]; then
  for name in "$@"; do checks+=("$here/$name/run.sh"); done
else
  checks=("$here"/*-check/run.sh)
fi

run_one() {  # script
  local name start status=0
  name=$(basename "$(dirname "$1")")
  start=$SECONDS
  rm -f "$logs/$name.result"
  # A check that hangs (a window that never opens) ends here, not in CI's limit.
  timeout -k 20 "${QM_CHECK_TIMEOUT:-480}" bash "$1" >"$logs/$name.log" 2>&1 </dev/null || status=$?
  echo "$status $((SECONDS - start))" >"$logs/$name.result"
}

for script in "${checks[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  run_one "$script" &
  # xvfb-run -a takes the first display whose lock file is free: checks that
  # started at the same moment could pick the same one.
  sleep 3
done
wait

failed=()
for script in "${checks[@]}"; do
  name=$(basename "$(dirname "$script")")
  read -r status seconds <"$logs/$name.result" || { status=1; seconds=0; }
  if [ "$status" -eq 0 ]; then
    printf '%-20s passed  %4d s\n' "$name" "$seconds"
  else
    printf '%-20s FAILED  %4d s (exit %d), log %s:\n' "$name" "$seconds" "$status" "$logs/$name.log"
    tail -n 25 "$logs/$name.log" | sed 's/^/    /'
    failed+=("$name")
  fi
done
[ ${#failed[@]} -eq 0 ] || { echo "user checks failed: ${failed[*]}"; exit 1; }
