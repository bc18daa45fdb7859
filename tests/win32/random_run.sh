#!/usr/bin/env bash
# Runs the random run of user actions under Wine in a copy of the build's prefix (made once,
# as BUILD_DIR/wine-prefix-nimbus) where the controls' face "MS Sans Serif" is Nimbus Sans,
# on a private Xvfb with openbox.
# Without Wine's own fonts, fontconfig gives Liberation Sans for that face, and Wine 8.0's
# text shaping reads past the end of that font's mark-to-mark positioning table: any
# Cyrillic letter in an edit ends the program with a page fault inside gdi32
# (GPOS_apply_lookup; a bare edit with "ж" in it does the same). The random run pastes and
# types such letters. Nimbus Sans shapes them safely; its taller lines would fail the
# layout tables, which keep the build's own prefix.
#   bash random_run.sh BUILD_DIR PROGRAM.exe ARGS...
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
shift
prefix=$build/wine-prefix-nimbus
if [ ! -f "$prefix/.nimbus" ]; then
  rm -rf "$prefix"
  "$here/../../cmake/wine-run" --init "$build" >/dev/null
  WINEPREFIX=$build/wine-prefix wineserver -w
  cp -a "$build/wine-prefix" "$prefix"
  WINEPREFIX=$prefix WINEDEBUG=-all /usr/lib/wine/wine64 reg add \
    'HKCU\Software\Wine\Fonts\Replacements' /v "MS Sans Serif" /d "Nimbus Sans" /f >/dev/null
  WINEPREFIX=$prefix wineserver -w
  touch "$prefix/.nimbus"
fi
export WINEPREFIX=$prefix
exec bash "$here/../with_xvfb.sh" --wm "$here/../../cmake/wine-run" "$@"
