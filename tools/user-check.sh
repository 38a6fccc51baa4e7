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
#   uc_running              whether the program runs in this check's prefix
#   uc_ended                whether the process in uc_pid (the last started)
#                           has ended
#   uc_stop                 ends the program; what it stored is kept
#   uc_start_watched SECONDS SHOWN [ARGS]  starts the program and watches
#                           it from outside every quarter second until the
#                           command SHOWN succeeds (then a second more) or
#                           SECONDS pass; sets PEAK_KB (its peak resident
#                           size, VmHWM), TOOK (seconds from the start to
#                           SHOWN, empty when never) and GUARDED (1 when it
#                           went past ${UC_GUARD_MB:-2048} MB resident and
#                           was ended at once, so that a failure does not
#                           take the machine with it); the program is left
#                           running otherwise
#   uc_seen_before          a first start (it stores the Version), then
#                           ShowTip "0" and ImageRegionAuto "False"
#   uc_shot NAME            a screenshot, $out/shot-NAME.png
#   uc_shown NAME           whether a visible window's name matches NAME
#                           (a regular expression, as xdotool takes it)
#   uc_wait SECONDS COMMAND...  runs COMMAND until it succeeds, every
#                           ${UC_POLL:-0.5} s; fails when SECONDS have
#                           passed first (UC_POLL=0.1 uc_wait 30 ... polls
#                           faster)
#   uc_window_geometry NAME sets X, Y, WIDTH, HEIGHT of the window so named
#   uc_inspect WHAT [ARGS]  what the window inspector reads from the
#                           program's windows (tools/Inspect_win.cpp lists
#                           it: message boxes, the settings and element
#                           editor rows, the file dialog's field, swatches),
#                           built at first use
#   uc_build_inspector      builds it ahead, where a first use must not wait
#                           for the compiler (a box that closes itself)
#   uc_client_area [CAPTION]  sets CX, CY, CW, CH: where the client area of
#                           the main window (or of the window CAPTION, see
#                           the inspector) lies on the screen
#   uc_menu_item N          the File menu clicked on the menu bar, then Down
#                           N times and Enter (N 0: the menu left open)
#   uc_batch_panel          opens File > Batch processing
#   uc_file_dialog PATH     waits up to 20 s for the system's file dialog,
#                           types PATH into its file-name field and Enter
#   uc_batch_row N          clicks row N (from 0) of the panel uc_batch_panel
#                           opened (4 is OK, 5 Cancel), by the client area
#                           it measured
#   uc_pixel SHOT X Y       prints the colour there as "R G B"
#   uc_near "R G B" "R G B" [TOLERANCE]  whether two colours are that close
#   uc_count SHOT "R G B"   prints how many pixels have exactly that colour
#   uc_expect WHAT COMMAND... runs COMMAND and prints "ok: WHAT" or
#                           "FAIL: WHAT" by its status
#   uc_cpu_ticks PROGRAM    the processor time (user and system, clock
#                           ticks) the process Wine runs PROGRAM in has
#                           taken, 0 when none runs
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
    # reg is a Wine process, asked again when it did not start; a check
    # that cannot set this says so instead of ending without a word.
    local name try
    for name in "$(basename "$exe")" ${UC_UNMANAGED:-}; do
      for try in 1 2 3; do
        "$root/tools/wine-run" --prefix "$prefix" reg add \
          "HKCU\\Software\\Wine\\AppDefaults\\$name\\X11 Driver" /v Managed /d N /f >/dev/null 2>&1 && break
        [ "$try" -lt 3 ] || { echo "reg did not start three times: $name stays managed"; exit 1; }
        sleep 1
      done
    done
    WINEPREFIX="$(cd "$prefix" && pwd)" timeout 120 wineserver -w 2>/dev/null || true
    QM_UNDER_XVFB=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" "$@"
  fi
}

