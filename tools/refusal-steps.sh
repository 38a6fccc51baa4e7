# Steps shared by the checks of sizes the composition refuses
# (size-refusal-check, stored-size-check): sourced after user-check.sh.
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
