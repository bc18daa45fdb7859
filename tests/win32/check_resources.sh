#!/usr/bin/env bash
# The resources of a Windows executable, read back with wrestool: exactly the program's
# seven, each with its type, name, language and size. Without the text resource (a build
# with RC_RES_WITH_TEXT off) the line of STR1 must be missing and nothing else.
#   check_resources.sh PROGRAM.exe with_text|without_text
set -euo pipefail
exe=$1
expected=$(cat <<'LIST'
type=14 name=ICON0 language=1049 size=20
type=14 name=ICON1 language=1049 size=20
type=3 name=1 language=1049 size=16936
type=3 name=2 language=1049 size=16936
type=2 name=BITMAP0 language=1049 size=1030300
type=100 name=STR1 language=1049 size=603
type=24 name=1 language=0 size=581
LIST
)
[ "$2" = without_text ] && expected=$(grep -v 'name=STR1' <<<"$expected")

# wrestool: --type=2 --name='BITMAP0' --language=1049 [type=bitmap offset=0x.. size=1030300]
actual=$(wrestool -l "$exe" |
  sed -E "s/^--type=([0-9]+) --name='?([^' ]+)'? --language=([0-9]+) \[.*size=([0-9]+)\]$/type=\1 name=\2 language=\3 size=\4/")
if [ "$(sort <<<"$expected")" != "$(sort <<<"$actual")" ]; then
  echo "resources of $exe differ from the expected list"
  diff <(sort <<<"$expected") <(sort <<<"$actual") || true
  exit 1
fi
echo "$(wc -l <<<"$actual") resources as expected in $(basename "$exe")"
