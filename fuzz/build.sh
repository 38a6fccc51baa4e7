#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (ASan + UBSan) into build/fuzz and,
# with "run", runs each for a while on seeds from the test fixtures:
#   fuzz/build.sh [run [SECONDS]]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="$root/build/fuzz"
mkdir -p "$out"
flags=(-std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -I "$root")
clang++ "${flags[@]}" -o "$out/exif_fuzz" "$root/fuzz/ExifReader_fuzz.cpp" \
  "$root/image/ExifReader.cpp" "$root/image/GDIPPropertyItem.cpp" "$root/image/cExif.cpp" \
  "$root/app/AnsiCodePage.cpp" "$root/app/Text.cpp" "$root/app/LocaleFormat.cpp"
if [ "${1:-}" = run ]; then
  seconds=${2:-60}
  mkdir -p "$out/exif_corpus"
  cp "$root"/tests/fixtures/exif/*.jpg "$out/exif_corpus/"
  "$out/exif_fuzz" -max_total_time="$seconds" -rss_limit_mb=1024 -max_len=4096 "$out/exif_corpus"
fi
