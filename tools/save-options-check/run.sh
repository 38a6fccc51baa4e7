#!/usr/bin/env bash
# The save-options window's keys as a user meets them, the main window
# maximised: Ctrl+S and Alt+F4 at once; Ctrl+S, a format picked from the
# format list with the mouse, Alt+F4; Ctrl+S, then a second start with
# -about (the running window restores itself and shows the about box over
# both), 确定, and Esc. Passes when Alt+F4 closed the window in both cases as
# its close command does (the choice stored, no save dialog after it); and
# when after the about box the save-options window is in front with the
# keyboard and Esc closes it, no exit question from the main window, the
# program still running.
# Needs the win64 program, xdotool and ImageMagick.
# Usage: tools/save-options-check/run.sh [OUTPUT_FOLDER]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
out="${1:-$here/../../build/win64/save-options-check}"
source "$here/../user-check.sh"
if [ -z "${QM_UNDER_XVFB:-}" ]; then rm -f "$out"/shot-*.png; fi
uc_under_xvfb "$@"
uc_build_inspector

save_options() {
  uc_window_geometry "^Quillmara "
  xdotool mousemove $((X + WIDTH / 2)) $((Y + 8)) key ctrl+s
  uc_wait 20 uc_shown "^保存$" && sleep 1
}
closed() { ! uc_shown "^保存$"; }
no_save_dialog() { ! uc_inspect file-name 3 >/dev/null; }
# Sets `keys`: the caption of the window in front, then that of the window
# holding the keyboard.
keyboard() { mapfile -t keys < <(uc_inspect keyboard); echo "in front: ${keys[0]:-}; keyboard: ${keys[1]:-}"; }

uc_seen_before
uc_reg ImageFormat 1
uc_reg WindowState 2
uc_start
uc_window_geometry "^Quillmara "
uc_expect "the main window maximised (${WIDTH}x$HEIGHT)" test "$WIDTH" -ge 1280

# ---- Alt+F4 with no choice made ----
if save_options; then
  xdotool key alt+F4
  uc_expect "Alt+F4 closed the save-options window" uc_wait 10 closed
  uc_expect "no save dialog after Alt+F4" no_save_dialog
else
  uc_expect "the save-options window opened" false
fi

# ---- Alt+F4 after a format picked with the mouse ----
if save_options; then
  uc_client_area "保存"
  # The format list at (18, 88), 361 x 25: its face opens the choices.
  xdotool mousemove $((CX + 200)) $((CY + 100)) click 1
  sleep 1
  uc_shot 1-format-list
  if read -r ix iy < <(uc_inspect list-item BMP); then
    xdotool mousemove "$ix" "$iy" click 1
    sleep 1
    uc_shot 2-format-picked
    keyboard
    xdotool key alt+F4
    uc_expect "Alt+F4 closed the save-options window after a format choice" uc_wait 10 closed
    uc_expect "no save dialog after Alt+F4" no_save_dialog
    uc_expect "the choice stored at the close (ImageFormat $(uc_setting ImageFormat))" \
      test "$(uc_setting ImageFormat)" = 3
  else
    uc_expect "the format list opened with its choices" false
  fi
  # Left open on the old program: its own close box ends it.
  uc_shown "^保存$" && { uc_client_area "保存"; xdotool mousemove $((CX + 264 + 51)) $((CY + 198 + 12)) click 1; sleep 2; }
else
  uc_expect "the save-options window opened again" false
fi

# ---- the about box of a second start over the save-options window ----
if save_options; then
  uc_shot 3-save-options
  uc_wine "$exe" -about >/dev/null 2>&1 &
  if uc_wait 30 uc_shown "^Quillmara$"; then
    sleep 2
    uc_shot 4-about
    uc_client_area "Quillmara"
    # 确定 at (370, 259), 103 x 24.
    xdotool mousemove $((CX + 421)) $((CY + 271)) click 1
    uc_expect "the about box closed at 确定" uc_wait 10 bash -c "! xdotool search --onlyvisible --name '^Quillmara$' >/dev/null"
    sleep 2
    uc_shot 5-after-about
    uc_window_geometry "^Quillmara "
    echo "the main window restored by the second start: ${WIDTH}x$HEIGHT"
    keyboard
    uc_expect "the save-options window in front after the about box" test "${keys[0]:-}" = "保存"
    uc_expect "the keyboard in the save-options window" test "${keys[1]:-}" = "保存"
    xdotool key Escape
    sleep 2
    uc_shot 6-after-escape
    # The main window's exit question is captioned with the program's title.
    if question=$(uc_inspect box 2 Quillmara); then
      echo "a box came up: ${question%%$'\n'*}"
      uc_expect "no exit question at Esc" false
      # 否 keeps the program running for the rest of the check.
      read -r bx by _ < <(echo "$question" | grep " 否" || true)
      [ -n "${bx:-}" ] && xdotool mousemove "$bx" "$by" click 1 && sleep 2
    else
      uc_expect "no exit question at Esc" true
    fi
    uc_expect "Esc closed the save-options window" uc_wait 10 closed
    uc_expect "the program still runs" uc_running
  else
    uc_expect "the about box opened" false
  fi
else
  uc_expect "the save-options window opened a third time" false
fi
uc_shot 7-end
uc_stop
uc_verdict
