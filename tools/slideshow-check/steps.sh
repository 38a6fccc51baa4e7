# The slideshow builder's steps as a user takes them, shared by the checks
# that build a slideshow program with quillmara.exe (sourced after
# tools/user-check.sh and uc_under_xvfb). The slides come from
# ${ss_slides:-$out/slides}, ${ss_time:-5} seconds each; ${ss_extra} adds
# builder rows (NAME=VALUE ...).
win() { echo "Z:$(echo "$1" | sed 's|/|\\|g')"; }
registry() {  # mode, program file, registry file
  {
    printf 'Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Software\\Brantwyk\\Quillmara\\Settings]\r\n'
    for kv in ImageSize=400x300 ImageFrameWidth=20 ShowTip=0 ImageRegionAuto=False \
              WindowState=0 WindowPosX=0 WindowPosY=0 WindowWidth=13500 WindowHeight=10500 \
              "CreateProgramMode=$1" CreateProgramImageArrange=背景显示 CreateProgramImageStyle=拉伸 \
              "CreateProgramImageTime=${ss_time:-5}" CreateProgramEffect=否 CreateProgramEnableImageShow=是 \
              "CreateProgramImageFolder=$(win "${ss_slides:-$out/slides}")" "CreateProgramFileName=$(win "$2")" \
              ${ss_extra:-}; do
      printf '"%s"="%s"\r\n' "${kv%%=*}" "$(echo "${kv#*=}" | sed 's|\\|\\\\|g')"
    done
  } | iconv -f UTF-8 -t UTF-16LE | { printf '\xff\xfe'; cat; } > "$3"
}

build() {  # registry file, shot name
  uc_wine regedit /s "$(win "$1")"
  uc_start
  # The File menu, first of the menu bar below the caption, then its eighth item.
  uc_window_geometry "^Quillmara"
  xdotool mousemove $((X + 20)) $((Y + 30)) click 1
  sleep 1
  xdotool key Down Down Down Down Down Down Down Down Return
  sleep 4
  uc_shot "$2-builder"
  uc_window_geometry "保存为卡片程序"
  # The window draws its own frame around a client area of 496 x 503.
  bx=$(( (WIDTH - 496) / 2 )); by=$(( HEIGHT - 503 - bx ))
  echo "builder window $X,$Y ${WIDTH}x$HEIGHT, client at +$bx+$by"
  xdotool mousemove $((X + bx + 258 + 50)) $((Y + by + 450 + 12)) click 1
  sleep 6
  uc_shot "$2-built"
  xdotool key Return
  sleep 2
  uc_stop
}

album_shown() { xdotool search --onlyvisible --name "Quillmara Pellago Player" >/dev/null 2>&1; }
play() {  # until-shown test, program, arguments; returns once the player shows
  local shown=$1 _
  shift
  uc_wineserver -w
  uc_wine "$@" &
  uc_pid=$!
  for _ in $(seq 1 60); do "$shown" && break; sleep 1; done
  sleep 1
}
end_play() {
  uc_wine taskkill /f /im "$(basename "$1")" >/dev/null 2>&1 || true
  uc_wineserver -w
  wait "$uc_pid" 2>/dev/null || true
}
