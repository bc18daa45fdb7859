#!/usr/bin/env bash
# Asks window $1 to close the way the user does with the window manager's close button:
# _NET_CLOSE_WINDOW to openbox, which sends WM_DELETE_WINDOW, which Wine hands to the
# program as WM_CLOSE. No key is involved, so nothing depends on where the focus is.
#   wm_close.sh WINDOW_ID
set -euo pipefail
wmctrl -i -c "$1"
