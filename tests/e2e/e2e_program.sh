#!/usr/bin/env bash
# End-to-end cases that work the program as a person does, each on its own Xvfb display:
#   bash e2e_program.sh CASE PATH/remote-codes PATH/rc_wm_close
# Clicks go to the centres of the controls; a code field is read by selecting all of it and
# copying it to the clipboard. Bare Xvfb has no window manager and so no frames: client
# coordinates are window coordinates.
set -uo pipefail
case_name=$1
app=$2
wm_close=$3
main_title='Коды протокола 2260/2262/2264/1527'
about_title='О протоколах 2260/2262/2264/1527'
# left top width height, in the main window's client area
declare -A control=(
  [BinEdit]='10 145 160 20'
  [DecEdit]='210 145 140 20'
  [HexEdit]='385 145 140 20'
  [RandomButton]='10 180 230 20'
  [AboutButton]='445 180 80 20'
)
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"

# All windows with exactly this title, mapped or not.

map_state() { xwininfo -id "$1" 2>/dev/null | sed -n 's/^ *Map State: //p'; }

# Waits up to $wait_seconds s (10 unless set) until COMMAND... succeeds.
wait_until() {
  local deadline=$((SECONDS + ${wait_seconds:-10}))
  until "$@"; do
    ((SECONDS < deadline)) || return 1
    sleep 0.05
  done
}

is_unmapped() { [ "$(map_state "$1")" = IsUnMapped ]; }
has_focus() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; }
no_window_titled() { [ "$(window_count "$1")" -eq 0 ]; }



# A real left click at the centre of a control of window $1; the window's place on the
# screen is read anew each time. No --sync: it waits for a move and hangs when the pointer
# is already there; the server handles the move before the click anyway.
click_control() {
  local window=$1 left top wide tall X Y WIDTH HEIGHT FRAME_LEFT FRAME_RIGHT FRAME_TOP FRAME_BOTTOM
  read -r left top wide tall <<<"${control[$2]}"
  # The client area's corner on the screen; xdotool's own geometry is off by the frame
  # under a window manager.
  eval "$(placement_of "$window")"
  xdotool mousemove $((X + left + wide / 2)) $((Y + top + tall / 2)) click 1 || fail "could not click $2"
}

# What the field shows: focus it with a click, select all, copy, read the clipboard.
copy_field() {
  click_control "$1" "$2"
  xdotool key ctrl+a ctrl+c
  timeout 2 xclip -o -selection clipboard 2>/dev/null
}

# Reads the field until it shows the expected text (10 s at most): the program answers the
# keys and the clipboard request in its own time, and the start-up code comes a moment
# after the window.
expect_field() {
  local window=$1 field=$2 expected=$3 deadline=$((SECONDS + 10)) shown=""
  while ((SECONDS < deadline)); do
    shown=$(copy_field "$window" "$field")
    [ "$shown" = "$expected" ] && return 0
    sleep 0.05
  done
  fail "$field shows '$shown', expected '$expected' ($4)"
}

expect_code() {
  expect_field "$1" BinEdit "$2" "$5"
  expect_field "$1" DecEdit "$3" "$5"
  expect_field "$1" HexEdit "$4" "$5"
}

start_xvfb

