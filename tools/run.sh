#!/usr/bin/env bash
# Builds the x86_64 program and starts it under Wine. Without a display it
# runs under Xvfb and leaves a screenshot of its window in the build folder.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/.." && pwd)"
cd "$root"
[ -f build/win64/build.ninja ] || \
  cmake -S . -B build/win64 -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-x86_64.cmake
cmake --build build/win64 -j "$(nproc)" --target quillmara
exe=build/win64/bin/quillmara.exe
prefix=build/win64/wineprefix
if [ -n "${DISPLAY:-}" ]; then
  exec "$here/wine-run" --prefix "$prefix" "$exe" "$@"
fi
shot="$root/build/win64/screenshot.png"
xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
  "$1" --prefix "$2" "$3" "${@:5}" &
  pid=$!
  sleep "${QM_SCREENSHOT_DELAY:-8}"
  import -window root "$4" || true
  kill $pid 2>/dev/null || true
  WINEPREFIX="$(cd "$2" && pwd)" wineserver -k 2>/dev/null || true
' _ "$here/wine-run" "$prefix" "$exe" "$shot" "$@"
echo "screenshot: $shot"
