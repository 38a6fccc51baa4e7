# Sourced by the bench scripts: makes the optimised native imgbench at
# build/bench/bin/imgbench when the path given is not there yet.
#   ensure_native_imgbench ROOT PATH
ensure_native_imgbench() {
  local root=$1 path=$2
  [ -x "$path" ] && return 0
  cmake -S "$root" -B "$root/build/bench" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$root/build/bench" -j2 --target imgbench >/dev/null
}
