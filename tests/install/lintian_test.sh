#!/usr/bin/env bash
# Makes the Debian package of the build as `cpack -G DEB` does, into a scratch folder, and
# has lintian judge it: any error or warning fails. Also checks that both programs' manual
# pages went in compressed, since lintian only names a missing page once per binary.
#   lintian_test.sh <build dir>
set -euo pipefail
build=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$out" >/dev/null
deb=$(echo "$out"/remote-codes_*.deb)
[ -f "$deb" ] || { echo "FAIL: cpack made no package in $out"; exit 1; }

status=0
contents=$(dpkg-deb -c "$deb")
for page in remote-codes remote-codes-cli; do
  grep -q " ./usr/share/man/man1/$page.1.gz$" <<<"$contents" ||
    { echo "FAIL: no compressed manual page $page(1) in the package"; status=1; }
done

# lintian says it runs as root on a root build machine; that line is all it prints then.
lintian --fail-on error,warning "$deb" 2> >(grep -v 'running with root privileges' >&2) ||
  { echo "FAIL: lintian found errors or warnings in $(basename "$deb")"; status=1; }
exit $status
