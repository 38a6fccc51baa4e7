#!/usr/bin/env bash
# The save-options window's keys and a save's windows as a user meets them,
# the main window maximised:
#  1. Ctrl+S and Alt+F4 at once; Ctrl+S, a format picked from the format
#     list with the mouse, Alt+F4: Alt+F4 closes the window as its close
#     command does (the choice stored, no save dialog after it);
#  2. Ctrl+S, then a second start with a broken template package and one
#     with -about: the main window stays maximised and held, the 无效模版
#     box and then the about box come over the save-options window; after them the
#     save-options window is in front with the keyboard, Esc closes it and
#     asks nothing (no exit question), and only then is the main window put
#     back to its normal size;
#  3. a 400 x 300 picture opened by a second start, the window maximised
#     again, Save as, and a second start with another picture while the
#     save dialog is open: the dialog keeps the keyboard, the
#     main window stays maximised and held; the file saved is the picture
#     shown when the name was typed (400 x 300), the other picture is
#     opened after it and the window put back to normal;
#  4. No to replacing an existing file, for Save as, Save preview (Ctrl+P)
#     and Save as template: the status bar stays as it was (no F10 hint),
#     and the template says it was saved.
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

main_state() { uc_inspect main-state; }
held_maximised() { [ "$(main_state)" = "disabled maximised" ]; }
normal_again() { [ "$(main_state)" = "enabled normal" ]; }

uc_seen_before
uc_reg ImageFormat 1
uc_reg WindowState 2
convert -size 400x300 'xc:rgb(0,128,255)' PNG24:"$prefix/drive_c/flat.png"
convert -size 300x200 'xc:rgb(255,128,0)' PNG24:"$prefix/drive_c/second.png"
echo "no package" >"$prefix/drive_c/broken.spz"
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
    format=$(uc_setting ImageFormat)
    uc_expect "the choice stored at the close (ImageFormat $format)" test "$format" = 3
  else
    uc_expect "the format list opened with its choices" false
  fi
  # Left open on the old program: its own close box ends it.
  uc_shown "^保存$" && { uc_client_area "保存"; xdotool mousemove $((CX + 264 + 51)) $((CY + 198 + 12)) click 1; sleep 2; }
else
  uc_expect "the save-options window opened again" false
fi

# ---- the boxes of a second start over the save-options window ----
if save_options; then
  uc_shot 3-save-options
  uc_wine "$exe" 'C:\broken.spz' >/dev/null 2>&1 &
  if refusal=$(uc_inspect box 30); then
    echo "box: ${refusal%%$'\n'*}"
    uc_expect "the broken package is refused" test "${refusal%%$'\n'*}" = "无效模版|C:\broken.spz"
    uc_expect "the main window stays maximised and held under the box" held_maximised
    keyboard
    uc_expect "the box in front with the keyboard" test "${keys[1]:-}" = "Quillmara"
    xdotool key Return
    sleep 1
    keyboard
    uc_expect "then the save-options window has the keyboard again" test "${keys[1]:-}" = "保存"
  else
    uc_expect "the 无效模版 box came" false
  fi
  uc_wine "$exe" -about >/dev/null 2>&1 &
  if uc_wait 30 uc_shown "^Quillmara$"; then
    sleep 2
    uc_shot 4-about
    uc_expect "the main window still maximised and held under the about box" held_maximised
    uc_client_area "Quillmara"
    # 确定 at (370, 259), 103 x 24.
    xdotool mousemove $((CX + 421)) $((CY + 271)) click 1
    uc_expect "the about box closed at 确定" uc_wait 10 bash -c "! xdotool search --onlyvisible --name '^Quillmara$' >/dev/null"
    sleep 2
    uc_shot 5-after-about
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
    uc_expect "then the main window is put back to normal" uc_wait 5 normal_again
  else
    uc_expect "the about box opened" false
  fi
else
  uc_expect "the save-options window opened a third time" false
