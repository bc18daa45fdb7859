#!/usr/bin/env bash
# A Windows executable imports only DLLs that every Windows has: no libstdc++-6.dll,
# libgcc_s_seh-1.dll or libwinpthread-1.dll to ship beside it.
#   check_imports.sh PROGRAM.exe
set -euo pipefail
exe=$1
system='^(KERNEL32|USER32|GDI32|COMCTL32|VERSION|ADVAPI32|msvcrt|SHELL32|OLE32|OLEAUT32|IMM32|UxTheme|WS2_32|OLEACC)\.dll$'
imports=$(x86_64-w64-mingw32-objdump -p "$exe" | sed -n 's/^\s*DLL Name: //p')
[ -n "$imports" ] || { echo "no import table read from $exe"; exit 1; }
foreign=$(grep -viE "$system" <<<"$imports" || true)
if [ -n "$foreign" ]; then
  echo "$(basename "$exe") needs DLLs that Windows does not have:"
  echo "$foreign"
  exit 1
fi
echo "$(basename "$exe") imports only Windows' own DLLs: $(tr '\n' ' ' <<<"$imports")"
