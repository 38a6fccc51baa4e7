# The shared steps of the user checks (tools/*-check/run.sh): each check
# starts quillmara.exe under Xvfb (1280 x 1024) in a Wine prefix of its own,
# works it as a person would, leaves screenshots in its output folder and
# ends with a verdict it computes (exit status 1 when something failed).
# The program runs from a copy of its folder in the output folder, as it
# keeps files beside itself (Action.spt, Snapshot\) and checks run side by
# side (tools/user-checks.sh). A check sets `out` (and, when it runs another
# program, `exe`), sources this file and calls uc_under_xvfb "$@" first:
#   uc_wine PROGRAM [ARGS]  runs a Windows program in the check's prefix
#   uc_reg NAME VALUE       stores a setting of the program
#   uc_setting NAME         prints a stored setting
#   uc_start [ARGS]         starts the program and waits for its window
#   uc_stop                 ends the program; what it stored is kept
#   uc_seen_before          a first start (it stores the Version), then
#                           ShowTip "0" and ImageRegionAuto "False"
#   uc_shot NAME            a screenshot, $out/shot-NAME.png
#   uc_window_geometry NAME sets X, Y, WIDTH, HEIGHT of the window so named
#   uc_pixel SHOT X Y       prints the colour there as "R G B"
#   uc_near "R G B" "R G B" [TOLERANCE]  whether two colours are that close
#   uc_count SHOT "R G B"   prints how many pixels have exactly that colour
#   uc_expect WHAT COMMAND... runs COMMAND and prints "ok: WHAT" or
#                           "FAIL: WHAT" by its status
#   uc_verdict              the last step: fails when an expectation failed
#   uc_helper SOURCE OUTPUT [ARGS]  compiles a check's small Windows helper
#                           (static, Unicode) with the program's link
#                           libraries; ARGS (-mwindows, the tree's own
#                           libraries and include path) go before them
#   uc_native_helper SOURCE OUTPUT  compiles a native helper against the
#                           tree's native libraries (build/native)
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build/win64"
: "${out:?a user check sets out}"
uc_own_program=""
[ -n "${exe:-}" ] || { exe="$out/program/quillmara.exe"; uc_own_program=1; }
prefix="$out/wineprefix"
uc_key='HKCU\Software\Brantwyk\Quillmara\Settings'
uc_pid=""

uc_under_xvfb() {
  if [ -z "${QM_UNDER_XVFB:-}" ]; then
    mkdir -p "$out"
    if [ -n "$uc_own_program" ]; then
      rm -rf "$out/program"
      mkdir -p "$out/program"
      cp -l "$build/bin/quillmara.exe" "$build"/bin/*.dll "$out/program/" 2>/dev/null ||
        cp "$build/bin/quillmara.exe" "$build"/bin/*.dll "$out/program/"
    fi
    # A prefix made ready once (UC_PREFIX_TEMPLATE, by tools/user-checks.sh)
    # is taken over rather than made again: files hard-linked, as Wine
    # replaces a file it changes, the registry files copied.
    if [ -n "${UC_PREFIX_TEMPLATE:-}" ] && [ ! -d "$prefix" ]; then
      cp -al "$UC_PREFIX_TEMPLATE" "$prefix"
      local reg
      for reg in "$prefix"/*.reg; do cp --remove-destination "$UC_PREFIX_TEMPLATE/$(basename "$reg")" "$reg"; done
    fi
    # The prefix is made before the runs: a run that made it would hold its lock.
    "$root/tools/wine-run" --prefix "$prefix" --init
    # No window manager runs under Xvfb: the program's windows draw their own
    # frames, close box included, as on Windows.
    local name
    for name in "$(basename "$exe")" ${UC_UNMANAGED:-}; do
      "$root/tools/wine-run" --prefix "$prefix" reg add \
        "HKCU\\Software\\Wine\\AppDefaults\\$name\\X11 Driver" /v Managed /d N /f >/dev/null 2>&1
    done
    WINEPREFIX="$(cd "$prefix" && pwd)" wineserver -w 2>/dev/null || true
    QM_UNDER_XVFB=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" "$@"
  fi
}

uc_wine() { "$root/tools/wine-run" --prefix "$prefix" "$@"; }
uc_wineserver() { WINEPREFIX="$(cd "$prefix" && pwd)" wineserver "$@" 2>/dev/null || true; }
uc_reg() { uc_wine reg add "$uc_key" /v "$1" /d "$2" /f >/dev/null 2>&1; }
uc_setting() {
  uc_wine reg query "$uc_key" /v "$1" 2>/dev/null | tr -d '\r' |
    awk -v n="$1" '$1 == n { sub(/^ *[^ ]+ +[^ ]+ */, ""); print }'
}

