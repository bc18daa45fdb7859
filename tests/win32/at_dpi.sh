#!/usr/bin/env bash
# Runs a window-level test program under Wine at another dpi (tests/win32/dpi_prefix.sh),
# on a private Xvfb with openbox whose screen is 1024 x 768 units at that dpi, as a
# high-dpi laptop's (2048 x 1536 pixels at 192 dpi).
#   bash at_dpi.sh DPI BUILD_DIR PROGRAM.exe ARGS...
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
dpi=$1
WINEPREFIX=$(bash "$here/dpi_prefix.sh" "$dpi" "$2") || exit 1
export WINEPREFIX
shift 2
# shellcheck source=../xvfb.sh
source "$here/../xvfb.sh"
trap stop_x EXIT
XDG_RUNTIME_DIR=$x_tmp
export XDG_RUNTIME_DIR
start_xvfb "$((1024 * dpi / 96))x$((768 * dpi / 96))"
start_wm
"$here/../../cmake/wine-run" "$@"
