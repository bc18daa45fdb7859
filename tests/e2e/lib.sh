# shellcheck shell=bash
# Shared by the end-to-end scripts: a private Xvfb per case, the program started on it with
# its error output kept, and the few X queries the cases use. Source it after setting
# case_name, app and wm_close; it starts nothing by itself.
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR
# Only read by a sanitizer build: leaks inside desktop libraries are theirs, not ours.
export LSAN_OPTIONS="suppressions=$(dirname "$0")/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
app_pid=""
xvfb_pid=""

cleanup() {
  [ -n "$app_pid" ] && kill -KILL "$app_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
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

# A private server on a display number picked at random from 100 ... 999, so that parallel
# cases and other users of Xvfb never meet. -noreset: a case starts the program several
# times, and a server resetting after its last client left refused the next one ("could
# not connect to display").
start_xvfb() {
  local attempt number deadline
  for attempt in 1 2 3 4 5; do
    number=$((100 + RANDOM % 900))
    [ -e "/tmp/.X$number-lock" ] && continue
    Xvfb ":$number" -screen 0 1024x768x24 -nolisten tcp -noreset 2>/dev/null &
    xvfb_pid=$!
    DISPLAY=:$number
    export DISPLAY
    deadline=$((SECONDS + 15))
    until xdpyinfo >/dev/null 2>&1 || ! kill -0 "$xvfb_pid" 2>/dev/null || ((SECONDS >= deadline)); do
      sleep 0.05
    done
    xdpyinfo >/dev/null 2>&1 && return 0
    echo "Xvfb on :$number failed (attempt $attempt); trying another number" >&2
    kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    xvfb_pid=""
  done
  fail "Xvfb did not start"
}

# Starts the program with these arguments (none: a plain start).
# shellcheck disable=SC2120
start_app() {
  "$app" "$@" 2>"$XDG_RUNTIME_DIR/stderr" &
  app_pid=$!
}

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