fi
uc_shot 7-end

# ---- a second start while the save dialog is open ----
uc_wine "$exe" 'C:\flat.png' >/dev/null 2>&1 &
sleep 6
uc_window_geometry "^Quillmara "
xdotool mousemove $((X + WIDTH / 2)) $((Y + 8)) click --repeat 2 --delay 80 1
maximised_again() { [ "$(main_state)" = "enabled maximised" ]; }
uc_wait 10 maximised_again || true
rm -f "$prefix/drive_c/saved.png"
if save_options; then
  uc_client_area "保存"
  xdotool mousemove $((CX + 154 + 8)) $((CY + 198 + 12)) click 1  # 确定
  if read -r _ _ _ caption < <(uc_inspect file-name 20); then
    uc_wine "$exe" 'C:\second.png' >/dev/null 2>&1 &
    sleep 6
    uc_shot 8-save-dialog
    keyboard
    uc_expect "the save dialog keeps the keyboard" test "${keys[1]:-}" = "$caption"
    uc_expect "the main window stays maximised and held under the dialog" held_maximised
    uc_file_dialog 'C:\saved.png'
    saved() { [ -s "$prefix/drive_c/saved.png" ]; }
    uc_wait 20 saved || true
    sleep 4
    uc_shot 9-after-save
    size=$(identify -format "%wx%h" "$prefix/drive_c/saved.png" 2>/dev/null || echo none)
    uc_expect "the picture shown at the name is saved ($size)" test "$size" = 400x300
    orange=$(uc_count "$out/shot-9-after-save.png" "255 128 0")
    uc_expect "the other picture opened after the save ($orange of its pixels shown)" test "$orange" -ge 50000
    uc_expect "and the main window put back to normal" normal_again
  else
    uc_expect "the save dialog opened" false
  fi
else
  uc_expect "the save-options window opened a fourth time" false
fi

# ---- No to replacing a file leaves the status bar as it was ----
convert -size 40x30 'xc:rgb(9,9,9)' PNG24:"$prefix/drive_c/exists.png"
convert -size 40x30 'xc:rgb(9,9,9)' "$prefix/drive_c/exists.jpg"
convert -size 40x30 'xc:rgb(9,9,9)' "$prefix/drive_c/t.jpg"
uc_window_geometry "^Quillmara "
bar="600x20+$((X + 4))+$((Y + HEIGHT - 24))"
xdotool mousemove $((X + WIDTH / 2)) $((Y + 8))
sleep 1
uc_shot 10-before-declines
# Answers 否 to the question; then the status bar compared with the first.
decline() {  # name
  local q bx by
  if q=$(uc_inspect box 20 确认操作); then
    read -r bx by _ < <(echo "$q" | grep " 否")
    xdotool mousemove "$bx" "$by" click 1
  else
    echo "no question for $1"
  fi
  sleep 3
  xdotool mousemove $((X + WIDTH / 2)) $((Y + 8))
  sleep 1
  uc_shot "11-$1"
  local changed
  changed=$(compare -metric AE "$out/shot-10-before-declines.png[$bar]" "$out/shot-11-$1.png[$bar]" null: 2>&1 || true)
  uc_expect "No at the question of $1 leaves the status bar as it was ($changed pixels differ)" \
    test "${changed%%.*}" = 0
}
if save_options; then
  uc_client_area "保存"
  xdotool mousemove $((CX + 154 + 8)) $((CY + 198 + 12)) click 1
  uc_file_dialog 'C:\exists.png' && decline save-as
fi
xdotool key ctrl+p
uc_file_dialog 'C:\exists.jpg' && decline save-preview
uc_menu_item 7
if uc_file_dialog 'C:\t.spz'; then
  decline save-template
  told=$(uc_inspect box 10 | head -1 || true)
  uc_expect "the template says it was saved ($told)" test "$told" = "模版保存完毕"
  xdotool key Return
fi
uc_stop
uc_verdict
