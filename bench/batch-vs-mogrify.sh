#!/usr/bin/env bash
# The batch run against ImageMagick on the same folder: 30 JPEG photos of
# 1.6, 2.0 and 2.2 megapixels (seeded plasma with noise, quality 90, made
# once and kept in the build folder), composed at 800x600 with the default
# settings and saved as PNG, beside `mogrify` cutting the same size out of
# each and writing PNG. Two runs of ours, each against mogrify:
#   window    quillmara.exe under Xvfb, driven by the user checks' steps
#             (File > Batch processing, the OK row clicked); timed
#             from the click until the last output carries its trailer
#   headless  `imgbench batch`, the same RunBatch without the window
#             (its own figures: the run, no process start)
# The three take turns K times (default 3). Prints the medians of wall time
# and of CPU time (ours: the program's process with its own wine server
# and X server; mogrify: user + system), both ratios ours / mogrify, and the
# machine's load before and after. KEEP_OUTPUTS=DIR keeps the window run's
# outputs there (to set them against another build's).
#   bash bench/batch-vs-mogrify.sh [K]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
out="$here/../build/batch-bench"
runs="${1:-3}"
export UC_SETTLE="${UC_SETTLE:-4}"
source "$here/../tools/user-check.sh"
bench="$build/bin/imgbench.exe"
for f in "$build/bin/quillmara.exe" "$bench"; do
  [ -f "$f" ] || { echo "batch-vs-mogrify: $f is missing (build the win64 tree first)" >&2; exit 1; }
done
command -v mogrify >/dev/null || { echo "batch-vs-mogrify: ImageMagick is missing" >&2; exit 1; }
uc_under_xvfb "$@"

photos="$out/photos"
count=30
sizes=(1536x1024 1632x1224 1800x1200)
if [ "$(ls "$photos"/*.jpg 2>/dev/null | wc -l)" -ne $count ]; then
  rm -rf "$photos" && mkdir -p "$photos"
  for i in $(seq 0 $((count - 1))); do
    convert -seed $((11 + i)) -size "${sizes[$((i % 3))]}" plasma:fractal -seed $((11 + i)) -attenuate 0.4 \
      +noise Gaussian -quality 90 "$(printf '%s/photo%02d.jpg' "$photos" "$i")"
  done
fi
inbox="$prefix/drive_c/batch-in" outbox="$prefix/drive_c/batch-out"
rm -rf "$inbox" "$outbox" && mkdir -p "$inbox" "$outbox"
cp "$photos"/*.jpg "$inbox/"
work="$(mktemp -d "$out/run.XXXXXX")"
trap 'uc_stop; rm -rf "$work"' EXIT
winpath() { printf 'Z:%s' "${1//\//\\}"; }
now_ms() { echo $(( $(date +%s%N) / 1000000 )); }
load() { cut -d' ' -f1-3 /proc/loadavg; }

# CPU milliseconds used so far by the processes of this prefix (the
# program, its wine server and Wine's helpers) and by this script's X server.
hz=$(getconf CLK_TCK)
wineprefix="$(cd "$prefix" && pwd)"
cpu_ms() {
  local total=0 stat pid
  for stat in /proc/[0-9]*/stat; do
    pid=${stat#/proc/}; pid=${pid%/stat}
    { tr '\0' '\n' <"/proc/$pid/environ"; } 2>/dev/null | grep -qx "WINEPREFIX=$wineprefix" || continue
    total=$((total + $(awk '{ print $14 + $15 }' "$stat" 2>/dev/null || echo 0)))
  done
  local display="${DISPLAY#:}" xpid
  xpid=$(pgrep -f "Xvfb :${display%%.*}( |$)" | head -1 || true)
  [ -n "$xpid" ] && total=$((total + $(awk '{ print $14 + $15 }' "/proc/$xpid/stat")))
  echo $((total * 1000 / hz))
}

