#!/usr/bin/env bash
# Starts remote-codes.exe under Wine and reads, from another Windows process, the names a
# screen reader hears for the main window and every control Tab reaches (read_names.exe),
# against the names the window shows beside them. Run on an X server (with_xvfb.sh).
#   accessible_names.sh remote-codes.exe read_names.exe
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
wine_run=$here/../../cmake/wine-run
"$wine_run" "$1" &
app=$!
trap 'kill "$app" 2>/dev/null; wait "$app" 2>/dev/null || true' EXIT
heard=$("$wine_run" "$2" 'Коды протокола 2260/2262/2264/1527' | tr -d '\r' | sort)
expected=$(sort <<'NAMES'
Коды протокола 2260/2262/2264/1527
Передаваемый код BIN
Передаваемый код DEC
Передаваемый код HEX
А0
А1
А2
А3
А4
А5
А6
А7
А8/D3
А9/D2
А10/D1
A11/D0
Сгенерировать случайный код SC1527
О протоколе
NAMES
)
if [ "$heard" != "$expected" ]; then
  echo "names heard from another process differ (< heard, > expected):"
  diff <(echo "$heard") <(echo "$expected") || true
  exit 1
fi
echo "$(wc -l <<<"$heard") names heard as expected"
