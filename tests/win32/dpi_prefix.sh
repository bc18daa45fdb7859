#!/usr/bin/env bash
# Prints the path of a Wine prefix whose screen has DPI dots per inch: a copy of the build's
# own prefix (made once, beside it, as BUILD_DIR/wine-prefix-DPI-dpi) with LogPixels set.
# Wine 8 reads the dpi from HKCU\Control Panel\Desktop when its server starts.
#   bash dpi_prefix.sh DPI BUILD_DIR
set -euo pipefail
dpi=$1
build=$(cd "$2" && pwd)
root=$(cd "$(dirname "$0")/../.." && pwd)
prefix=$build/wine-prefix-$dpi-dpi
if [ ! -f "$prefix/.logpixels" ]; then
  rm -rf "$prefix"
  "$root/cmake/wine-run" --init "$build" >/dev/null
  WINEPREFIX=$build/wine-prefix wineserver -w
  cp -a "$build/wine-prefix" "$prefix"
  WINEPREFIX=$prefix WINEDEBUG=-all /usr/lib/wine/wine64 reg add 'HKCU\Control Panel\Desktop' \
    /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null
  WINEPREFIX=$prefix wineserver -w
  echo "$dpi" >"$prefix/.logpixels"
fi
echo "$prefix"
