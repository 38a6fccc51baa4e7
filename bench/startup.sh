#!/usr/bin/env bash
# Start-up time of the program under Wine and Xvfb: the median of 5 starts
# from process start to the visible main window (settings key cleared but
# for the version and ShowTip "0", so no welcome window), beside the median
# of 5 starts of an empty-window program; their difference is what the
# main window's load adds.
#   bash bench/startup.sh [BUILD_DIR]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/.." && pwd)"
build="${1:-$root/build/win64}"
bin="${QM_STARTUP_BIN:-$build/bin}"
prefix="$build/wineprefix"
for f in quillmara.exe emptywindow.exe startwatch.exe; do
  [ -f "$bin/$f" ] || { echo "startup.sh: $bin/$f is missing (build win64 first)" >&2; exit 1; }
done
runs="${QM_STARTUP_RUNS:-5}"
xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
  set -euo pipefail
  run="$1"; prefix="$2"; bin="$3"; runs="$4"
  key="HKCU\\Software\\Brantwyk\\Quillmara"
  # A first start writes the version, so that ShowTip stored next stays.
  "$run" --prefix "$prefix" reg delete "$key" /f >/dev/null 2>&1 || true
  "$run" --prefix "$prefix" "Z:$bin/startwatch.exe" "Z:$bin/quillmara.exe" QmForm >/dev/null
  median() { sort -n | awk "{a[NR]=\$1} END {print a[int((NR+1)/2)]}"; }
  program=(); empty=()
  for i in $(seq "$runs"); do
    "$run" --prefix "$prefix" reg delete "$key\\Settings" /f >/dev/null 2>&1 || true
    version=$("$run" --prefix "$prefix" "Z:$bin/startwatch.exe" "Z:$bin/quillmara.exe" QmForm 2>/dev/null || echo)
    # The start above restored the version; now only ShowTip is added.
    "$run" --prefix "$prefix" reg add "$key\\Settings" /v ShowTip /d 0 /f >/dev/null
    program+=("$("$run" --prefix "$prefix" "Z:$bin/startwatch.exe" "Z:$bin/quillmara.exe" QmForm | tr -d "\r")")
    empty+=("$("$run" --prefix "$prefix" "Z:$bin/startwatch.exe" "Z:$bin/emptywindow.exe" QmEmptyWindow | tr -d "\r")")
  done
  pm=$(printf "%s\n" "${program[@]}" | median)
  em=$(printf "%s\n" "${empty[@]}" | median)
  echo "quillmara.exe starts (ms): ${program[*]}"
  echo "emptywindow.exe starts (ms): ${empty[*]}"
  echo "median quillmara.exe: $pm ms"
  echo "median emptywindow.exe: $em ms"
  awk -v p="$pm" -v e="$em" "BEGIN {d = p - e; printf \"the load adds: %.1f ms (%s)\\n\", d, d < 1000 ? \"under 1 s\" : \"1 s or more\"}"
' _ "$root/tools/wine-run" "$prefix" "$bin" "$runs"
