# Steps shared by the checks of sizes the composition refuses
# (size-refusal-check, stored-size-check, hostile-mask-check,
# start-bound-check): sourced after user-check.sh.
sizes=(16000x16000 100000x100000 2147483647x1)
limit_mb=500
refusal_text='无效或无法被兼容使用的错误分辨率参数。'  # UI text 336
uc_build_inspector
uc_native_helper "$root/tools/MakeScript.cpp" "$out/make-script"
rm -f "$out"/shot-*.png
# The photo the checks start with: flat (0, 128, 255), 400 x 300.
convert -size 400x300 'xc:rgb(0,128,255)' PNG24:"$prefix/drive_c/photo.png"

# Whether the message boxes that come within SECONDS, until none has been
# shown for 1.5 s, all say UI text 336 (each closes itself after 3 s; a
# value typed into a row and ended with Enter is reported to the panel
# twice, so it composes twice and brings two boxes, and a start composes
# before and after it opens the photo).
refused() {
  uc_inspect boxes "$1" >"$out/boxes.txt" || true
  echo "messages: $(paste -sd '/' "$out/boxes.txt")"
  [ -s "$out/boxes.txt" ] && ! grep -qvxF "$refusal_text" "$out/boxes.txt"
}
# The whole 400 x 300 photo of (0, 128, 255) on the screenshot NAME.
photo_shown() {
  local n
  n=$(uc_count "$out/shot-$1.png" "0 128 255")
  echo "photo pixels on $1: $n of 120000"
  [ "$n" -ge 119000 ]
}
# The peak resident size (VmHWM) of the program's process, in MB.
peak_resident_mb() { echo $(($(uc_memory_kb 'quillmara\.exe' VmHWM) / 1024)); }
# The CPU the program's process (the one Wine runs it in, named after it)
# has used, in hundredths of a second.
cpu_ticks() { uc_cpu_ticks "$(basename "$exe")"; }

# Opens the package C:\NAME.spz holding the script LINE... as a double-click
# does, and answers Yes to the question to install it (its first button).
open_package() {
  local name=$1
  shift
  "$out/make-script" spz "$prefix/drive_c/$name.spz" ScriptVersion###10000 "$@"
  open_made_package "$name"
}
# The same with the package C:\NAME.spz already made.
open_made_package() {
  local name=$1 hand x y
  uc_wine "$exe" "C:\\$name.spz" &
  hand=$!
  if uc_inspect box 30 >"$out/question.txt"; then
    head -1 "$out/question.txt"
    read -r x y _ < <(sed -n 2p "$out/question.txt")
    xdotool mousemove "$x" "$y" click 1
  fi
  # The messages from Yes on, into $out/boxes.txt (watched from here: on a
  # loaded machine the handing process may outlast a box that closes
  # itself), and the time from Yes to the first, into $out/message-after.
  local answered
  answered=$(date +%s.%N)
  rm -f "$out/message-after" "$out/boxes.txt"
  question_gone() { [ "$(uc_inspect box 0 | head -1)" != "$(head -1 "$out/question.txt")" ]; }
  UC_POLL=0.1 uc_wait 10 question_gone || true
  uc_inspect boxes 15 >"$out/boxes.txt" &
  boxes_watcher=$!
  size_message() { [ "$(uc_inspect box 0 | head -1)" = "$refusal_text" ]; }
  (UC_POLL=0.1 uc_wait 15 size_message && echo "$(date +%s.%N) - $answered" | bc >"$out/message-after") &
  watcher=$!
  handed() { ! kill -0 "$hand" 2>/dev/null; }
  uc_wait 30 handed || kill "$hand" 2>/dev/null || true
}
# Whether the messages since the package's Yes all say UI text 336, and
# the time to the first.
package_refused() {
  wait "$boxes_watcher" "$watcher" || true
  echo "messages: $(paste -sd '/' "$out/boxes.txt")"
  echo "message after $(cat "$out/message-after" 2>/dev/null || echo never) s"
  [ -s "$out/boxes.txt" ] && ! grep -qvxF "$refusal_text" "$out/boxes.txt"
}
