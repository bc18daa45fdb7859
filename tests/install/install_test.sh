#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks it as a desktop and a software centre
# would: the executable, the menu entry, the AppStream description, the theme icon.
#   install_test.sh <build dir> <icon checker> <app id>
set -euo pipefail
build=$1 icon_check=$2 id=$3
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null

status=0
fail() { echo "FAIL: $*"; status=1; }

[ -x "$prefix/bin/remote-codes" ] || fail "bin/remote-codes is missing or not executable"

desktop=$prefix/share/applications/$id.desktop
metainfo=$prefix/share/metainfo/$id.metainfo.xml
icon=$prefix/share/icons/hicolor/64x64/apps/$id.png

# desktop-file-validate exits 0 on warnings; any message at all counts as a failure here.
if [ -f "$desktop" ]; then
  out=$(desktop-file-validate "$desktop" 2>&1) || true
  [ -z "$out" ] || fail "desktop-file-validate: $out"
  grep -qx 'Exec=remote-codes' "$desktop" || fail "desktop entry does not start remote-codes"
  grep -qx "Icon=$id" "$desktop" || fail "desktop entry does not name the theme icon $id"
else
  fail "$desktop is missing"
fi

# Errors and warnings fail; pedantic notes are shown only.
if [ -f "$metainfo" ]; then
  appstreamcli validate --no-net --pedantic "$metainfo" || fail "appstreamcli validate"
else
  fail "$metainfo is missing"
fi
# The tree check also ties the metainfo to its desktop entry and icon.
appstreamcli validate-tree --no-net "$prefix" || fail "appstreamcli validate-tree"

if [ -f "$icon" ]; then
  "$icon_check" "$icon" || fail "theme icon"
else
  fail "$icon is missing"
fi

exit $status
