#!/usr/bin/env bash
# The slideshow builder as a user meets it, under Xvfb: quillmara.exe with a
# 400 x 300 composition of frame width 20 and the builder's rows stored
# (layer order "背景显示", style "拉伸", time 1, effect off, a folder of three
# 640 x 480 slides of pure red, green and blue), File > 保存为卡片程序 by the
# keyboard, a click on OK, No to the question; then the written album runs
# and is photographed every quarter second, and the screen-saver build runs
# with "/s" until a key. Prints what check.py reads from the shots.
# Needs the win64 build, xdotool and ImageMagick.
# Usage: tools/slideshow-check/run.sh [OUTPUT_FOLDER]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
build="$root/build/win64"
out="${1:-$build/slideshow-check}"
exe="${QM_EXE:-$build/bin/quillmara.exe}"
rm -rf "$out"
mkdir -p "$out/slides"
convert -size 640x480 xc:'#FF0000' -quality 95 "$out/slides/1-red.jpg"
convert -size 640x480 xc:'#00FF00' -quality 95 "$out/slides/2-green.jpg"
convert -size 640x480 xc:'#0000FF' -quality 95 "$out/slides/3-blue.jpg"
win() { echo "Z:$(echo "$1" | sed 's|/|\\|g')"; }
key='HKEY_CURRENT_USER\Software\Brantwyk\Quillmara\Settings'
registry() {  # mode, output file
  {
    printf 'Windows Registry Editor Version 5.00\r\n\r\n[%s]\r\n' "$key"
    for kv in ImageSize=400x300 ImageFrameWidth=20 ShowTip=0 ImageRegionAuto=False \
              WindowState=0 WindowPosX=0 WindowPosY=0 WindowWidth=13500 WindowHeight=10500 \
              "CreateProgramMode=$1" CreateProgramImageArrange=背景显示 CreateProgramImageStyle=拉伸 \
              CreateProgramImageTime=1 CreateProgramEffect=否 CreateProgramEnableImageShow=是 \
              "CreateProgramImageFolder=$(win "$out/slides")" "CreateProgramFileName=$(win "$2")"; do
      printf '"%s"="%s"\r\n' "${kv%%=*}" "$(echo "${kv#*=}" | sed 's|\\|\\\\|g')"
    done
  } | iconv -f UTF-8 -t UTF-16LE | { printf '\xff\xfe'; cat; } > "$out/settings.reg"
}
registry 电子相册 "$out/album.exe"
cp "$out/settings.reg" "$out/album.reg"
registry 屏幕保护程序 "$out/saver.scr"
mv "$out/settings.reg" "$out/saver.reg"

xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
  set -u
  run="$1"; prefix="$2"; exe="$3"; out="$4"
  stop() { kill $1 2>/dev/null || true; WINEPREFIX="$(cd "$prefix" && pwd)" wineserver -k 2>/dev/null || true; }
  # A first start writes the version, so the settings stored next stay.
  "$run" --prefix "$prefix" "$exe" & pid=$!; sleep 8; stop $pid
  build() {  # registry file, shot name
    "$run" --prefix "$prefix" regedit /s "Z:$1"
    "$run" --prefix "$prefix" "$exe" & pid=$!
    sleep 10
    xdotool key F10 Down Down Down Down Down Down Down Down Return
    sleep 4
    import -window root "$out/$2-builder.png"
    w=$(xdotool search --name "保存为卡片程序" | head -1)
    eval "$(xdotool getwindowgeometry --shell "$w")"
    # The X window may carry the frame: the client area is 496 x 503.
    bx=$(( (WIDTH - 496) / 2 )); by=$(( HEIGHT - 503 - bx ))
    echo "builder window $X,$Y ${WIDTH}x$HEIGHT, client at +$bx+$by"
    xdotool mousemove $((X + bx + 258 + 50)) $((Y + by + 450 + 12)) click 1
    sleep 6
    import -window root "$out/$2-built.png"
    xdotool key Return
    sleep 2
    stop $pid
  }
  build "$out/album.reg" album
  build "$out/saver.reg" saver

  "$run" --prefix "$prefix" "$out/album.exe" & pid=$!
  sleep 5
  xdotool search --name "Quillmara Pellago Player" >/dev/null && echo "album caption: Quillmara Pellago Player"
  for i in $(seq -w 0 15); do import -window root "$out/album-$i.png"; sleep 0.25; done
  stop $pid

  "$run" --prefix "$prefix" "$out/saver.scr" /s & pid=$!
  sleep 5
  import -window root "$out/saver-s.png"
  xdotool key space
  for i in 1 2 3 4 5 6 7 8 9 10; do kill -0 $pid 2>/dev/null || break; sleep 1; done
  if kill -0 $pid 2>/dev/null; then echo "saver: still running after a key"; else echo "saver: ended at a key"; fi
  stop $pid
' _ "$root/tools/wine-run" "$build/wineprefix" "$exe" "$out"
/usr/bin/python3 "$here/check.py" album "$out/album.exe" "$out"/album-[0-9]*.png
/usr/bin/python3 "$here/check.py" saver "$out/saver.scr" "$out/saver-s.png"
