#!/usr/bin/env bash
# Asks window $1 to close the way the user does with the window manager: openbox's Alt+F4
# sends WM_DELETE_WINDOW, which Wine hands to the program as WM_CLOSE.
#   wm_close.sh WINDOW_ID
set -euo pipefail
xdotool windowactivate --sync "$1" >/dev/null 2>&1 || xdotool windowfocus --sync "$1"
xdotool key --clearmodifiers alt+F4
