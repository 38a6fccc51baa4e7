#!/usr/bin/env bash
# What an edit costs on a 12-megapixel photo composed to 1000 x 750, against
# a composition that places the source anew (Reload, Shift+F5):
#   headless  `imgbench edits` (the Windows build under Wine): ten edits
#             that keep the source's placement and ten that change it,
#             with the placed source kept and with it placed anew every
#             time, each in wall and CPU time, and the ratios
#   window    quillmara.exe under Xvfb with the photo on its command line:
#             F5 and Shift+F5 pressed in turns K times (default 7), the
#             program's own CPU time from the key until it is idle again
# The composition draws through GDI+, so both run the Windows build; the
# native build has no composition to time. The photo (seeded plasma,
# quality 92) is made once into build/edit-bench/.
#   bash bench/edit-ratio.sh [K]
# QM_EDIT_BUILD=DIR takes imgbench.exe and quillmara.exe from DIR/bin (an
# earlier commit's build, say) instead of build/win64.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/.." && pwd)"
out="$root/build/edit-bench"
turns="${1:-7}"
bin="${QM_EDIT_BUILD:-$root/build/win64}/bin"
exe="$out/program/quillmara.exe"
source "$root/tools/user-check.sh"
for f in "$bin/quillmara.exe" "$bin/imgbench.exe"; do
  [ -f "$f" ] || { echo "edit-ratio: $f is missing (build the win64 tree first)" >&2; exit 1; }
done
if [ -z "${QM_UNDER_XVFB:-}" ]; then
  mkdir -p "$out/program"
  cp "$bin/quillmara.exe" "$out/program/"
  cp "$root/build/win64"/bin/*.dll "$out/program/" 2>/dev/null || true
fi
uc_under_xvfb "$@"

photo="$out/photo12.jpg"
[ -s "$photo" ] || convert -seed 11 -size 4000x3000 plasma:fractal -blur 0x2 -quality 92 "$photo"
echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
uc_wine "$bin/imgbench.exe" edits "Z:${photo//\//\\}" --size 1000x750 --repeat 3 | tr -d '\r'

# The window: the program's own process, in clock ticks.
hz=$(getconf CLK_TCK)
ticks() {
  local pid t=0
  for pid in $(uc_pids "$(basename "$exe")"); do t=$((t + $(awk '{ print $14 + $15 }' "/proc/$pid/stat" 2>/dev/null || echo 0))); done
  echo "$t"
}
# KEY: the ticks from the key until the program has used none in half a
# second (and at least one since the key, or two seconds passed).
cost() {
  local start last now quiet=0 polls=0
  start=$(ticks)
  xdotool key "$1"
  last=$start
  while [ "$polls" -lt 200 ]; do
    sleep 0.1
    polls=$((polls + 1))
    now=$(ticks)
    if [ "$now" = "$last" ]; then quiet=$((quiet + 1)); else quiet=0; fi
    last=$now
    if [ "$quiet" -ge 5 ] && { [ "$now" != "$start" ] || [ "$polls" -ge 20 ]; }; then break; fi
  done
  echo $(((last - start) * 1000 / hz))
}
cp -f "$photo" "$prefix/drive_c/photo12.jpg"
uc_seen_before
uc_reg ImageSize 1000x750
uc_start 'C:\photo12.jpg'
cost F5 >/dev/null
refresh=() reload=()
for _ in $(seq "$turns"); do
  refresh+=("$(cost F5)")
  reload+=("$(cost shift+F5)")
done
uc_stop
median() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
f=$(median "${refresh[@]}") r=$(median "${reload[@]}")
echo "window (Xvfb), the program's CPU time, median of $turns turns:"
echo "  F5 (Refresh) $f ms [${refresh[*]}], Shift+F5 (Reload) $r ms [${reload[*]}]"
awk -v f="$f" -v r="$r" 'BEGIN { if (r > 0) printf "  ratio F5 / Shift+F5: %.2f\n", f / r }'
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
