#!/usr/bin/env bash
# Saving where the path or the disk is at its limit, after a first start
# with a flat 400 x 300 photo on the command line:
#  1. an output folder of 280 characters: Ctrl+S, OK in the save-options
#     window, and in the system's save dialog (which opens where it opens
#     by itself, as it takes no folder that long) a path of 290 characters
#     into that folder is typed, then Escape; again, and a short path is
#     typed and Enter pressed;
#  2. a batch run of three noise photos into a drive of the prefix that is a
#     small tmpfs, with room for two of the results only: File > Batch
#     processing, the panel's OK row.
# Passes when the program keeps running, the dialog's file-name field takes
# 259 of the typed characters (MAX_PATH less its NUL), a short path typed instead holds
# the 400 x 300 picture, the batch run ends with the message of UI text 507 naming one
# failed result and the folder holds exactly two other results that
# ImageMagick decodes whole, and nothing else. Needs root (mount), the win64
# and native builds, ImageMagick and xdotool.
# Usage: tools/save-limits-check/run.sh [OUTPUT_FOLDER]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
out="${1:-$here/../../build/win64/save-limits-check}"
source "$here/../user-check.sh"
uc_under_xvfb "$@"

rm -f "$out"/shot-*.png
convert -size 400x300 'xc:rgb(0,128,255)' PNG24:"$prefix/drive_c/photo.png"
# 280 characters: "C:", then folders of 92, 92 and 91 characters.
long="C:\\$(printf 'a%.0s' $(seq 1 92))\\$(printf 'b%.0s' $(seq 1 92))\\$(printf 'c%.0s' $(seq 1 91))"
long_unix="$prefix/drive_c/${long#C:\\}"
long_unix=${long_unix//\\//}
rm -rf "$prefix/drive_c/aaa"*
mkdir -p "$long_unix"
echo "output folder: ${#long} characters"
uc_seen_before
uc_reg OutputFolder "$long"
uc_reg ImageFormat 1
uc_start 'C:\photo.png'
uc_shot 0-photo

# 1. Save as with the long output folder: a path into it typed whole is
# more than the file-name field takes (Wine's dialog ends the process on
# Enter after one that long); then a short path typed instead is saved.
typed_into_dialog() {  # path: Ctrl+S, OK, the path typed; sets LENGTH
  xdotool key ctrl+s
  sleep 2
  read -r x y < <(uc_inspect point '保存' 205 210) || return 1
  xdotool mousemove "$x" "$y" click 1
  read -r x y _ caption < <(uc_inspect file-name 20) || return 1
  echo "save dialog \"$caption\", file name at $x $y; typing ${#1} characters"
  xdotool mousemove "$x" "$y" click 1
  xdotool key End shift+Home
  xdotool type --delay 5 "$1"
  read -r _ _ LENGTH _ < <(uc_inspect file-name 0) || return 1
  echo "the field holds $LENGTH characters"
}
long_path="$long\\saved.png"
LENGTH=999  # unread
typed_into_dialog "$long_path" || true
uc_shot 1-long-path-typed
uc_expect "of a typed path of ${#long_path} characters the field takes 259" [ "$LENGTH" -eq 259 ]
# Enter on what the field took: a folder that does not exist.
xdotool key Return
sleep 3
uc_shot 1-long-path-entered
uc_expect "the program still runs after Enter on the long path" uc_running
for _ in 1 2 3; do  # the dialog's own box, the dialog, or the program's message
  if read -r x y _ < <(uc_inspect box 0 | sed -n 2p); then xdotool mousemove "$x" "$y" click 1; sleep 1; fi
  if read -r x y _ < <(uc_inspect file-name 0); then xdotool mousemove "$x" "$y" key Escape; sleep 1; fi
done
short_path='C:\saved-with-long-folder.png'
typed_into_dialog "$short_path" || true
xdotool key Return
saved="$prefix/drive_c/saved-with-long-folder.png"
uc_wait 15 test -s "$saved" || true
sleep 1
uc_shot 2-saved
uc_expect "the program still runs after the save dialogs" uc_running
picture_of() { [ "$(identify -regard-warnings -format '%wx%h' "$1" 2>/dev/null)" = "$2" ]; }
uc_expect "the typed path holds the 400 x 300 picture" picture_of "$saved" 400x300

# 2. A batch run onto a disk with room for two results of three.
disk="$out/disk"
mkdir -p "$disk"
mountpoint -q "$disk" && umount "$disk"
# Colour noise does not compress: a result takes about 310 kB (3.4 bytes a
# pixel), so 690 kB hold two and not three.
mounted() { mount -t tmpfs -o size=690k tmpfs "$disk"; }
uc_expect "a 690 kB tmpfs mounted for the full disk" mounted
if mountpoint -q "$disk"; then
  trap 'umount "$disk" 2>/dev/null || true' EXIT
  ln -sfn "$disk" "$prefix/dosdevices/q:"
  rm -rf "$prefix/drive_c/batch-in"
  mkdir -p "$prefix/drive_c/batch-in"
  for i in 1 2 3; do
    convert -seed "$i" -size 300x300 xc: +noise Random PNG24:"$prefix/drive_c/batch-in/noise$i.png"
  done
  uc_stop
  uc_reg InputFolder 'C:\batch-in'
  uc_reg OutputFolder 'Q:\'
  uc_reg BatchProcessingFormat '*.png'
  uc_start
  uc_batch_panel
  uc_shot 4-batch-panel
  uc_batch_row 4
  end_text=""
  for _ in 1 2 3 4 5; do
    uc_inspect box 90 >"$out/box.txt" || break
    text=$(head -1 "$out/box.txt")
    echo "box: $text"
    uc_shot 5-box
    read -r x y _ < <(sed -n 2p "$out/box.txt")
    xdotool mousemove "$x" "$y" click 1
    case "$text" in 批量处理有结果未能保存，数量：*) end_text=$text; break ;; esac
  done
  ls -l "$disk"
  df -k "$disk" | tail -1
  uc_expect "the run ends naming one failed result" [ "${end_text%%|*}" = "批量处理有结果未能保存，数量：1" ]
  failed_name=${end_text#*|}
  echo "first failed: $failed_name"
  uc_expect "the failed result is named by its path on the full disk" [ "${failed_name:0:3}" = 'Q:\' ]
  uc_expect "two results on the disk" [ "$(find "$disk" -type f | wc -l)" -eq 2 ]
  whole() { local f; for f in "$disk"/*; do picture_of "$f" 300x300 || return 1; done; }
  uc_expect "both results decode whole at 300 x 300" whole
  not_there() { [ ! -e "$disk/$(basename "${failed_name//\\//}")" ]; }
  uc_expect "the failed result is not on the disk" not_there
  uc_expect "the program still runs after the run" uc_running
  uc_stop
  rm -f "$prefix/dosdevices/q:"
fi
uc_verdict
