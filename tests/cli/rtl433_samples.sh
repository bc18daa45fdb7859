#!/usr/bin/env bash
# The real rtl_433 decodes what `export` writes as the same code: I/Q samples in each of the
# four formats at several sample rates, te values and carrier offsets, and pulse text, each
# read by a flex decoder with and without `invert`, whose JSON `import` must read back to the
# exported code either way. rtl_433 takes the sample rate from the file name (_1000k).
# Prints every command and what rtl_433 said. Usage: SCRIPT CLI
set -uo pipefail
cli=$1
command -v rtl_433 >/dev/null || { echo "rtl_433 is missing (scripts/deps installs rtl-433)"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
passed=0
failed=0
fail() { echo "FAILED: $*"; failed=$((failed + 1)); }

# check NAME CODE_OR_JUMPERS HEX FORMAT RATE_K TE OFFSET FRAME INVERT
check() {
  local name=$1 code=$2 hex=$3 format=$4 rate=$5 te=$6 offset=$7 frame=$8 invert=$9
  local file=$work/${name}_${rate}k.$format
  local -a options=(--te "$te" --frame "$frame")
  [ "$format" = ook ] || options+=(--rate "${rate}k" --offset "$offset")
  echo "== $name"
  echo "\$ remote-codes-cli export $code --format $format ${options[*]} -o ${file##*/}"
  "$cli" export "$code" --format "$format" "${options[@]}" -o "$file" || { fail "$name: export"; return; }
  # Rows end at a gap of 6 te: past a 0 bit's low (3 te), short of the 32 te pause.
  local flex="n=PT,m=OOK_PWM,s=$te,l=$((3 * te)),r=$((6 * te)),bits=25${invert}"
  echo "\$ rtl_433 -r ${file##*/} -R 0 -X '$flex' -F json | remote-codes-cli import -"
  rtl_433 -r "$file" -R 0 -X "$flex" -F json 2>/dev/null >"$work/$name.json"
  cat "$work/$name.json"
  [ -s "$work/$name.json" ] || { fail "$name: rtl_433 decoded nothing"; return; }
  "$cli" import - <"$work/$name.json" >"$work/$name.import"
  local rc=$?
  cat "$work/$name.import"
  [ "$rc" -le 1 ] || { fail "$name: import exit $rc"; return; }
  if grep -v "HEX $hex " "$work/$name.import" | grep -q .; then fail "$name: import gave another code"; return; fi
  passed=$((passed + 1))
}

#     name                     code          hex    format rate_k te   offset  frame invert
check cu8_rtl_sdr_default      FFFFFFFFFFFF  555555 cu8    250    500  0       2262  ,invert
check cu8_fast_short_te        0xA484B0      A484B0 cu8    1000   200  -100000 1527  ""
check cs8_hackrf_rate          0x5B9050      5B9050 cs8    2000   350  0       2262  ""
check cs8_slow_remote          111111111111  FFFFFF cs8    250    1000 20000   2262  ,invert
check cs16_offset_carrier      FFFFFFFF0000  555500 cs16   1024   500  50000   2262  ""
check cf32_sc1527              000000000001  000003 cf32   250    700  0       1527  ,invert
check cf32_high_rate           0x123450      123450 cf32   2400   300  300000  2262  ""
# The pulse text too, decoded without `invert`: jumpers 000000000000 are not all ones.
check ook_not_inverted         000000000000  000000 ook    250    500  0       2262  ""
check ook_inverted             0F1F0F1F1F0F  1D1DD1 ook    250    500  0       2262  ,invert

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
