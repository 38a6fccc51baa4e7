#!/usr/bin/env bash
# The slideshow player against pictures it cannot hold. quillmara.exe builds
# an album (File > 保存为卡片程序, OK) from a folder of five slides: red, a
# 159-byte JPEG whose frame header declares 65000 x 65000 (over the picture
# budget), blue, a 333-byte JPEG declaring 16000 x 8000 and a progressive
# one of 16384 x 16384 (within the budget, far beyond what their data hold).
# A second program is that album with its album picture (entry 2) replaced
# by a 96-byte PNG declaring 16385 x 16384, one column over the budget, a
# third with a 1,080-byte RLE8 bitmap declaring 16384 x 16384. Each runs
# under Xvfb (no autoplay) and is stepped through its frames with its
# forward button, photographed at each, while its peak resident size
# (VmHWM) is read from the outside (a run past 2 GB is ended at once, so a
# failure does not take the machine with it). Passes when each stays below
# 500 MB at its peak and shows the player's note in place of the picture it
# cannot show, the other slides in their order.
# A fourth album holds every file of tests/fixtures/hostile/refused.txt as
# a slide (named .jpg, as the builder takes only those; the player reads
# what the bytes are), between a red and a blue one: each hostile slide
# must bring the note within five seconds of the click and cost under five
# seconds of processor time (utime + stime of the player), the album below
# 500 MB at its peak.
# Needs the win64 build, xdotool, ImageMagick and PIL.
# Usage: tools/player-bound-check/run.sh [OUTPUT_FOLDER]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
out="${1:-$here/../../build/win64/player-bound-check}"
UC_UNMANAGED="album.exe album-huge.exe album-rle.exe album-walk.exe"
source "$here/../user-check.sh"
if [ -z "${QM_UNDER_XVFB:-}" ]; then rm -rf "$out"; fi
uc_under_xvfb "$@"
ss_extra="CreateProgramAutoPlay=否"
source "$root/tools/slideshow-steps.sh"

limit_kb=$((500 * 1024))
guard_kb=$((2048 * 1024))
hostile="$root/tests/fixtures/hostile"
mkdir -p "$out/slides"
convert -size 640x480 xc:'#FF0000' -quality 95 "$out/slides/1-red.jpg"
cp "$hostile/jpeg-65000.jpg" "$out/slides/2-huge.jpg"
convert -size 640x480 xc:'#0000FF' -quality 95 "$out/slides/3-blue.jpg"
cp "$hostile/jpeg-16000x8000.jpg" "$out/slides/4-huge.jpg"
cp "$hostile/jpeg-progressive-16384.jpg" "$out/slides/5-huge.jpg"
registry 电子相册 "$out/album.exe" "$out/album.reg"
# Every listed hostile file as a slide, numbered in the list's order.
mkdir -p "$out/walk-slides"
convert -size 640x480 xc:'#FF0000' -quality 95 "$out/walk-slides/000-red.jpg"
mapfile -t listed < <(grep -v '^#' "$hostile/refused.txt" | grep .)
for i in "${!listed[@]}"; do
  cp "$hostile/${listed[$i]}" "$out/walk-slides/$(printf '%03d' $((i + 1)))-huge-${listed[$i]%.*}.jpg"
done
convert -size 640x480 xc:'#0000FF' -quality 95 "$out/walk-slides/999-blue.jpg"
ss_slides="$out/walk-slides" registry 电子相册 "$out/album-walk.exe" "$out/album-walk.reg"

uc_seen_before
build "$out/album.reg" album
uc_expect "the builder wrote the album" test -s "$out/album.exe"
build "$out/album-walk.reg" album-walk
uc_expect "the builder wrote the album of every listed file" test -s "$out/album-walk.exe"
/usr/bin/python3 "$here/check.py" swap-album "$out/album.exe" "$out/album-huge.exe" "$hostile/png-over-budget.png"
/usr/bin/python3 "$here/check.py" swap-album "$out/album.exe" "$out/album-rle.exe" "$hostile/bmp-rle8-16384.bmp"

ticks=$(getconf CLK_TCK)
# The peak resident size of PROGRAM so far into `peak` (kB).
note_peak() {  # PROGRAM
  local kb
  kb=$(uc_memory_kb "$(basename "$1")" VmHWM)
  [ "$kb" -gt "$peak" ] && peak=$kb
  return 0
}

