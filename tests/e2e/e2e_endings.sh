#!/usr/bin/env bash
# End-to-end cases about how a run ends, each on its own Xvfb display with real X input:
#   bash e2e_endings.sh CASE PATH/remote-codes PATH/rc_wm_close
# Every ending must give exit code 0, promptly, and a sanitizer build must report nothing on
# the way (its reports go to the program's error output, which is read here).
set -uo pipefail
case_name=$1
app=$2
wm_close=$3
main_title='Коды протокола 2260/2262/2264/1527'
about_title='О протоколах 2260/2262/2264/1527'
# Centres of the two buttons in the main window's client area; bare Xvfb has no window
# manager and so no frames: client coordinates are window coordinates.
random_button='125 190'
about_button='485 190'
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"

# Waits up to 5 s until no visible window has this title.
wait_hidden() {
  local deadline=$((SECONDS + 5))
  while ((SECONDS < deadline)); do
    [ -z "$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null)" ] && return 0
    sleep 0.05
  done
  return 1
}

click() { # window x y
  xdotool mousemove --window "$1" "$2" "$3" click 1 || fail "could not click at $2,$3"
}


start_xvfb

# Every arm "  name)" two spaces in is a case, and a CTest test of both legs (the Windows
# program under Wine too) unless marked "# Linux only": tests/e2e/cases.cmake reads them.
case $case_name in
  whole_session)
    # The settled window, three random codes, the information window opened and closed,
    # then the main window closed: the run a sanitizer build must end cleanly.
    start_app
    w=$(wait_window "$main_title") || fail "no main window"
    sleep 0.5 # the start-up code arrives a tick after the loop starts
    # shellcheck disable=SC2086
    for _ in 1 2 3; do click "$w" $random_button; done
    # shellcheck disable=SC2086
    click "$w" $about_button
    a=$(wait_window "$about_title") || fail "no information window"
    "$wm_close" "$a" || fail "could not close the information window"
    wait_hidden "$about_title" || fail "the information window stayed open"
    xdotool search --onlyvisible --name "^$main_title\$" >/dev/null || fail "the main window went away"
    "$wm_close" "$w" || fail "could not close the main window"
    expect_exit_0 "after the whole session"
    ;;
  close_with_information_open)
    start_app
    w=$(wait_window "$main_title") || fail "no main window"
    # shellcheck disable=SC2086
    click "$w" $about_button
    wait_window "$about_title" >/dev/null || fail "no information window"
    "$wm_close" "$w" || fail "could not close the main window"
    expect_exit_0 "closing the main window over the information window"
    ;;
  lost_display)  # Linux only: the program's own X connection
    # The display goes away under the running program: it must end at once, with 0.
    start_app
    wait_window "$main_title" >/dev/null || fail "no main window"
    kill -KILL "$xvfb_pid"
    wait "$xvfb_pid" 2>/dev/null
    xvfb_pid=""
    expect_exit_0 "display lost" 5
    ;;
  *)
    fail "unknown case"
    ;;
esac
echo "ok [$case_name]"
