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

# The licence as Debian's tools read it: the copyright file in the machine-readable format,
# the whole tree under the MIT (Expat) licence with its text indented one blank.
copyright=$prefix/share/doc/remote-codes/copyright
if [ -f "$copyright" ]; then
  head -1 "$copyright" | grep -q '^Format: .*/copyright-format/1.0/$' || fail "copyright: no Format line first"
  grep -qx 'Files: \*' "$copyright" || fail "copyright: no paragraph for all files"
  grep -qx 'Copyright: 2026 The remote-codes developers' "$copyright" || fail "copyright: no holder"
  [ "$(grep -cx 'License: Expat' "$copyright")" -eq 2 ] || fail "copyright: Expat not named and given"
  grep -qx ' Permission is hereby granted, free of charge, to any person obtaining a copy' "$copyright" ||
    fail "copyright: the licence text is missing"
  text_from=$(($(grep -nx 'License: Expat' "$copyright" | tail -1 | cut -d: -f1) + 1))
  tail -n +"$text_from" "$copyright" | grep -q '^[[:space:]]*$' &&
    fail "copyright: a blank line inside the licence text ends its paragraph"
else
  fail "$copyright is missing"
fi

exit $status
