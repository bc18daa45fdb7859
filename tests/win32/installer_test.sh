#!/usr/bin/env bash
# The Windows packages that `cpack` made in a build folder, used as a Windows user uses
# them, under wine64 in a private Wine prefix on a private X server with openbox:
# - the installer, run silently (/S), puts the program under Program Files, a shortcut in
#   the Start menu and an Apps & features entry with name, version and publisher;
# - the program started through that shortcut shows its main window and ends with 0;
# - the entry's silent uninstall removes the files, the shortcut and the entry, and leaves
#   nothing of the program in the prefix's files or registry;
# - the portable ZIP, unpacked, starts the same way.
# The expected name, version and publisher are the build's own (CPackConfig.cmake).
#   installer_test.sh BUILD_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
# shellcheck source=../xvfb.sh
source "$here/../xvfb.sh"

work=$(mktemp -d)
export WINEPREFIX=$work/prefix WINEDEBUG=-all
# No desktop integration: Wine would otherwise copy the shortcut into the Linux menu.
export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe="
wine=/usr/lib/wine/wine64
[ -x "$wine" ] || wine=wine64
cleanup() {
  wineserver -k 2>/dev/null || true
  stop_x
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL [installer]: $*" >&2
  exit 1
}

cpack_value() {
  sed -n "s/^set($1 \"\(.*\)\")$/\1/p" "$build/CPackConfig.cmake"
}
name=$(cpack_value CPACK_NSIS_DISPLAY_NAME)
version=$(cpack_value CPACK_PACKAGE_VERSION)
publisher=$(cpack_value CPACK_PACKAGE_VENDOR)
file_name=$(cpack_value CPACK_PACKAGE_FILE_NAME)
installer=$build/$file_name.exe
zip=$build/$file_name.zip
[ -f "$installer" ] || fail "no installer at $installer"
[ -f "$zip" ] || fail "no portable ZIP at $zip"
main_title='Коды протокола 2260/2262/2264/1527'

# Wine's programs are started with no terminal: its server and services would hold the
# caller's output open after the test ended.
wine_quiet() { "$wine" "$@" </dev/null &>/dev/null; }

# Every file and folder of the prefix's C: drive, except the folders (not the files) under
# the users' Temp: NSIS runs its uninstaller from a copy there, deletes the copy at the
# next start of Windows and leaves the empty folder to Windows' temp clean-up.
drive_c_listing() {
  (cd "$WINEPREFIX/drive_c" && find . ! \( -type d -path './users/*/Temp/*' \) | sort)
}

# Starts a program through Wine's `start` (a Windows path, a shortcut, or /unix and a Linux
# path), waits for the main window, checks from outside that it is shown and that it is
# the process of the expected executable, closes it as the user does, and expects exit 0.
start_and_close() {
  local expect_exe=$1 what=$2 id="" pid deadline info command_line
  shift 2
  rm -f "$work/rc"
  ("$wine" start /wait "$@" </dev/null &>/dev/null
    echo $? >"$work/rc") &
  deadline=$((SECONDS + 60))
  until id=$(xdotool search --onlyvisible --name "^$main_title\$" 2>/dev/null | head -1) &&
    [ -n "$id" ]; do
    ((SECONDS < deadline)) || fail "$what: no main window within 60 s"
    sleep 0.2
  done
  # Outputs are read whole first: grep -q would end the pipe early, and pipefail count that.
  info=$(xwininfo -id "$id")
  grep -q 'Map State: IsViewable' <<<"$info" || fail "$what: the main window is not viewable"
  pid=$(xprop -id "$id" _NET_WM_PID | sed -n 's/.* = //p')
  [ -n "$pid" ] || fail "$what: the main window names no process"
  command_line=$(tr '\0' '\n' <"/proc/$pid/cmdline")
  grep -qixF "$expect_exe" <<<"$command_line" ||
    fail "$what: the window belongs to $(tr '\n' ' ' <<<"$command_line"), not $expect_exe"
  wmctrl -i -c "$id"
  deadline=$((SECONDS + 30))
  until [ -s "$work/rc" ]; do
    ((SECONDS < deadline)) || fail "$what: the program did not end within 30 s of closing"
    sleep 0.2
  done
  [ "$(cat "$work/rc")" = 0 ] || fail "$what: exit code $(cat "$work/rc"), expected 0"
  echo "ok: $what shows its main window and ends with 0"
}

start_xvfb 1024x768
start_wm

wine_quiet wineboot -i
wineserver -w
before=$(drive_c_listing)

# A per-machine install, as the installer asks for administrator rights (Wine's user has
# them).
wine_quiet "$installer" /S || fail "the silent install ended with $?"
wineserver -w
program_files="$WINEPREFIX/drive_c/Program Files/remote-codes"
shortcut="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/$name.lnk"
[ -f "$program_files/bin/remote-codes.exe" ] || fail "no Program Files/remote-codes/bin/remote-codes.exe"
[ -f "$shortcut" ] || fail "no Start-menu shortcut $name.lnk for all users"