uc_wine() { "$root/tools/wine-run" --prefix "$prefix" "$@"; }
# A server waited for (-w) that has not ended in two minutes is named in
# the log with the processes that keep it, and the check goes on: an
# unbounded wait would end the whole check at its time limit, telling
# nothing.
uc_wineserver() {
  local abs
  abs="$(cd "$prefix" && pwd)"
  if [ "${1:-}" = -w ]; then
    WINEPREFIX="$abs" timeout 120 wineserver -w 2>/dev/null && return 0
    echo "the Wine server did not end within 120 s; its processes: $(uc_pids . | xargs -r ps -o comm= -p | xargs)"
    return 0
  fi
  WINEPREFIX="$abs" wineserver "$@" 2>/dev/null || true
}
uc_reg() {
  local try
  for try in 1 2 3; do
    uc_wine reg add "$uc_key" /v "$1" /d "$2" /f >/dev/null 2>&1 && return 0
    sleep 1
  done
  echo "reg did not store $1 in three tries"
  return 1
}
# reg answers 0 with the value, 1 without it; anything else is a Wine
# process that did not start, which is asked again.
uc_setting() {
  local text rc tries=0
  while :; do
    text=$(uc_wine reg query "$uc_key" /v "$1" 2>/dev/null) && rc=0 || rc=$?
    [ "$rc" -le 1 ] || [ $((tries += 1)) -ge 3 ] && break
    sleep 1
  done
  printf '%s\n' "$text" | tr -d '\r' |
    awk -v n="$1" '$1 == n { sub(/^ *[^ ]+ +[^ ]+ */, ""); print }'
}

uc_start() {
  # The server that took the stored values ends first and saves them.
  uc_wineserver -w
  uc_wine "$exe" "$@" &
  uc_pid=$!
  UC_POLL=1 uc_wait 60 uc_shown "^Quillmara" || true
  sleep "${UC_SETTLE:-4}"
  # With no window manager the keys go where the pointer is: it rests on
  # the caption, where it starts nothing.
  if uc_shown "^Quillmara"; then
    uc_window_geometry "^Quillmara"
    xdotool mousemove $((X + WIDTH / 2)) $((Y + 8))
    sleep 1
  fi
}

# Ends the program through Wine and lets the server exit by itself, which
# saves the registry (a killed server forgets what the run wrote).
uc_stop() {
  local _
  # taskkill is a Wine process too, and asked again when it did not start.
  for _ in 1 2 3; do
    uc_wine taskkill /f /im "$(basename "$exe")" >/dev/null 2>&1 || true
    UC_POLL=0.25 uc_wait 10 uc_program_gone && break
  done
  uc_wineserver -w
  [ -n "$uc_pid" ] && wait "$uc_pid" 2>/dev/null || true
  uc_pid=""
}

uc_ended() { ! kill -0 "$uc_pid" 2>/dev/null; }

# The peak resident size of the program so far into PEAK_KB.
uc_note_peak() {
  local kb
  kb=$(uc_memory_kb "$(basename "$exe")" VmHWM)
  [ "$kb" -gt "$PEAK_KB" ] && PEAK_KB=$kb
  return 0
}
uc_watched_look() {  # SHOWN STARTED
  uc_note_peak
  if [ "$(uc_memory_kb "$(basename "$exe")" VmRSS)" -gt $((${UC_GUARD_MB:-2048} * 1024)) ]; then
    GUARDED=1
    return 0
  fi
  "$1" || return 1
  TOOK=$(echo "$(date +%s.%N) - $2" | bc)
}
uc_start_watched() {
  local seconds=$1 shown=$2 started _
  shift 2
  uc_wineserver -w
  PEAK_KB=0 TOOK="" GUARDED=""
  started=$(date +%s.%N)
  uc_wine "$exe" "$@" &
  uc_pid=$!
  UC_POLL=0.25 uc_wait "$seconds" uc_watched_look "$shown" "$started" || true
  if [ -n "$GUARDED" ]; then
    uc_stop
    return 0
  fi
  [ -n "$TOOK" ] && for _ in 1 2 3 4; do
    sleep 0.25
    uc_note_peak
  done
  return 0
}

