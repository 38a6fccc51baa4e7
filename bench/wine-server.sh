# Sourced by the bench scripts that time the Windows build as whole
# processes: one idle Wine process holds the wine server up until the
# script ends, so every timed start finds the server running (the server
# leaves three seconds after its last process, and a start that has to
# bring it up again takes about a second longer).
#   keep_wine_server ROOT PREFIX WORKDIR
keep_wine_server() {
  local fifo="$3/wine-server-hold"
  mkfifo "$fifo"
  # cmd reads its commands from the fifo and ends at its end of file,
  # which comes when this shell closes descriptor 7, at the latest when
  # it exits.
  "$1/tools/wine-run" --prefix "$2" cmd <"$fifo" >/dev/null 2>&1 &
  exec 7>"$fifo"
}
