#!/usr/bin/env bash
# Runs a window-level test program under Wine at another dpi (tests/win32/dpi_prefix.sh),
# on a private Xvfb with openbox.
#   bash at_dpi.sh DPI BUILD_DIR PROGRAM.exe ARGS...
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
WINEPREFIX=$(bash "$here/dpi_prefix.sh" "$1" "$2")
export WINEPREFIX
shift 2
exec bash "$here/../with_xvfb.sh" --wm "$here/../../cmake/wine-run" "$@"
