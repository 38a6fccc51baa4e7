# The shared steps of the user checks (tools/*-check/run.sh): each check
# starts quillmara.exe under Xvfb (1280 x 1024) in a Wine prefix of its own,
# works it as a person would and leaves screenshots in its output folder.
# A check sets `out` (and, when it differs, `exe`), sources this file and
# calls uc_under_xvfb "$@" first:
#   uc_wine PROGRAM [ARGS]  runs a Windows program in the check's prefix
#   uc_reg NAME VALUE       stores a setting of the program
#   uc_setting NAME         prints a stored setting
#   uc_start [ARGS]         starts the program and waits for its window
#   uc_stop                 ends the program; what it stored is kept
#   uc_seen_before          a first start (it stores the Version), then
#                           ShowTip "0" and ImageRegionAuto "False"
#   uc_shot NAME            a screenshot, $out/shot-NAME.png
#   uc_window_geometry NAME sets X, Y, WIDTH, HEIGHT of the window so named
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build/win64"
exe="${exe:-$build/bin/quillmara.exe}"
: "${out:?a user check sets out}"
prefix="$out/wineprefix"
uc_key='HKCU\Software\Brantwyk\Quillmara\Settings'
uc_pid=""

uc_under_xvfb() {
  if [ -z "${QM_UNDER_XVFB:-}" ]; then
    mkdir -p "$out"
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
