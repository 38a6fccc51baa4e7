#!/usr/bin/env bash
# The slideshow builder as a user meets it: quillmara.exe with a 400 x 300
# composition of frame width 20 and the builder's rows stored (layer order
# "背景显示", style "拉伸", time 5, effect off, a folder of three 640 x 480
# slides of pure red, green and blue), File > 保存为卡片程序 (the menu clicked, the item by the keyboard),
# a click on OK, No to the question; then the written album runs and is
# photographed every quarter second, and the screen-saver build runs with
# "/s" until a key. Prints what check.py reads from the shots; passes when
# the album shows the slides in their order around the album picture, the
# screen saver fills the screen and ends at a key.
# Needs the win64 build, xdotool and ImageMagick.
# Usage: tools/slideshow-check/run.sh [OUTPUT_FOLDER]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
out="${1:-$here/../../build/win64/slideshow-check}"
exe="${QM_EXE:-}"
[ -n "$exe" ] || unset exe
UC_UNMANAGED="album.exe saver.scr"
source "$here/../user-check.sh"
if [ -z "${QM_UNDER_XVFB:-}" ]; then rm -rf "$out"; fi
uc_under_xvfb "$@"
source "$root/tools/slideshow-steps.sh"

mkdir -p "$out/slides"
convert -size 640x480 xc:'#FF0000' -quality 95 "$out/slides/1-red.jpg"
convert -size 640x480 xc:'#00FF00' -quality 95 "$out/slides/2-green.jpg"
convert -size 640x480 xc:'#0000FF' -quality 95 "$out/slides/3-blue.jpg"
registry 电子相册 "$out/album.exe" "$out/album.reg"
registry 屏幕保护程序 "$out/saver.scr" "$out/saver.reg"

saver_shown() { [ "$(import -window root -crop 1x1+0+0 +repage -depth 8 rgb:- 2>/dev/null | od -An -tu1 | xargs)" != "0 0 0" ]; }
uc_seen_before
build "$out/album.reg" album
build "$out/saver.reg" saver

play album_shown "$out/album.exe"
uc_expect "the album's caption" album_shown
# Slides of 5 seconds each, photographed for 16 seconds whatever a shot takes.
start=$SECONDS
for i in $(seq -w 0 39); do
  import -window root "$out/album-$i.png"
  [ $((SECONDS - start)) -ge 16 ] && break
  sleep 0.25
done
end_play "$out/album.exe"

play saver_shown "$out/saver.scr" /s
import -window root "$out/saver-s.png"
xdotool key space
UC_POLL=1 uc_wait 10 uc_ended || true
uc_expect "the screen saver ended at a key" uc_ended
end_play "$out/saver.scr"

uc_expect "the album's slides in order" /usr/bin/python3 "$here/check.py" album "$out/album.exe" "$out"/album-[0-9]*.png
uc_expect "the screen saver's full screen" /usr/bin/python3 "$here/check.py" saver "$out/saver.scr" "$out/saver-s.png"
uc_verdict
