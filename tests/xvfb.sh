# shellcheck shell=bash
# A private X server, and if asked a window manager on it, for one test case or script.
# Source it, call start_xvfb [WIDTHxHEIGHT] and maybe start_wm; stop_x ends both (the
# caller's EXIT trap should call it). Sets DISPLAY. Programs started on it use Qt's X11
# platform whatever QT_QPA_PLATFORM the caller's environment holds (offscreen on many
# build machines).
xvfb_pid=""
wm_pid=""
x_tmp=$(mktemp -d)
export QT_QPA_PLATFORM=xcb

x_fail() {
  if declare -F fail >/dev/null; then fail "$*"; fi
  echo "$*" >&2
  exit 1
}

# -displayfd: the server picks a free display number and writes it once it answers.
# -noreset: a case starts the program several times, and a server that resets after its
# last client left refused the next one ("could not connect to display").
start_xvfb() {
  local size=${1:-1024x768}
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset 3>"$x_tmp/display" \
    2>/dev/null &
  xvfb_pid=$!
  local deadline=$((SECONDS + 15))
  until grep -q . "$x_tmp/display" 2>/dev/null; do
    kill -0 "$xvfb_pid" 2>/dev/null && ((SECONDS < deadline)) || x_fail "Xvfb did not start"
    sleep 0.05
  done
  DISPLAY=:$(head -1 "$x_tmp/display")
  export DISPLAY
}

# openbox, with its settings and caches kept in the private folder; returns once it
# manages the screen (_NET_SUPPORTING_WM_CHECK set on the root window).
start_wm() {
  XDG_CONFIG_HOME=$x_tmp XDG_CACHE_HOME=$x_tmp openbox --sm-disable >/dev/null 2>&1 &
  wm_pid=$!
  local deadline=$((SECONDS + 15))
  until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
    kill -0 "$wm_pid" 2>/dev/null && ((SECONDS < deadline)) || x_fail "openbox did not start"
    sleep 0.05
  done
}

stop_x() {
  if [ -n "$wm_pid" ]; then kill "$wm_pid" 2>/dev/null && wait "$wm_pid" 2>/dev/null; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null; fi
  wm_pid=""
  xvfb_pid=""
  rm -rf "$x_tmp"
}
