#!/usr/bin/env bash
# The slideshow player against pictures it cannot hold. quillmara.exe builds
# an album (File > 保存为卡片程序, OK) from a folder of three slides, the
# middle one a 159-byte JPEG whose frame header declares 65000 x 65000; a
# second program is that album with its album picture (entry 2) replaced by
# a 96-byte PNG declaring 16385 x 16384, one column over the picture budget.
# Each runs under Xvfb, photographed every half second while its peak
# resident size (VmHWM) is read from the outside every quarter second (a run
# past 2 GB is ended at once, so a failure does not take the machine with
# it). Passes when each stays below 500 MB at its peak and shows the player's
# note for the picture it cannot show and then the next slide.
# Needs the win64 build, xdotool, ImageMagick and PIL.
# Usage: tools/player-bound-check/run.sh [OUTPUT_FOLDER]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
out="${1:-$here/../../build/win64/player-bound-check}"
UC_UNMANAGED="album.exe album-huge.exe"
source "$here/../user-check.sh"
if [ -z "${QM_UNDER_XVFB:-}" ]; then rm -rf "$out"; fi
uc_under_xvfb "$@"
ss_time=2
source "$here/../slideshow-check/steps.sh"

limit_kb=$((500 * 1024))
guard_kb=$((2048 * 1024))
hostile="$root/tests/fixtures/hostile"
mkdir -p "$out/slides"
convert -size 640x480 xc:'#FF0000' -quality 95 "$out/slides/1-red.jpg"
cp "$hostile/jpeg-65000.jpg" "$out/slides/2-huge.jpg"
convert -size 640x480 xc:'#0000FF' -quality 95 "$out/slides/3-blue.jpg"
registry 电子相册 "$out/album.exe" "$out/album.reg"

uc_seen_before
build "$out/album.reg" album
uc_expect "the builder wrote the album" test -s "$out/album.exe"
/usr/bin/python3 "$here/check.py" swap-album "$out/album.exe" "$out/album-huge.exe" "$hostile/png-over-budget.png"

# Runs PROGRAM for 9 seconds: shots $out/NAME-NN.png, `peak` (kB) and
# `guarded` (ended past the guard).
watch() {
  local program=$1 name=$2 kb start next=0 i=0
  play album_shown "$program"
  peak=0 guarded=""
  start=$(date +%s.%N)
  while [ "$(echo "$(date +%s.%N) - $start < 9" | bc)" = 1 ]; do
    kb=$(uc_memory_kb "$(basename "$program")" VmHWM)
    [ "$kb" -gt "$peak" ] && peak=$kb
    if [ "$(uc_memory_kb "$(basename "$program")" VmRSS)" -gt "$guard_kb" ]; then guarded=1; break; fi
    if [ "$(echo "$(date +%s.%N) - $start >= $next" | bc)" = 1 ]; then
      import -window root "$out/$name-$(printf %02d $i).png"
      i=$((i + 1)) next=$(echo "$next + 0.5" | bc)
    fi
    sleep 0.25
  done
  end_play "$program"
  echo "$name: peak resident $((peak / 1024)) MB${guarded:+, ended past $((guard_kb / 1024)) MB}"
}

# The note's background: the system's tip colour, as this prefix keeps it.
note=$(uc_wine reg query 'HKCU\Control Panel\Colors' /v InfoWindow 2>/dev/null | tr -d '\r' |
       awk '$1 == "InfoWindow" { print $3, $4, $5 }')
echo "the tip background: ${note:=255 255 225}"

watch "$out/album.exe" album
uc_expect "album.exe below $((limit_kb / 1024)) MB at its peak" test "$peak" -lt "$limit_kb" -a -z "$guarded"
uc_expect "album.exe: the note for the hostile slide, then the next slide" \
  /usr/bin/python3 "$here/check.py" slides "$note" "$out/album.exe" "$out"/album-[0-9]*.png

watch "$out/album-huge.exe" huge
uc_expect "album-huge.exe below $((limit_kb / 1024)) MB at its peak" test "$peak" -lt "$limit_kb" -a -z "$guarded"
uc_expect "album-huge.exe: the note for the album picture, then a slide" \
  /usr/bin/python3 "$here/check.py" album "$note" "$out/album-huge.exe" "$out"/huge-[0-9]*.png
uc_verdict