uc_seen_before() {
  uc_start
  uc_stop
  uc_reg ShowTip 0
  uc_reg ImageRegionAuto False
}

uc_shot() { import -window root "$out/shot-$1.png"; }
uc_shown() { xdotool search --onlyvisible --name "$1" >/dev/null 2>&1; }

uc_wait() {
  local limit start now
  limit=$(awk -v s="$1" 'BEGIN { printf "%d", s * 1000000 }')
  shift
  start=${EPOCHREALTIME/./}
  until "$@"; do
    now=${EPOCHREALTIME/./}
    [ $((now - start)) -lt "$limit" ] || return 1
    sleep "${UC_POLL:-0.5}"
  done
}

uc_window_geometry() {
  local id
  id=$(xdotool search --onlyvisible --name "$1" | head -1)
  [ -n "$id" ] || { echo "no window named $1" >&2; return 1; }
  eval "$(xdotool getwindowgeometry --shell "$id")"
}

uc_build_inspector() {
  [ "$out/inspect.exe" -nt "$root/tools/Inspect_win.cpp" ] || uc_helper "$root/tools/Inspect_win.cpp" "$out/inspect.exe"
}
uc_inspect() { uc_build_inspector && uc_wine "$out/inspect.exe" "$@" | tr -d '\r'; }
uc_client_area() { read -r CX CY CW CH < <(uc_inspect client "$@"); }

# The File menu is the first of the menu bar, which lies just above the
# client area.
uc_menu_item() {
  uc_client_area || return 1
  xdotool mousemove $((CX + 20)) $((CY - 10)) click 1
  sleep 1
  local _
  [ "$1" -gt 0 ] || return 0
  for _ in $(seq 1 "$1"); do xdotool key Down; sleep 0.2; done
  xdotool key Return
}
uc_batch_panel() { uc_menu_item 9 && sleep 3; }
# The program's save window after Ctrl+S: waits up to SECONDS (default 20)
# for it, however slow the composition before it, and clicks its 保存
# button; fails when it did not come.
uc_save_window_ok() {
  local x y
  uc_wait "${1:-20}" uc_inspect point '保存' 205 210 >/dev/null || return 1
  read -r x y < <(uc_inspect point '保存' 205 210) || return 1
  xdotool mousemove "$x" "$y" click 1
}
uc_file_dialog() {
  local x y
  read -r x y _ < <(uc_inspect file-name 20) || return 1
  xdotool mousemove "$x" "$y" click 1
  xdotool key End shift+Home
  xdotool type --delay 40 "$1"
  xdotool key Return
}
# The panel's rows are 25 high; the panel, 320 wide, stands 35 px inside the
# client area's right edge and 32 px below its top.
uc_batch_row() {
  xdotool mousemove $((CX + CW - 35 - 160)) $((CY + 32 + 25 * $1 + 12)) click 1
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

# The processes running PROGRAM (a pattern of pgrep -f) in this check's
# prefix: other checks may run the same program beside it.
uc_pids() {
  local pid abs
  abs="$(cd "$prefix" && pwd)"
  for pid in $(pgrep -f "$1" || true); do
    tr '\0' '\n' 2>/dev/null <"/proc/$pid/environ" | grep -qx "WINEPREFIX=$abs" && echo "$pid"
  done
  return 0
}
uc_program_gone() { ! uc_running; }
uc_running() { [ -n "$(uc_pids "$(basename "$exe")")" ]; }

uc_cpu_ticks() {  # PROGRAM
  local pid
  for pid in $(uc_pids "$1"); do
    [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = "$1" ] || continue
    awk '{ print $14 + $15 }' "/proc/$pid/stat" 2>/dev/null && return 0
  done
  echo 0
}

# The largest of a memory field of /proc/PID/status (VmHWM, the peak
# resident size, or VmRSS), in kB, over the processes running PROGRAM in
# this check's prefix.
uc_memory_kb() {  # PROGRAM FIELD
  local pid kb max=0
  for pid in $(uc_pids "$1"); do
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
