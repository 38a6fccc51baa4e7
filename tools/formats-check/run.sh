#!/usr/bin/env bash
# Pictures of the kinds the open dialog offers and an animated border saved,
# as a user meets them, after a first start:
#  1. File > Open (the menu clicked, then Ctrl+O twice), and in the system's
#     open dialog the path of a TGA, then of an icon, then of a cursor typed
#     (four-quarter pictures made by make-pictures.py: 64 x 48, 48 x 48 and
#     32 x 32, one 32-bit entry each for the icon and the cursor);
#  2. a three-frame animated border, a ring red, then lime, then blue (made
#     by ImageMagick), stored as the mask in use and GIF as the format: the
#     program starts with a flat 400 x 300 photo, Ctrl+S, 确定 in the
#     save-options window and a path typed into the save dialog.
# Passes when after each opening the work area shows the picture at its
# own size: every quarter's colour, as Pillow reads the file, on exactly as
# many screen pixels as the quarter has; and when the saved GIF, read back
# frame by frame by Pillow, has the border's three frames, each with its
# ring in the colour Pillow reads from that frame of the border file and
# the photo's blue in the middle.
# Needs the win64 program, ImageMagick, python3-pil and xdotool.
# Usage: tools/formats-check/run.sh [OUTPUT_FOLDER]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
out="${1:-$here/../../build/win64/formats-check}"
source "$here/../user-check.sh"
if [ -z "${QM_UNDER_XVFB:-}" ]; then rm -rf "$out"/shot-*.png "$out/wineprefix"; fi
uc_under_xvfb "$@"
uc_build_inspector
python=/usr/bin/python3  # Debian's, which has Pillow

"$python" "$here/make-pictures.py" "$out" | tee "$out/pictures.txt"
convert -size 400x300 xc:"rgb(0,128,255)" "$out/flat.png"
for name in quarters.tga quarters.ico quarters.cur flat.png; do cp -f "$out/$name" "$prefix/drive_c/$name"; done
# The border: 80 x 60, a ring 8 pixels wide around a see-through middle.
ring() { convert -size 80x60 "xc:$1" -alpha set \( -size 64x44 xc:none \) -geometry +8+8 -compose Copy -composite "$out/ring-$2.png"; }
ring red 1
ring lime 2
ring blue 3
mkdir -p "$(dirname "$exe")/Mask"
convert -delay 30 -dispose background "$out/ring-1.png" "$out/ring-2.png" "$out/ring-3.png" -loop 0 \
  "$(dirname "$exe")/Mask/rings.gif"
cp -f "$(dirname "$exe")/Mask/rings.gif" "$out/rings.gif"

# Every box the program shows is answered, so that a refusal does not hold
# up the next step; its text is kept.
answer_boxes() {
  local x y
  while uc_inspect box 1 >"$out/box.txt"; do
    echo "box: $(head -1 "$out/box.txt")"
    read -r x y _ < <(sed -n 2p "$out/box.txt")
    xdotool mousemove "$x" "$y" click 1
    sleep 1
  done
}
on_caption() { uc_window_geometry "^Quillmara" && xdotool mousemove $((X + WIDTH / 2)) $((Y + 8)); }

# ---- 1. opening ----
uc_seen_before
uc_start
first=yes
while read -r name w h tl tr bl br; do
  on_caption
  if [ $first = yes ]; then uc_menu_item 1; first=no; else xdotool key ctrl+o; fi
  uc_file_dialog "C:\\$name" || echo "$name: no open dialog"
  sleep 4
  answer_boxes
  on_caption
  sleep 1
  uc_shot "$name"
  quarter=$(( (w / 2) * (h / 2) ))
  for c in "$tl" "$tr" "$bl" "$br"; do
    seen=$(uc_count "$out/shot-$name.png" "${c//,/ }")
    echo "$name: rgb($c) on $seen screen pixels, the quarter has $quarter"
    uc_expect "$name shown with its quarter rgb($c)" [ "$seen" -eq "$quarter" ]
  done
done <"$out/pictures.txt"
uc_stop

# ---- 2. the border saved as an animated GIF ----
uc_reg ImageMask rings.gif
uc_reg ImageFormat 2
saved="$prefix/drive_c/rings-out.gif"
rm -f "$saved"
uc_start 'C:\flat.png'
answer_boxes
uc_shot border
on_caption
xdotool key ctrl+s
uc_save_window_ok || echo "no save window"
uc_file_dialog 'C:\rings-out.gif' || echo "no save dialog"
uc_wait 20 test -s "$saved" || true
sleep 2
answer_boxes
uc_stop
cp -f "$saved" "$out/rings-out.gif" 2>/dev/null || true
# Each frame as Pillow shows it: the colour at a corner and in the middle.
frames() {
  "$python" - "$1" <<'PY'
import sys
from PIL import Image, ImageSequence
with Image.open(sys.argv[1]) as im:
    for frame in ImageSequence.Iterator(im):
        f = frame.convert("RGB")
        w, h = f.size
        print(w, h, ",".join(map(str, f.getpixel((1, 1)))), ",".join(map(str, f.getpixel((w // 2, h // 2)))))
PY
}
frames "$out/rings.gif" >"$out/border-frames.txt"
frames "$out/rings-out.gif" >"$out/saved-frames.txt" 2>/dev/null || true
echo "the border's frames:" && cat "$out/border-frames.txt"
echo "the saved frames:" && cat "$out/saved-frames.txt"
uc_expect "the saved GIF has the border's three frames" [ "$(wc -l <"$out/saved-frames.txt")" -eq 3 ]
for n in 1 2 3; do
  read -r _ _ ring _ < <(sed -n "${n}p" "$out/border-frames.txt")
  corner="999,999,999" middle="999,999,999"  # for a frame the file lacks
  line=$(sed -n "${n}p" "$out/saved-frames.txt")
  [ -z "$line" ] || read -r _ _ corner middle <<<"$line"
  uc_expect "saved frame $n's ring is the border's rgb($ring)" uc_near "${corner//,/ }" "${ring//,/ }" 4
  uc_expect "saved frame $n shows the photo's blue in the middle" uc_near "${middle//,/ }" "0 128 255" 8
done
uc_verdict