# One look at PROGRAM's frame N: done when the screen has changed (its shot
# kept as $out/NAME-N.png) or the run is past the guard (sets `guarded`).
next_frame() {  # PROGRAM NAME N
  local sig
  note_peak "$1"
  if [ "$(uc_memory_kb "$(basename "$1")" VmRSS)" -gt "$guard_kb" ]; then guarded=1; return 0; fi
  import -window root "$out/$2-$3.png"
  sig=$(identify -format '%#' "$out/$2-$3.png")
  [ "$sig" != "$last" ] && last=$sig
}
# Steps PROGRAM through its frames with the tool strip's fourth button
# (前进), as a person would: a shot $out/NAME-N.png of each frame once the
# screen has changed, N clicks after the start. Reads the peak resident size
# (kB) into `peak` throughout; `guarded`: ended past the guard; per frame
# N, `took[N]` (seconds from the click to the changed screen, empty when it
# did not change) and `cpu[N]` (the processor seconds meanwhile). The client
# is the stage (STAGE_W x STAGE_H, at least as wide as the strip's 412) and
# the strip of 30 below it, the six buttons 4 px apart from x = 4, each
# (STAGE_W - 28) / 6 wide at most 64, 24 high from 3 px below the stage.
step_through() {
  local program=$1 name=$2 stage_w=$3 stage_h=$4 clicks=$5 i last=""
  play album_shown "$program"
  peak=0 guarded=""
  uc_client_area "Quillmara Pellago Player"
  local bw=$(( (stage_w - 28) / 6 ))
  [ "$bw" -gt 64 ] && bw=64
  took=() cpu=()
  local clicked ticks_before
  for i in $(seq 0 "$clicks"); do
    clicked=$(date +%s.%N)
    ticks_before=$(uc_cpu_ticks "$(basename "$program")")
    if [ "$i" -gt 0 ]; then
      xdotool mousemove $((CX + 4 + 3 * (bw + 4) + bw / 2)) $((CY + stage_h + 3 + 12)) click 1
    fi
    # The next frame: the screen changes (a shot at most every quarter second).
    took[i]=""
    UC_POLL=0.25 uc_wait 20 next_frame "$program" "$name" "$i" &&
      took[i]=$(echo "$(date +%s.%N) - $clicked" | bc)
    cpu[i]=$(echo "scale=2; ($(uc_cpu_ticks "$(basename "$program")") - $ticks_before) / $ticks" | bc)
    [ -z "$guarded" ] || break
  done
  note_peak "$program"
  end_play "$program"
  echo "$name: peak resident $((peak / 1024)) MB${guarded:+, ended past $((guard_kb / 1024)) MB}"
}

# The note's background: the system's tip colour, as this prefix keeps it.
note=$(uc_wine reg query 'HKCU\Control Panel\Colors' /v InfoWindow 2>/dev/null | tr -d '\r' |
       awk '$1 == "InfoWindow" { print $3, $4, $5 }')
echo "the tip background: ${note:=255 255 225}"

# The album (400 x 300 on the strip's width) opens on its first slide;
# five clicks show the other four and the first again.
step_through "$out/album.exe" album 412 300 5
uc_expect "album.exe below $((limit_kb / 1024)) MB at its peak" test "$peak" -lt "$limit_kb" -a -z "$guarded"
uc_expect "album.exe: the note for each hostile slide among the others, in order" \
  /usr/bin/python3 "$here/check.py" frames "$note" slides "$out/album.exe" "$out"/album-{0,1,2,3,4,5}.png

# Without its album picture the stage is the slide area's extent (20 + 360
# by 20 + 260) on the strip's width; it opens on the note, and five clicks
# show the slides.
for name in huge rle; do
  step_through "$out/album-$name.exe" "$name" 412 280 5
  uc_expect "album-$name.exe below $((limit_kb / 1024)) MB at its peak" test "$peak" -lt "$limit_kb" -a -z "$guarded"
  uc_expect "album-$name.exe: the note for the album picture, then the slides in order" \
    /usr/bin/python3 "$here/check.py" frames "$note" album "$out/album-$name.exe" "$out/$name"-{0,1,2,3,4,5}.png
done
# The album of every listed file: a note for each, naming its slide, and
# red and blue among them; the first slide again after the last.
# The builder takes the folder in the order the system lists it: the
# frames follow the album's entries.
mapfile -t order < <(/usr/bin/python3 "$here/check.py" names "$out/album-walk.exe" | tr -d '\r')
uc_expect "album-walk.exe holds every listed file and the two others" test "${#order[@]}" -eq $(( ${#listed[@]} + 2 ))
frames=${#order[@]}
step_through "$out/album-walk.exe" walk 412 300 "$frames"
uc_expect "album-walk.exe below $((limit_kb / 1024)) MB at its peak" test "$peak" -lt "$limit_kb" -a -z "$guarded"
for n in "${!order[@]}"; do
  echo "${order[$n]}: its frame after ${took[n]:-never} s, ${cpu[n]:-?} s of CPU"
  uc_expect "${order[$n]}: its frame within five seconds of the click" \
    test -n "${took[n]:-}" -a "$(echo "${took[n]:-9} <= 5" | bc)" = 1
  uc_expect "${order[$n]}: under five seconds of CPU" test "$(echo "${cpu[n]:-9} < 5" | bc)" = 1
done
shots=()
for i in $(seq 0 "$frames"); do shots+=("$out/walk-$i.png"); done
uc_expect "album-walk.exe: the note for each listed file, between red and blue" \
  /usr/bin/python3 "$here/check.py" frames "$note" slides "$out/album-walk.exe" "${shots[@]}"
uc_verdict
