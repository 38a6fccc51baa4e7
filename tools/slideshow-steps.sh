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
  # File > 保存为卡片程序, the File menu's eighth item, then OK.
  uc_menu_item 8
  sleep 4
  uc_shot "$2-builder"
  uc_client_area 保存为卡片程序
  echo "builder's client area at $CX,$CY"
  xdotool mousemove $((CX + 258 + 50)) $((CY + 450 + 12)) click 1
  sleep 6
  uc_shot "$2-built"
  xdotool key Return
  sleep 2
  uc_stop
}

album_shown() { uc_shown "Quillmara Pellago Player"; }
play() {  # until-shown test, program, arguments; returns once the player shows
  local shown=$1
  shift
  uc_wineserver -w
  uc_wine "$@" &
  uc_pid=$!
  UC_POLL=1 uc_wait 60 "$shown" || true
  sleep 1
}
end_play() {
  uc_wine taskkill /f /im "$(basename "$1")" >/dev/null 2>&1 || true
  uc_wineserver -w
  wait "$uc_pid" 2>/dev/null || true
}
