#!/usr/bin/env bash
# Saving where the path or the disk is at its limit, after a first start
# with a flat 400 x 300 photo on the command line:
#  1. an output folder of 280 characters: Ctrl+S, OK in the save-options
#     window, and in the system's save dialog (which opens where it opens
#     by itself, as it takes no folder that long) a path of 313 characters
#     into that folder is typed and Enter pressed, then Escape; again, and a
#     short path is typed and Enter pressed;
#  2. a batch run of three noise photos into a drive of the prefix that is a
#     small tmpfs, with room for two of the results only: File > Batch
#     processing, the panel's OK row;
#  3. a batch run of two photos into a folder, then a second one over the
#     results there with the question to replace each on (ImageOverwrite):
#     No for the first, Yes for the second.
# Passes when the program keeps running; the dialog's file-name field takes
# 260 of the typed characters (MAX_PATH: one more than a name the dialog
# goes on with), Enter on them brings the program's message that the name
# was cut (UI text 508), the dialog stays, and no file is written anywhere
# on drive C:; a short path typed instead holds the 400 x 300 picture; the
# batch run onto the full disk ends with the message of UI text 507 naming
# one failed result and the folder holds exactly two other results that
# ImageMagick decodes whole, and nothing else; the second run over the two
# results asks twice, keeps the first as it was, replaces the second and
# ends with no message of a failed save. Needs root (mount), the win64 and
# native builds, ImageMagick and xdotool.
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
# more than the file-name field holds (Wine's dialog ends the process on
# Enter after one that long), and the name it holds is not the one typed:
# it is refused and nothing is saved; then a short path typed instead is.
typed_into_dialog() {  # path: Ctrl+S, OK, the path typed; sets LENGTH
  xdotool key ctrl+s
  uc_save_window_ok || return 1
  read -r x y _ caption < <(uc_inspect file-name 20) || return 1
  echo "save dialog \"$caption\", file name at $x $y; typing ${#1} characters"
  xdotool mousemove "$x" "$y" click 1
  xdotool key End shift+Home
  xdotool type --delay 5 "$1"
  read -r _ _ LENGTH _ < <(uc_inspect file-name 0) || return 1
  echo "the field holds $LENGTH characters"
}
long_path="$long\\saved-under-the-typed-name-1.png"
LENGTH=999  # unread
typed_into_dialog "$long_path" || true
uc_shot 1-long-path-typed
uc_expect "of a typed path of ${#long_path} characters the field takes 260" [ "$LENGTH" -eq 260 ]
touch "$out/before-enter"
sleep 1
xdotool key Return
said=""
if uc_inspect box 10 >"$out/box.txt"; then
  said=$(head -1 "$out/box.txt")
  uc_shot 1-long-path-refused
  read -r x y _ < <(sed -n 2p "$out/box.txt")
  xdotool mousemove "$x" "$y" click 1
  sleep 1
fi
echo "after Enter: ${said:-no message}"
uc_expect "Enter on the cut name: the message that it was cut" \
  [ "$said" = "输入的文件名超出了文件名栏所能容纳的长度，已被截断，无法按此名称保存或打开。请输入较短的路径。" ]
LENGTH=0
read -r _ _ LENGTH _ < <(uc_inspect file-name 0) || true
uc_expect "the dialog stays with the 260 characters after the message" [ "$LENGTH" -eq 260 ]
uc_shot 1-long-path-entered
uc_expect "the program still runs after Enter on the long path" uc_running
for _ in 1 2 3; do  # the dialog's own box, the dialog, or the program's message
  if read -r x y _ < <(uc_inspect box 0 | sed -n 2p); then xdotool mousemove "$x" "$y" click 1; sleep 1; fi
  if read -r x y _ < <(uc_inspect file-name 0); then xdotool mousemove "$x" "$y" key Escape; sleep 1; fi
done
written=$(find "$prefix/drive_c" \( -path "$prefix/drive_c/windows" -o -path "$prefix/drive_c/users" \) -prune -o \
  -type f -newer "$out/before-enter" -print)
echo "written after Enter on the long path: ${written:-nothing}"
uc_expect "no file written on C: for the long path" [ -z "$written" ]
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

# 3. A second batch run over the results of the first, No to replacing the
# first and Yes to the second: no failure to report.
rm -rf "$prefix/drive_c/batch-two" "$prefix/drive_c/batch-out"
mkdir -p "$prefix/drive_c/batch-two" "$prefix/drive_c/batch-out"
convert -size 200x150 'xc:rgb(200,40,40)' PNG24:"$prefix/drive_c/batch-two/first.png"
convert -size 200x150 'xc:rgb(40,200,40)' PNG24:"$prefix/drive_c/batch-two/second.png"
uc_stop
uc_reg InputFolder 'C:\batch-two'
uc_reg OutputFolder 'C:\batch-out'
uc_reg BatchProcessingFormat '*.png'
uc_reg ImageOverwrite True
uc_start
results() { find "$prefix/drive_c/batch-out" -type f | sort; }
two_results() { [ "$(results | wc -l)" -eq 2 ]; }
uc_batch_panel
uc_batch_row 4
uc_expect "the first run writes two results" uc_wait 60 two_results
sleep 3
results | xargs -d '\n' ls -l --time-style=+%T.%N
before=$(results | xargs -d '\n' stat -c '%n %y')
uc_batch_panel
uc_batch_row 4
# The question to replace (captioned with UI text 422), No then Yes; then
# the program's own end message, if any.
questions=0 end_text=""
for answer in 否 是; do
  uc_inspect box 30 确认操作 >"$out/box.txt" || break
  echo "question: $(head -1 "$out/box.txt")"
  uc_shot "6-question-$questions"
  questions=$((questions + 1))
  read -r x y _ < <(grep " $answer" "$out/box.txt" | head -1)
  xdotool mousemove "$x" "$y" click 1
done
if uc_inspect box 10 >"$out/box.txt"; then
  end_text=$(head -1 "$out/box.txt")
  uc_shot 6-end-message
fi
echo "end of the second run: ${end_text:-no message}"
if uc_inspect box 1 确认操作 >/dev/null; then
  uc_shot 6-third-question
  questions=$((questions + 1))
fi
uc_shot 6-second-run
after=$(results | xargs -d '\n' stat -c '%n %y')
echo "before: $before"
echo "after:  $after"
uc_expect "the second run asks twice" [ "$questions" -eq 2 ]
uc_expect "the second run reports no failed save" [ -z "$end_text" ]
kept=$(comm -12 <(echo "$before") <(echo "$after") | wc -l)
uc_expect "one result kept as it was, the other replaced" [ "$kept" -eq 1 -a "$(echo "$after" | wc -l)" -eq 2 ]
uc_expect "the program still runs after the runs" uc_running
uc_stop
uc_verdict
