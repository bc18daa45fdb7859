#!/usr/bin/env bash
# Runs a command on a private Xvfb, with openbox when the first argument is --wm:
#   bash with_xvfb.sh [--wm] COMMAND ARGS...
# For tests that need a real X server (the X11 selection, a window manager's frame).
set -uo pipefail
# shellcheck source=xvfb.sh
source "$(dirname "$0")/xvfb.sh"
trap stop_x EXIT
with_wm=0
if [ "${1:-}" = --wm ]; then
  with_wm=1
  shift
fi
XDG_RUNTIME_DIR=$x_tmp
export XDG_RUNTIME_DIR
start_xvfb
((with_wm)) && start_wm
"$@"
