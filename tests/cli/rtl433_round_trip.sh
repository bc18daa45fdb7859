#!/usr/bin/env bash
# An outside decoder agrees: each code, exported as .ook, is decoded by the real rtl_433 to
# the same tri-state word (its Z is our F) or, where -R 30 drops the code (id or cmd 0),
# by a flex decoder to the same hexadecimal code; and `import` reads rtl_433's own output
# back to the same code, once for the one press: its JSON events (one a frame), and the
# pulse text it writes itself with -w.
# Prints every command and what rtl_433 said. Usage: SCRIPT CLI
set -uo pipefail
cli=$1
command -v rtl_433 >/dev/null || { echo "rtl_433 is missing (scripts/deps installs rtl-433)"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
flex='n=PT,m=OOK_PWM,s=500,l=1500,r=3000,bits=25,invert'
passed=0
failed=0

fail() { echo "FAILED: $*"; failed=$((failed + 1)); }

# check NAME CODE_OR_JUMPERS FRAME HEX TRISTATE|-: TRISTATE is rtl_433's -R 30 word, or -
# where -R 30 must drop the code.
check() {
  local name=$1 code=$2 frame=$3 hex=$4 tristate=$5
  echo "== $name: $code, frame $frame"
  echo "\$ remote-codes-cli export $code --format ook --frame $frame > $name.ook"
  "$cli" export "$code" --format ook --frame "$frame" >"$work/$name.ook" || { fail "$name: export"; return; }
  echo "\$ rtl_433 -r $name.ook -R 30 -F json"
  rtl_433 -r "$work/$name.ook" -R 30 -F json 2>/dev/null >"$work/$name.json"
  cat "$work/$name.json"
  local decoded=$work/$name.json
  if [ "$tristate" = "-" ]; then
    [ -s "$work/$name.json" ] && { fail "$name: -R 30 should drop this code"; return; }
    echo "\$ rtl_433 -r $name.ook -R 0 -X '$flex' -F json"
    rtl_433 -r "$work/$name.ook" -R 0 -X "$flex" -F json 2>/dev/null >"$work/$name.flex.json"
    cat "$work/$name.flex.json"
    grep -qi "\"data\" : \"${hex}[08]\"" "$work/$name.flex.json" || { fail "$name: flex rows are not $hex"; return; }
    decoded=$work/$name.flex.json
  else
    grep -q "\"tristate\" : \"$tristate\"" "$work/$name.json" || { fail "$name: tristate is not $tristate"; return; }
    # Z is our F, X our pair 10: the word is the pins' letters.
    local letters
    letters=$("$cli" decode "0x$hex" | sed -n 's/^pins *//p' | sed 's/[^ ]*=//g' | tr -d ' ')
    [ "$(tr Z F <<<"$tristate")" = "$letters" ] || { fail "$name: pins $letters vs $tristate"; return; }
  fi
  echo "\$ ... | remote-codes-cli import -"
  "$cli" import - <"$decoded" >"$work/$name.import"
  local rc=$?
  cat "$work/$name.import"
  [ "$rc" -le 1 ] || { fail "$name: import exit $rc"; return; }
  [ -s "$work/$name.import" ] || { fail "$name: import printed nothing"; return; }
  if grep -v "HEX $hex " "$work/$name.import" | grep -q .; then fail "$name: import gave another code"; return; fi
  # One press, its four frames one event each: printed once.
  [ "$(wc -l <"$work/$name.import")" -eq 1 ] || { fail "$name: one press printed as $(wc -l <"$work/$name.import") lines"; return; }
  # The flex decoder's `unique` form: one event a row, its "len" and "data" at the top.
  echo "\$ rtl_433 -r $name.ook -R 0 -X '$flex,unique' -F json | remote-codes-cli import -"
  rtl_433 -r "$work/$name.ook" -R 0 -X "$flex,unique" -F json 2>/dev/null >"$work/$name.unique.json"
  head -n 1 "$work/$name.unique.json"
  "$cli" import - <"$work/$name.unique.json" >"$work/$name.unique"
  rc=$?
  cat "$work/$name.unique"
  [ "$rc" -le 1 ] && [ "$(cut -d' ' -f3-4 "$work/$name.unique")" = "HEX $hex" ] ||
    { fail "$name: rtl_433's unique form did not read back to $hex (exit $rc)"; return; }
  echo "\$ rtl_433 -r $name.ook -R 0 -X '$flex' -w $name.rtl433.ook; remote-codes-cli import $name.rtl433.ook"
  rtl_433 -r "$work/$name.ook" -R 0 -X "$flex" -w "$work/$name.rtl433.ook" >/dev/null 2>&1
  "$cli" import "$work/$name.rtl433.ook" >"$work/$name.reimport"
  rc=$?
  cat "$work/$name.reimport"
  [ "$rc" -le 1 ] && [ "$(cut -d' ' -f3-4 "$work/$name.reimport")" = "HEX $hex" ] ||
    { fail "$name: rtl_433's own pulse text did not read back to $hex"; return; }
  passed=$((passed + 1))
}

check a0_only_one 100000000000 2262 C00000 -
check a11_only_one 000000000001 2262 000003 -
check all_floating FFFFFFFFFFFF 2262 555555 ZZZZZZZZZZZZ
check all_one 111111111111 2262 FFFFFF 111111111111
check start_up_code_cmd_zero FFFFFFFF0000 2262 555500 -
check mixed_jumpers 0F1F0F1F1F0F 2262 1D1DD1 0Z1Z0Z1Z1Z0Z
check pair10_code 0x5B9050 2262 5B9050 ZZX1XZ00ZZ00
i=0
while read -r _ hex _; do
  i=$((i + 1))
  tristate=$("$cli" decode --json "0x$hex" | sed -n 's/.*"rtl_433":{[^}]*"tristate":"\([^"]*\)".*/\1/p')
  accepted=$("$cli" decode --json "0x$hex" | grep -c '"accepted":true')
  [ "$accepted" -eq 1 ] || tristate=-
  check "random_sc1527_$i" "0x$hex" 1527 "$hex" "$tristate"
done < <("$cli" random --count 4 --seed 2026)

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
