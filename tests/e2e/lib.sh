# shellcheck shell=bash
# Shared by the end-to-end scripts: a private Xvfb per case, the program started on it with
# its error output kept, and the few X queries the cases use. Source it after setting
# case_name, app and wm_close; it starts nothing by itself.
# shellcheck source=../xvfb.sh
source "$(dirname "$0")/../xvfb.sh"
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR
# Only read by a sanitizer build: leaks inside desktop libraries are theirs, not ours.
export LSAN_OPTIONS="suppressions=$(dirname "$0")/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
app_pid=""

cleanup() {
  [ -n "$app_pid" ] && kill -KILL "$app_pid" 2>/dev/null
  stop_x
  rm -rf "$XDG_RUNTIME_DIR"
}
trap cleanup EXIT

fail() {
  echo "FAIL [$case_name]: $*" >&2
  if [ -s "$XDG_RUNTIME_DIR/stderr" ]; then
    echo "--- the program's error output:" >&2
    cat "$XDG_RUNTIME_DIR/stderr" >&2
  fi
  exit 1
}

# Where the window manager put a window: its client area's absolute left and top and its
# size, and the frame drawn around it (0 without a window manager), as shell assignments
# X Y WIDTH HEIGHT FRAME_LEFT FRAME_RIGHT FRAME_TOP FRAME_BOTTOM. xdotool's own geometry is
# off by the frame under a window manager; xwininfo's absolute corner is not.
placement_of() {
  local info extents
  info=$(xwininfo -id "$1") || return 1
  echo "X=$(sed -n 's/^ *Absolute upper-left X: *//p' <<<"$info")"
  echo "Y=$(sed -n 's/^ *Absolute upper-left Y: *//p' <<<"$info")"
  echo "WIDTH=$(sed -n 's/^ *Width: *//p' <<<"$info")"
  echo "HEIGHT=$(sed -n 's/^ *Height: *//p' <<<"$info")"
  extents=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= *//p' | tr -d ,)
  read -r FRAME_LEFT FRAME_RIGHT FRAME_TOP FRAME_BOTTOM <<<"${extents:-0 0 0 0}"
  echo "FRAME_LEFT=$FRAME_LEFT FRAME_RIGHT=$FRAME_RIGHT FRAME_TOP=$FRAME_TOP FRAME_BOTTOM=$FRAME_BOTTOM"
}

# True when window $1's frame, as the window manager draws it, is centred on the
# 1024 x 768 screen; sets `placed` to what was seen.
frame_centred() {
  local X Y WIDTH HEIGHT FRAME_LEFT FRAME_RIGHT FRAME_TOP FRAME_BOTTOM outer_w outer_h
  eval "$(placement_of "$1")" || return 1
  outer_w=$((WIDTH + FRAME_LEFT + FRAME_RIGHT)) outer_h=$((HEIGHT + FRAME_TOP + FRAME_BOTTOM))
  placed="frame at $((X - FRAME_LEFT)),$((Y - FRAME_TOP)) size $outer_w x $outer_h (frame $FRAME_LEFT $FRAME_RIGHT $FRAME_TOP $FRAME_BOTTOM)"
  ((FRAME_TOP > 0)) && [ $((X - FRAME_LEFT)) -eq $(((1024 - outer_w) / 2)) ] &&
    [ $((Y - FRAME_TOP)) -eq $(((768 - outer_h) / 2)) ]
}

# Starts the program with these arguments (none: a plain start). `app` is the program's
# command line, split at blanks: a path, or a launcher and its arguments (the Windows build
# runs as "tests/win32/wine_app.sh PATH/remote-codes.exe").
# shellcheck disable=SC2120
start_app() {
  local command
  read -ra command <<<"$app"
  "${command[@]}" "$@" 2>"$XDG_RUNTIME_DIR/stderr" &
  app_pid=$!
}

# RC_E2E_WM=1: every private X server gets openbox as well (Wine leaves the frame to the
# window manager).
if [ -n "${RC_E2E_WM:-}" ]; then
  eval "$(declare -f start_xvfb | sed '1s/^start_xvfb/start_bare_xvfb/')"
  start_xvfb() {
    start_bare_xvfb "$@"
    start_wm
  }
fi

app_alive() {
  local state
  state=$(awk '{print $3}' "/proc/$app_pid/stat" 2>/dev/null)
  [ -n "$state" ] && [ "$state" != Z ]
}

# Prints the id of the visible window with exactly this title, waiting up to 15 s.
wait_window() {
  local deadline=$((SECONDS + 15)) id
  while ((SECONDS < deadline)); do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1)
    if [ -n "$id" ]; then
      echo "$id"
      return 0
    fi
    sleep 0.05
  done
  return 1
}

window_count() { xdotool search --name "^$1\$" 2>/dev/null | wc -l; }

ask_to_close() { "$wm_close" "$1" || fail "could not send WM_DELETE_WINDOW"; }

# Waits up to $2 s (15 by default) for the program to end; checks the exit code and that
# no sanitizer report was written.
expect_exit_0() {
  local seconds=${2:-15}
  local deadline=$((SECONDS + seconds))
  while app_alive; do
    ((SECONDS < deadline)) || fail "the program did not end within $seconds s ($1)"
    sleep 0.05
  done
  wait "$app_pid"
  local rc=$?
  app_pid=""
  [ "$rc" -eq 0 ] || fail "exit code $rc, expected 0 ($1)"
  if grep -qE 'Sanitizer|runtime error:' "$XDG_RUNTIME_DIR/stderr"; then
    fail "a sanitizer report ($1)"
  fi
}
