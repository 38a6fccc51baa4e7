#!/usr/bin/env bash
# The include rule of the layers (see docs/design.md): base/ includes only
# base/; image/ only base/ and image/; app/ only base/ and app/; render/ and
# palette/ only those, image/ and themselves; compose/ never the controls,
# forms or windows; forms/ only base/, app/ and forms/; controls/ not the
# windows above them; player/ only base/, app/, image/ and itself. Also
# that GDI+'s image loading, and the system's loading of picture files, are
# called from image/GdiPlusDecode_win.cpp alone. Prints each offending line
# and fails when there is one.
set -uo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
bad=0
check() { # folder, allowed folders as an alternation
  local hits
  hits=$(grep -rnE '^\s*#\s*include\s+"[a-z]+/' "$1" --include='*.h' --include='*.cpp' \
         | grep -vE "#\s*include\s+\"($2)/") && { echo "$hits"; bad=1; }
}
check base 'base'
check image 'base|image'
check app 'base|app'
check render 'base|app|image|render'
check palette 'base|app|image|palette'
check compose 'base|image|app|render|palette|compose'
check forms 'base|app|forms'
check controls 'base|app|image|render|palette|forms|controls'
check player 'base|app|image|player'
# GDI+ decodes a whole picture as it opens it: only the guarded decode,
# which reads what a picture declares first, hands it one. The tests read
# back their own output and are not the program.
decodes=$(grep -rnE 'Gdip(LoadImageFrom(File|Stream)|CreateBitmapFrom(File|Stream))(ICM)?\b|Image::FromFile|Image::FromStream|Bitmap::FromFile|Bitmap::FromStream|LR_LOADFROMFILE' \
          --include='*.h' --include='*.cpp' base image app render palette compose forms controls mainwindow windows \
          player program bench fuzz tools 2>/dev/null | grep -v '^image/GdiPlusDecode_win.cpp:') &&
  { echo "$decodes"; echo "check-layers: picture loading outside image/GdiPlusDecode_win.cpp"; bad=1; }
[ $bad -eq 0 ] || { echo "check-layers: against the layer rule (above)"; exit 1; }
echo "check-layers: ok"
