#!/usr/bin/env bash
# Builds and runs every test: the native build under ASan and UBSan, the
# x86_64 Windows build with its tests under Wine and Xvfb, the user checks
# (tools/*-check/run.sh: the program worked as a person would, under Xvfb)
# and the i686 program (compile and link only).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/.." && pwd)"
jobs=$(nproc)
cd "$root"

echo "== layers"
bash "$here/check-layers.sh"

configure() { # dir, extra cmake args...
  local dir=$1; shift
  [ -f "$dir/build.ninja" ] || cmake -S . -B "$dir" -G Ninja "$@"
}

echo "== native (ASan, UBSan)"
configure build/native -DQM_SANITIZE=ON
cmake --build build/native -j "$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build/native -j "$jobs" --output-on-failure

echo "== windows x86_64 (tests under Wine)"
configure build/win64 -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-x86_64.cmake
cmake --build build/win64 -j "$jobs"
"$here/wine-run" --prefix build/win64/wineprefix --init
# Each test program runs all its cases in one Wine process and CTest reports
# them case by case (tools/gtest-batch, which starts a program again only
# when Wine did not start it: a case that fails, fails).
status=0
xvfb-run -a -s "-screen 0 1280x1024x24" \
  ctest --test-dir build/win64 -j "$jobs" --output-on-failure || status=$?
WINEPREFIX="$root/build/win64/wineprefix" wineserver -k 2>/dev/null || true
[ $status -eq 0 ] || exit $status

echo "== user checks (the program under Xvfb)"
bash "$here/user-checks.sh"

echo "== windows i686 (program only)"
configure build/win32 -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake -DQM_PROGRAM_ONLY=ON
cmake --build build/win32 -j "$jobs"
echo "== all tests passed ($((SECONDS / 60)) min $((SECONDS % 60)) s)"
