#!/usr/bin/env bash
# End-to-end cases for the built program, each on its own Xvfb display with real X input:
#   bash e2e.sh CASE PATH/remote-codes PATH/rc_wm_close
# Reads what a person would see (window titles, geometry, size hints) and the exit code.
set -uo pipefail
case_name=$1
app=$2
wm_close=$3
main_title='Коды протокола 2260/2262/2264/1527'
info_title='Plumo Info'
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR
# Only read by a sanitizer build.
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

start_app() {
  "$app" "$@" 2>"$XDG_RUNTIME_DIR/stderr" &
  app_pid=$!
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

# Waits up to 15 s for the program to end and checks its exit code.
expect_exit_0() {
  local deadline=$((SECONDS + 15)) state
  while ((SECONDS < deadline)); do
    state=$(awk '{print $3}' "/proc/$app_pid/stat" 2>/dev/null)
    [ -z "$state" ] || [ "$state" = Z ] && break
    sleep 0.05
  done
  [ -z "$state" ] || [ "$state" = Z ] || fail "the program did not end ($*)"
  wait "$app_pid"
  local rc=$?
  app_pid=""
  [ "$rc" -eq 0 ] || fail "exit code $rc, expected 0 ($*)"
}

# name=value lines of a window's geometry: X, Y, WIDTH, HEIGHT (client area).
geometry_of() { xdotool getwindowgeometry --shell "$1"; }

ask_to_close() { "$wm_close" "$1" || fail "could not send WM_DELETE_WINDOW"; }

press_enter_in() {
  xdotool windowfocus --sync "$1" || fail "could not focus window $1"
  xdotool key Return
}

start_xvfb

case $case_name in
  main_window_centred)
    start_app
    w=$(wait_window "$main_title") || fail "no main window"
    eval "$(geometry_of "$w")"
    outer_w=$((WIDTH + 6)) outer_h=$((HEIGHT + 25))
    [ "$outer_w" -eq 545 ] || fail "outer width $outer_w, expected 545"
    [ "$outer_h" -ge 235 ] || fail "outer height $outer_h, expected at least 235"
    [ "$X" -eq $(((1024 - outer_w) / 2)) ] || fail "left $X, expected $(((1024 - outer_w) / 2))"
    [ "$Y" -eq $(((768 - outer_h) / 2)) ] || fail "top $Y, expected $(((768 - outer_h) / 2))"
    # Fixed size: the window manager is told minimum = maximum = the size.
    hints=$(xprop -id "$w" WM_NORMAL_HINTS)
    grep -q "program specified minimum size: $WIDTH by $HEIGHT" <<<"$hints" || fail "no fixed minimum: $hints"
    grep -q "program specified maximum size: $WIDTH by $HEIGHT" <<<"$hints" || fail "no fixed maximum: $hints"
    # Motif hints: functions minimise (8) and close (32) allowed, maximise (16) not.
    read -r _ functions _ < <(xprop -id "$w" _MOTIF_WM_HINTS | sed 's/.*= //; s/,//g')
    ((functions & 8)) || fail "minimise not allowed ($functions)"
    ((functions & 32)) || fail "close not allowed ($functions)"
    ((functions & 16)) && fail "maximise allowed ($functions)"
    ask_to_close "$w"
    expect_exit_0 "after the close"
    ;;
  close_ends_with_0)
    start_app
    w=$(wait_window "$main_title") || fail "no main window"
    ask_to_close "$w"
    expect_exit_0 "after WM_DELETE_WINDOW"
    ;;
  end_signals_exit_0)
    for signal in TERM HUP INT; do
      start_app
      wait_window "$main_title" >/dev/null || fail "no main window before SIG$signal"
      kill -s "$signal" "$app_pid"
      expect_exit_0 "SIG$signal"
    done
    ;;
  info_switch)
    start_app /ih
    w=$(wait_window "$info_title") || fail "no message box"
    [ "$(window_count "$main_title")" -eq 0 ] || fail "a main window exists beside the message box"
    press_enter_in "$w"
    expect_exit_0 "Enter in the message box"
    [ "$(window_count "$main_title")" -eq 0 ] || fail "a main window appeared"
    ;;
  info_switch_spellings)
    # An argument in quotes counts without them; an empty argument before it is skipped;
    # whatever follows the first argument is ignored.
    for spelling in quoted empty_first followed; do
      case $spelling in
        quoted) start_app '"/ih"' ;;
        empty_first) start_app "" /ih ;;
        followed) start_app /ih /IH ;;
      esac
      w=$(wait_window "$info_title") || fail "no message box ($spelling)"
      [ "$(window_count "$main_title")" -eq 0 ] || fail "a main window exists ($spelling)"
      press_enter_in "$w"
      expect_exit_0 "$spelling"
    done
    ;;
  other_arguments_start_normally)
    for args in /IH -ih /ih2 /i "x /ih"; do
      # shellcheck disable=SC2086  # "x /ih" is two arguments: /ih second
      start_app $args
      w=$(wait_window "$main_title") || fail "no main window for: $args"
      [ "$(window_count "$info_title")" -eq 0 ] || fail "message box shown for: $args"
      ask_to_close "$w"
      expect_exit_0 "$args"
    done
    ;;
  *)
    fail "unknown case"
    ;;
esac
echo "ok [$case_name]"
