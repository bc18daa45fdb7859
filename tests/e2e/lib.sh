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

# A private server; -displayfd lets it pick a free display number, so parallel runs and
# other users of Xvfb on this machine never collide.
start_xvfb() {
  local number_file=$XDG_RUNTIME_DIR/display
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$number_file" 2>/dev/null &
  xvfb_pid=$!
  local deadline=$((SECONDS + 15))
  until grep -q . "$number_file" 2>/dev/null; do
    ((SECONDS < deadline)) || fail "Xvfb did not start"
    sleep 0.05
  done
  DISPLAY=:$(head -1 "$number_file")
  export DISPLAY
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
