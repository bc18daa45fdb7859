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
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"



# name=value lines of a window's geometry: X, Y, WIDTH, HEIGHT (client area).
geometry_of() { xdotool getwindowgeometry --shell "$1"; }


press_enter_in() {
  xdotool windowfocus --sync "$1" || fail "could not focus window $1"
  xdotool key Return
}

start_xvfb

# Every arm "  name)" two spaces in is a case, and a CTest test of both legs (the Windows
# program under Wine too) unless marked "# Linux only": tests/e2e/cases.cmake reads them.
case $case_name in
  main_window_centred)  # Linux only: the toolkit's nominal frame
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
  main_window_centred_under_wm)  # Linux only: the toolkit's frame under openbox
    # openbox draws its own frame, which is what must be centred; it knows the frame only
    # after mapping the window, so the program centres again once it learns it.
    start_wm
    start_app
    w=$(wait_window "$main_title") || fail "no main window"
    # A loaded machine (the sanitizer build, parallel cases) may take seconds to frame it.
    deadline=$((SECONDS + 30))
    until frame_centred "$w"; do
      ((SECONDS < deadline)) || fail "not centred under openbox: $placed"
      sleep 0.05
    done
    eval "$(placement_of "$w")"
    [ "$WIDTH" -eq 539 ] || fail "client width $WIDTH, expected 539 (545 less the nominal frame)"
    ask_to_close "$w"
    expect_exit_0 "after the close"
    ;;
  close_ends_with_0)
    start_app
    w=$(wait_window "$main_title") || fail "no main window"
    ask_to_close "$w"
    expect_exit_0 "after WM_DELETE_WINDOW"
    ;;
  end_signals_exit_0)  # Linux only: POSIX signals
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