# True when every output is there and ends in the program-info trailer.
outputs_done() {
  local files=("$outbox"/*_800x600_Quillmara.png)
  [ "${#files[@]}" -eq $count ] && [ -f "${files[0]}" ] || return 1
  local f
  for f in "${files[@]}"; do grep -aq "Quillmara" <(tail -c 200 "$f") || return 1; done
}

uc_seen_before
uc_reg InputFolder 'C:\batch-in'
uc_reg OutputFolder 'C:\batch-out'
uc_reg ImageSize '800x600'

# Each run appends "KIND WALL_MS CPU_MS" to the figures.
figures="$work/figures"
window_run() {
  rm -f "$outbox"/*
  uc_start >/dev/null
  uc_batch_panel
  local c0 t0 t1 c1
  c0=$(cpu_ms)
  t0=$(now_ms)
  uc_batch_row 4  # OK
  UC_POLL=0.05 uc_wait 150 outputs_done || true
  t1=$(now_ms)
  c1=$(cpu_ms)
  outputs_done || { echo "batch-vs-mogrify: the window run wrote $(ls "$outbox" | wc -l) of $count outputs" >&2; exit 1; }
  uc_stop
  if [ -n "${KEEP_OUTPUTS:-}" ]; then mkdir -p "$KEEP_OUTPUTS" && cp "$outbox"/* "$KEEP_OUTPUTS/"; fi
  echo "window $((t1 - t0)) $((c1 - c0))" >>"$figures"
}

headless_run() {  # the run as imgbench measured it
  rm -rf "$work/ours" && mkdir -p "$work/ours"
  uc_wine "$bench" batch "$(winpath "$photos")" "*.jpg" "$(winpath "$work/ours")" --size 800x600 >"$work/last.log" 2>&1 || true
  local made
  made=$(ls "$work/ours"/*_800x600_Quillmara.png 2>/dev/null | wc -l)
  [ "$made" -eq $count ] || { cat "$work/last.log" >&2; echo "batch-vs-mogrify: headless wrote $made of $count" >&2; exit 1; }
  echo "headless $(sed -n 's/.* \([0-9.]*\) ms (cpu \([0-9.]*\) ms).*/\1 \2/p' "$work/last.log")" >>"$figures"
}

magick_run() {  # KIND
  rm -rf "$work/magick" && mkdir -p "$work/magick"
  local t0 t1 times
  t0=$(now_ms)
  times=$( { /usr/bin/time -f '%U %S' mogrify -path "$work/magick" -resize 800x600^ -gravity center \
    -extent 800x600 -format png "$photos"/*.jpg; } 2>&1 | tail -1)
  t1=$(now_ms)
  echo "$1 $((t1 - t0)) $(awk '{ printf "%.0f", ($1 + $2) * 1000 }' <<<"$times")" >>"$figures"
}

echo "load before: $(load)"
: >"$figures"
for k in $(seq 1 "$runs"); do
  window_run
  magick_run magick-w
  headless_run
  magick_run magick-h
  echo "round $k of $runs: $(tail -4 "$figures" | tr '\n' ' ')load $(load)"
done
awk -v n=$count -v l="$(load)" '
  function median(key, col,   a, m, i, j, t) {
    m = 0
    for (i = 1; i <= rows; i++) if (kind[i] == key) a[++m] = (col == 2 ? wall[i] : cpu[i])
    for (i = 1; i <= m; i++) for (j = i + 1; j <= m; j++) if (a[j] < a[i]) { t = a[i]; a[i] = a[j]; a[j] = t }
    return m % 2 ? a[(m + 1) / 2] : (a[m / 2] + a[m / 2 + 1]) / 2
  }
  { kind[++rows] = $1; wall[rows] = $2; cpu[rows] = $3 }
  END {
    ww = median("window", 2); wc = median("window", 3); mw = median("magick-w", 2); mc = median("magick-w", 3)
    hw = median("headless", 2); hc = median("headless", 3); nw = median("magick-h", 2); nc = median("magick-h", 3)
    printf "window (Xvfb):   %6.0f ms wall, %6.0f ms CPU, %5.1f ms per file\n", ww, wc, ww / n
    printf "  mogrify:       %6.0f ms wall, %6.0f ms CPU\n", mw, mc
    printf "headless:        %6.0f ms wall, %6.0f ms CPU, %5.1f ms per file\n", hw, hc, hw / n
    printf "  mogrify:       %6.0f ms wall, %6.0f ms CPU\n", nw, nc
    printf "ratio window / mogrify:   %.2f wall, %.2f CPU (goal at most 1.2)\n", ww / mw, wc / mc
    printf "ratio headless / mogrify: %.2f wall, %.2f CPU (goal at most 1.0)\n", hw / nw, hc / nc
    printf "load after: %s\n", l
  }' "$figures"