uc_start() {
  # The server that took the stored values ends first and saves them.
  uc_wineserver -w
  uc_wine "$exe" "$@" &
  uc_pid=$!
  local _
  for _ in $(seq 1 60); do
    xdotool search --onlyvisible --name "^Quillmara" >/dev/null 2>&1 && break
    sleep 1
  done
  sleep "${UC_SETTLE:-4}"
  # With no window manager the keys go where the pointer is: it rests on
  # the caption, where it starts nothing.
  if xdotool search --onlyvisible --name "^Quillmara" >/dev/null 2>&1; then
    uc_window_geometry "^Quillmara"
    xdotool mousemove $((X + WIDTH / 2)) $((Y + 8))
    sleep 1
  fi
}

# Ends the program through Wine and lets the server exit by itself, which
# saves the registry (a killed server forgets what the run wrote).
uc_stop() {
  uc_wine taskkill /f /im "$(basename "$exe")" >/dev/null 2>&1 || true
  uc_wineserver -w
  [ -n "$uc_pid" ] && wait "$uc_pid" 2>/dev/null || true
  uc_pid=""
}

uc_seen_before() {
  uc_start
  uc_stop
  uc_reg ShowTip 0
  uc_reg ImageRegionAuto False
}

uc_shot() { import -window root "$out/shot-$1.png"; }

uc_window_geometry() {
  local id
  id=$(xdotool search --onlyvisible --name "$1" | head -1)
  [ -n "$id" ] || { echo "no window named $1" >&2; return 1; }
  eval "$(xdotool getwindowgeometry --shell "$id")"
}

uc_pixel() { convert "$1" -crop "1x1+$2+$3" +repage -depth 8 rgb:- | od -An -tu1 | xargs; }
uc_count() {
  local c="rgb(${2// /,})"
  convert "$1" -alpha off -fill black +opaque "$c" -fill white -opaque "$c" -format "%[fx:round(mean*w*h)]\n" info:
}
uc_near() {
  local a b tolerance=${3:-0} i
  read -r -a a <<<"$1"
  read -r -a b <<<"$2"
  for i in 0 1 2; do
    [ $(( a[i] > b[i] ? a[i] - b[i] : b[i] - a[i] )) -le "$tolerance" ] || return 1
  done
}

uc_failures=0
uc_expect() {
  local what=$1
  shift
  if "$@"; then
    echo "ok: $what"
  else
    echo "FAIL: $what"
    uc_failures=$((uc_failures + 1))
  fi
}
uc_verdict() {
  if [ "$uc_failures" -eq 0 ]; then echo "verdict: passed"; else echo "verdict: $uc_failures failed"; exit 1; fi
}

# The largest of a memory field of /proc/PID/status (VmHWM, the peak
# resident size, or VmRSS), in kB, over the processes running PROGRAM in
# this check's prefix (other checks may run the same program beside it).
uc_memory_kb() {  # PROGRAM FIELD
  local pid kb max=0 abs
  abs="$(cd "$prefix" && pwd)"
  for pid in $(pgrep -f "$1" || true); do
    tr '\0' '\n' 2>/dev/null <"/proc/$pid/environ" | grep -qx "WINEPREFIX=$abs" || continue
    kb=$(awk -v f="$2:" '$1 == f { print $2 }' "/proc/$pid/status" 2>/dev/null || true)
    [ -n "$kb" ] && [ "$kb" -gt "$max" ] && max=$kb
  done
  echo "$max"
}

# The program's link libraries, as CMakeLists.txt names them for the
# Windows build (QM_WIN32_LIBS): a helper that uses the tree's code needs
# them all, and one list keeps the two from drifting apart.
uc_program_libs() {
  local libs
  libs=$(sed -n '/set(QM_WIN32_LIBS/,/)/p' "$root/CMakeLists.txt" | tr -d '()' |
    sed 's/set *QM_WIN32_LIBS//' | xargs -n1 | sed 's/^/-l/' | xargs)
  [ -n "$libs" ] || { echo "no QM_WIN32_LIBS in CMakeLists.txt" >&2; return 1; }
  echo "$libs"
}
uc_helper() {
  local source=$1 output=$2 libs
  shift 2
  libs=$(uc_program_libs)
  # shellcheck disable=SC2086  # one word per library
  x86_64-w64-mingw32-g++-posix -std=c++20 -O1 -municode -static -DUNICODE -D_UNICODE \
    "$source" -o "$output" "$@" $libs
}
uc_native_helper() {
  g++ -std=c++20 -O1 -fsanitize=address,undefined -I"$root" "$1" \
    "$root/build/native/libqm_core.a" "$root/build/native/libqm_base.a" -o "$2"
}