# Every arm "  name)" two spaces in is a case, and a CTest test of both legs (the Windows
# program under Wine too) unless marked "# Linux only": tests/e2e/cases.cmake reads them.
case $case_name in
  startup_code_in_fields)
    start_app
    w=$(wait_window "$main_title") || fail "no main window"
    expect_code "$w" 010101010101010100000000 5592320 555500 "start-up"
    ask_to_close "$w"
    expect_exit_0 "after the close"
    ;;
  random_code_click_and_space)
    # The generator starts from the same state in every run: two runs, two ways to press.
    for press in click space; do
      start_app
      w=$(wait_window "$main_title") || fail "no main window ($press)"
      # The start-up code would overwrite a random code made before it.
      expect_field "$w" HexEdit 555500 "start-up before the $press run"
      click_control "$w" RandomButton
      if [ "$press" = click ]; then
        expect_code "$w" 010110111001000001010000 6000720 5B9050 "first press, a click"
      else
        # The clicked button keeps the focus, so Space presses it again.
        xdotool key space
        expect_code "$w" 111111111011010110110000 16758192 FFB5B0 "second press, Space"
      fi
      ask_to_close "$w"
      expect_exit_0 "after the $press run"
    done
    ;;
  bin_field_takes_24_from_middle_button)  # Linux only: the X11 primary selection
    # X11 pastes the primary selection where the middle button is released; the field's
    # limit of 24 characters holds for it as for the keys.
    start_app
    w=$(wait_window "$main_title") || fail "no main window"
    expect_field "$w" HexEdit 555500 "start-up"
    click_control "$w" BinEdit
    xdotool key ctrl+a Delete
    expect_field "$w" DecEdit 0 "the emptied BIN field"
    printf '%s' "$(printf '1%.0s' $(seq 40))" | xclip -selection primary -i
    read -r left top wide tall <<<"${control[BinEdit]}"
    eval "$(xdotool getwindowgeometry --shell "$w")"
    xdotool mousemove $((X + left + wide / 2)) $((Y + top + tall / 2)) click 2
    expect_code "$w" 111111111111111111111111 16777215 FFFFFF "40 ones pasted with the middle button"
    ask_to_close "$w"
    expect_exit_0 "after the close"
    ;;
  about_window_centred_under_wm)  # Linux only: the toolkit's frame under openbox
    start_wm
    start_app
    w=$(wait_window "$main_title") || fail "no main window"
    # A loaded machine (the sanitizer build, parallel cases) may take seconds to frame them.
    wait_seconds=30
    wait_until frame_centred "$w" || fail "main window not centred under openbox: $placed"
    # Click the button through the client corner xwininfo gives: xdotool's is off by the frame.
    eval "$(placement_of "$w")"
    read -r left top wide tall <<<"${control[AboutButton]}"
    xdotool mousemove $((X + left + wide / 2)) $((Y + top + tall / 2)) click 1
    a=$(wait_window "$about_title") || fail "no information window after the click"
    wait_until frame_centred "$a" || fail "information window not centred under openbox: $placed"
    ask_to_close "$w"
    expect_exit_0 "main window closed over the information window"
    ;;
  about_window_shows_hides_shows)
    start_app
    w=$(wait_window "$main_title") || fail "no main window"
    click_control "$w" AboutButton
    a=$(wait_window "$about_title") || fail "no information window after the click"
    name=$(xprop -id "$a" _NET_WM_NAME)
    [ "$name" = "_NET_WM_NAME(UTF8_STRING) = \"$about_title\"" ] || fail "title: $name"
    transient=$(xprop -id "$a" WM_TRANSIENT_FOR)
    owner=${transient##*# }
    if [[ $owner != 0x* ]] || (($(printf '%d' "$owner") != w)); then
      fail "not transient for the main window $w: $transient"
    fi
    wait_until has_focus "$a" || fail "the information window did not get the focus"
    # Centred on the 1024 x 768 screen by its outer size 585 x 375 (frame 6 x 25); the
    # client area lies RC_E2E_CLIENT_OFFSET inside the outer corner (3 22 where the program
    # draws the classic frame itself, as on Windows; 0 0 where it leaves that to X).
    read -r off_x off_y <<<"${RC_E2E_CLIENT_OFFSET:-0 0}"
    eval "$(placement_of "$a")"
    [ "$X,$Y,$WIDTH,$HEIGHT" = $((219 + off_x)),$((196 + off_y)),579,350 ] ||
      fail "first showing at $X,$Y size $WIDTH x $HEIGHT"
    # Only the first showing centres; later ones keep the place the user left it at.
    xdotool windowmove --sync "$a" 100 80 || fail "could not move the information window"
    eval "$(placement_of "$a")"
    left_at="$X,$Y"
    ask_to_close "$a"
    wait_until is_unmapped "$a" || fail "the information window stayed up after the close"
    # The main window gets the focus back.
    wait_until has_focus "$w" || fail "the focus did not return to the main window"
    app_alive || fail "the program ended when the information window closed"
    [ "$(map_state "$w")" = IsViewable ] || fail "main window: $(map_state "$w")"
    click_control "$w" AboutButton
    again=$(wait_window "$about_title") || fail "no information window after the second click"
    [ "$again" = "$a" ] || fail "a new window $again, not $a"
    eval "$(placement_of "$a")"
    [ "$X,$Y" = "$left_at" ] || fail "shown again at $X,$Y, not where it was left ($left_at)"
    [ "$(window_count "$about_title")" -eq 1 ] || fail "$(window_count "$about_title") information windows"
    # Closing the main window over the open information window ends the program.
    ask_to_close "$w"
    expect_exit_0 "main window closed while the information window was open"
    wait_until no_window_titled "$about_title" || fail "the information window outlived the program"
    ;;
  about_window_comes_forward_when_asked_again)
    # The information window left open behind the main window: a click on the button
    # brings it to the front with the focus, as its first opening does, and Alt+F4 there
    # closes it alone.
    [ -n "$wm_pid" ] || start_wm
    start_app
    w=$(wait_window "$main_title") || fail "no main window"
    expect_field "$w" HexEdit 555500 "start-up"
    click_control "$w" AboutButton
    a=$(wait_window "$about_title") || fail "no information window after the click"
    wait_until has_focus "$a" || fail "the information window did not get the focus"
    # Moved to the corner, it leaves the main window's fields and buttons uncovered.
    xdotool windowmove --sync "$a" 0 0 || fail "could not move the information window"
    click_control "$w" BinEdit
    wait_until has_focus "$w" || fail "the main window did not get the focus from a click"
    click_control "$w" AboutButton
    wait_until has_focus "$a" || fail "the information window did not come forward: focus on $(xdotool getwindowfocus)"
    active=$(xprop -root _NET_ACTIVE_WINDOW | sed 's/.*# //')
    (($(printf '%d' "$active") == a)) || fail "the active window is $active, not the information window $a"
    xdotool key alt+F4
    wait_until is_unmapped "$a" || fail "Alt+F4 left the information window up"
    app_alive || fail "Alt+F4 on the information window ended the program"
    ask_to_close "$w"
    expect_exit_0 "after the close"
    ;;
  *)
    fail "unknown case"
    ;;
esac
echo "ok [$case_name]"