key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\remote-codes'
entry=$("$wine" reg query "$key" </dev/null 2>/dev/null | tr -d '\r') || fail "no Apps & features entry $key"
entry_value() { sed -n "s/^ *$1 *REG_[A-Z_]* *//p" <<<"$entry"; }
[ "$(entry_value DisplayName)" = "$name" ] || fail "DisplayName is '$(entry_value DisplayName)', expected '$name'"
[ "$(entry_value DisplayVersion)" = "$version" ] ||
  fail "DisplayVersion is '$(entry_value DisplayVersion)', expected '$version'"
[ "$(entry_value Publisher)" = "$publisher" ] || fail "Publisher is '$(entry_value Publisher)', expected '$publisher'"
# Apps & features shows the program's icon, from the installed program.
[ "$(entry_value DisplayIcon)" = 'C:\Program Files\remote-codes\bin\remote-codes.exe' ] ||
  fail "DisplayIcon is '$(entry_value DisplayIcon)', expected the installed program"
quiet_uninstall=$(entry_value QuietUninstallString)
[ -n "$quiet_uninstall" ] || fail "the entry has no QuietUninstallString"
echo "ok: installed under Program Files, Start-menu shortcut, entry '$name' $version by '$publisher'"

# The installer and the uninstaller it wrote wear the program's own icon: every image of
# their icon resources is one of the program's (NSIS's default is another picture).
icon_images() {
  local file=$1 out=$2 names
  mkdir -p "$out"
  names=$(wrestool -l --type=3 "$file" | sed -n 's/.*--name=\([^ ]*\).*/\1/p' | tr -d "'")
  [ -n "$names" ] || return 1
  for n in $names; do wrestool -x --raw --type=3 --name="$n" "$file" >"$out/$n"; done
}
icon_images "$program_files/bin/remote-codes.exe" "$work/icons/program" || fail "the program has no icon images"
program_sums=$(cd "$work/icons/program" && sha256sum -- * | cut -d' ' -f1 | sort -u)
for packaged in "$installer" "$program_files/Uninstall.exe"; do
  what=$(basename "$packaged")
  rm -rf "$work/icons/packaged"
  icon_images "$packaged" "$work/icons/packaged" || fail "$what has no icon images"
  for image in "$work/icons/packaged"/*; do
    grep -qxF "$(sha256sum "$image" | cut -d' ' -f1)" <<<"$program_sums" ||
      fail "$what carries an icon image that is not the program's ($(stat -c %s "$image") bytes)"
  done
done
echo "ok: the installer and the uninstaller wear the program's icon"

installed_exe='C:\Program Files\remote-codes\bin\remote-codes.exe'
start_and_close "$installed_exe" "the program started from its Start-menu shortcut" \
  "C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\$name.lnk"

# Uninstalled as Apps & features does it: the entry's own command line, through cmd, which
# keeps its quotes as typed.
printf '@%s\r\n' "$quiet_uninstall" >"$work/uninstall.bat"
wine_quiet cmd /c "Z:${work//\//\\}\\uninstall.bat" || fail "the silent uninstall ended with $?"
# The uninstaller returns at once and its copy in Temp does the work: wait for all of it.
wineserver -w
[ ! -e "$program_files" ] || fail "the uninstall left $(cd "$program_files" && find . | tr '\n' ' ')"
[ ! -e "$shortcut" ] || fail "the uninstall left the Start-menu shortcut"
if "$wine" reg query "$key" </dev/null &>/dev/null; then fail "the uninstall left the entry $key"; fi
# A restart of Windows deletes the uninstaller's copy in Temp.
wine_quiet wineboot -r
wineserver -w
after=$(drive_c_listing)
[ "$before" = "$after" ] || fail "after the uninstall C: differs from before the install:
$(diff <(echo "$before") <(echo "$after"))"
if grep -il 'remote-codes' "$WINEPREFIX"/*.reg; then fail "the registry still names remote-codes"; fi
echo "ok: the silent uninstall left nothing of the program behind"

# The portable ZIP: one folder, unpacked anywhere, started from there; it writes nothing.
mkdir "$work/portable"
unzip -q "$zip" -d "$work/portable"
portable_exe="$work/portable/$file_name/bin/remote-codes.exe"
[ -f "$portable_exe" ] || fail "the ZIP has no $file_name/bin/remote-codes.exe"
portable_before=$(cd "$work/portable" && find . | sort)
start_and_close "Z:${portable_exe//\//\\}" "the program unpacked from the ZIP" /unix "$portable_exe"
[ "$(cd "$work/portable" && find . | sort)" = "$portable_before" ] || fail "the portable program wrote files beside itself"
echo "packages: $(basename "$installer") ($(stat -c %s "$installer") bytes), $(basename "$zip") ($(stat -c %s "$zip") bytes)"
