#!/usr/bin/env bash
# The batch run against ImageMagick on the same folder: 100 JPEG photos of
# 2048 x 1536 (seeded plasma, quality 90, made once and kept in the build
# folder), `imgbench batch` under Wine composing each at 800x600 and saving
# it as PNG with the default settings, beside `mogrify` cutting the same
# size out of each and writing PNG. One run of each; prints both times, the
# ratio ours / mogrify, the mean per file and the load average.
#   bash bench/batch-vs-mogrify.sh [IMGBENCH.exe]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bench="${1:-$root/build/win64/bin/imgbench.exe}"
if [ ! -f "$bench" ]; then
  cmake -S "$root" -B "$root/build/win64" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-x86_64.cmake" >/dev/null
  cmake --build "$root/build/win64" -j3 --target imgbench >/dev/null
fi
prefix="$root/build/win64/wineprefix"
"$root/tools/wine-run" --prefix "$prefix" --init >/dev/null
photos="$root/build/batch-bench/photos"
count=100
if [ "$(ls "$photos"/*.jpg 2>/dev/null | wc -l)" -ne $count ]; then
  rm -rf "$photos" && mkdir -p "$photos"
  convert -seed 11 -size 2048x1536 plasma:fractal -quality 90 "$photos/photo000.jpg"
  for i in $(seq 1 $((count - 1))); do
    convert -seed $((11 + i)) -size 2048x1536 plasma:fractal -quality 90 "$(printf '%s/photo%03d.jpg' "$photos" "$i")"
  done
fi
work="$(mktemp -d "$root/build/batch-bench/run.XXXXXX")"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/ours" "$work/magick"
winpath() { printf 'Z:%s' "${1//\//\\}"; }
ms_of() { local t0=$(date +%s%N); "$@" >"$work/last.log" 2>&1; echo $(( ($(date +%s%N) - t0) / 1000000 )); }

load="$(cut -d' ' -f1-3 /proc/loadavg)"
ours=$(ms_of "$root/tools/wine-run" --prefix "$prefix" "$bench" batch "$(winpath "$photos")" "*.jpg" \
  "$(winpath "$work/ours")" --size 800x600)
cat "$work/last.log"
magick=$(ms_of mogrify -path "$work/magick" -resize 800x600^ -gravity center -extent 800x600 -format png "$photos"/*.jpg)
made=$(ls "$work/ours"/*_800x600_Quillmara.png 2>/dev/null | wc -l)
if [ "$made" -ne $count ]; then echo "batch-vs-mogrify: $made of $count outputs written" >&2; exit 1; fi
awk -v o="$ours" -v m="$magick" -v n=$count -v l="$load" 'BEGIN {
  printf "imgbench batch (Wine, process included): %.0f ms, %.1f ms per file\n", o, o / n
  printf "mogrify:                                 %.0f ms, %.1f ms per file\n", m, m / n
  printf "ratio ours / mogrify: %.2f (goal at most 1.2); load average %s\n", o / m, l }'
