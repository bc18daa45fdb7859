#!/usr/bin/env bash
# remote-codes-cli as a script sees it: stdout, the one stderr line and the exit code of
# each command, good and bad; and, given the build directory, that it installs beside
# remote-codes with its man page. Usage: cli_test.sh CLI FIXTURES [BUILD]
set -uo pipefail
cli=$1
fixtures=$2
build=${3:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
passed=0
failed=0

# run NAME WANT_RC STDERR_PART -- ARGS...: the exit code must be WANT_RC; with STDERR_PART
# stderr must be exactly one line containing it, without it stderr must be empty.
run() {
  local name=$1 want=$2 part=$3
  shift 4
  "$cli" "$@" <"${stdin:-/dev/null}" >"$work/out" 2>"$work/err"
  local rc=$? ok=1
  [ "$rc" -eq "$want" ] || { echo "$name: exit $rc, want $want"; ok=0; }
  if [ -n "$part" ]; then
    [ "$(wc -l <"$work/err")" -eq 1 ] || { echo "$name: stderr is not one line:"; cat "$work/err"; ok=0; }
    grep -qF -- "$part" "$work/err" || { echo "$name: stderr lacks '$part':"; cat "$work/err"; ok=0; }
  elif [ -s "$work/err" ]; then
    echo "$name: unexpected stderr:"
    cat "$work/err"
    ok=0
  fi
  last_ok=$ok
}
# expect_out NAME TEXT: stdout of the last run is exactly TEXT.
expect_out() {
  if [ "$(cat "$work/out")" != "$2" ]; then
    echo "$1: stdout differs:"
    diff <(printf '%s\n' "$2") "$work/out"
    last_ok=0
  fi
}
expect_in_out() {
  grep -qF -- "$2" "$work/out" || { echo "$1: stdout lacks '$2':"; cat "$work/out"; last_ok=0; }
}
done_case() {
  if [ "$last_ok" -eq 1 ]; then passed=$((passed + 1)); else failed=$((failed + 1)); echo "FAILED: $1"; fi
}

# --- good commands
run encode 0 "" -- encode FFFFFFFF0000
expect_out encode $'BIN 010101010101010100000000\nDEC 5592320\nHEX 555500'
done_case encode

run encode_json 0 "" -- encode --json 1f0000000000
expect_out encode_json '{"jumpers":"1F0000000000","code":13631488,"bin":"110100000000000000000000","dec":"13631488","hex":"D00000"}'
done_case encode_json

run decode_jumper_code 0 "" -- decode 0x555500
expect_in_out decode_jumper_code "jumpers  FFFFFFFF0000"
expect_in_out decode_jumper_code "cmd is 0"
done_case decode_jumper_code

run decode_pair10_exit_1 1 "" -- decode 5B9050
expect_in_out decode_pair10_exit_1 "jumpers  none: A2, A4 have the pair 10"
expect_in_out decode_pair10_exit_1 "SC1527   address 0x5B905 (375045), button 0000"
expect_in_out decode_pair10_exit_1 "rtl_433  id 23440, cmd 80, tristate ZZX1XZ00ZZ00"
done_case decode_pair10_exit_1

run decode_json_pair10 1 "" -- decode --json 010110111001000001010000
expect_in_out decode_json_pair10 '"jumpers":null,'
expect_in_out decode_json_pair10 '"pair10":["A2","A4"]'
done_case decode_json_pair10

run random_window_sequence 0 "" -- random --count 3
expect_out random_window_sequence $'HEX 5B9050  DEC 6000720  BIN 010110111001000001010000
HEX FFB5B0  DEC 16758192  BIN 111111111011010110110000
HEX A484B0  DEC 10781872  BIN 101001001000010010110000'
done_case random_window_sequence

run random_seed_is_the_start_state 0 "" -- random --seed 0x12345678 --json
expect_in_out random_seed_is_the_start_state '"hex":"5B9050"'
done_case random_seed_is_the_start_state

run export_key_file 0 "" -- export 000000000001 --format sub --te 350
expect_in_out export_key_file "Key: 00 00 00 00 00 00 00 03"
cp "$work/out" "$work/key.sub"
done_case export_key_file

run import_written_key_file 0 "" -- import "$work/key.sub"
expect_in_out import_written_key_file "HEX 000003  DEC 3"
done_case import_written_key_file

run export_raw 0 "" -- export 0xA484B0 --format sub-raw --frame 1527 --te 300
cp "$work/out" "$work/raw.sub"
done_case export_raw
run import_written_raw_file 1 "" -- import "$work/raw.sub"
expect_in_out import_written_raw_file "HEX A484B0"
done_case import_written_raw_file

for f in key_princeton.sub:0:5555C0 raw_pt2262.sub:0:555530 sc1527_capture.ook:1:A484B0 events.json:1:555500; do
  IFS=: read -r file want hex <<<"$f"
  run "fixture_$file" "$want" "" -- import "$fixtures/$file"
  expect_in_out "fixture_$file" "HEX $hex"
  done_case "fixture_$file"
done

run import_events_lines 1 "" -- import "$fixtures/events.json"
expect_out import_events_lines "$fixtures/events.json:2  HEX 555555  DEC 5592405  BIN 010101010101010101010101  jumpers FFFFFFFFFFFF
$fixtures/events.json:4  HEX 5B9050  DEC 6000720  BIN 010110111001000001010000  jumpers none (pair 10 at A2, A4)
$fixtures/events.json:5  HEX 555500  DEC 5592320  BIN 010101010101010100000000  jumpers FFFFFFFF0000"
done_case import_events_lines

stdin=$fixtures/events.json run import_stdin 1 "" -- import --json -
expect_in_out import_stdin '{"file":"-","line":2,"code":5592405,'
done_case import_stdin

run help 0 "" -- decode --help
expect_in_out help "so 555500 is decimal"
done_case help

# --- bad usage: exit 2, one line, nothing on stdout
bad() {
  local name=$1 part=$2
  shift 2
  run "$name" 2 "$part" -- "$@"
  [ -s "$work/out" ] && { echo "$name: stdout not empty:"; cat "$work/out"; last_ok=0; }
  done_case "$name"
}
bad no_command "A subcommand is required"
bad unknown_command "unknown command 'bogus'" bogus
bad unknown_option "--bogus" decode --bogus 1
bad missing_code "CODE is required" decode
bad jumper_letter "encode: jumpers '0F1X00000000': pin A3 is 'X', not 0, F or 1" encode 0F1X00000000
bad jumpers_short "are 11 characters" encode 00000000000
bad code_over_24_bits "decode: code '16777216' is over 24 bits" decode 16777216
bad hex_over_24_bits "over 24 bits" decode 0x1000000
bad code_letter "'z' is not a digit" decode 12z
bad count_not_a_number "--count 'x' is not a whole number" random --count x
bad count_too_many "--count '99999999' is over 10000000" random --count 99999999
bad seed_over_32_bits "--seed '0x123456789'" random --seed 0x123456789
bad format_unknown "--format: wav not in" export 1 --format wav
bad format_missing "--format is required" export 1
bad te_small "--te 10 is under 50" export 1 --format ook --te 10
bad repeats_zero "--repeats 0" export 1 --format ook --repeats 0
bad frame_unknown "--frame: 1234 not in" export 1 --format ook --frame 1234
bad import_missing_file "import: $work/none.json: cannot open" import "$work/none.json"
: >"$work/empty"
bad import_empty "import: $work/empty: empty: no codes" import "$work/empty"
printf '\n  \r\n\t\n' >"$work/blank"
bad import_only_blank_lines "import: $work/blank: empty: no codes" import "$work/blank"
printf 'HEX 555500\n' >"$work/text"
bad import_unknown_format "$work/text:1: not rtl_433 JSON lines, .ook pulse text or a key/raw file" import "$work/text"
head -c 4096 /dev/urandom >"$work/noise"
printf '\x01' | cat - "$work/noise" >"$work/noise1"
bad import_binary_noise "not rtl_433 JSON lines" import "$work/noise1"
"$cli" export 0x123450 --format ook | head -n 20 >"$work/cut.ook"
bad import_truncated_ook "cut.ook:20: truncated: the ;ook section of line 4 has no ;end" import "$work/cut.ook"
{ printf ';pulse data\n;ook 1 pulses\n'; head -c $((17 * 1024 * 1024)) /dev/zero | tr '\0' '\n'; } >"$work/huge.ook"
bad import_huge_file "bytes: too big for a pulse or key file" import "$work/huge.ook"
{ printf '{"model":"'; head -c 70000 /dev/zero | tr '\0' 'a'; printf '"}\n'; } >"$work/long.json"
bad import_long_line "long.json:1: line is over 65536 bytes" import "$work/long.json"

# A stream stops at its first bad line; the codes before it stay printed and are counted.
printf '%s\n' '{"model":"Generic-Remote","id":21845,"cmd":85}' '' '{"model":"Generic-Remote","id":1' \
  '{"model":"Generic-Remote","id":21845,"cmd":85}' >"$work/stream.json"
run stream_stops_at_bad_line 2 "stream.json:3: not JSON: parse error at line 1, column 33" -- import "$work/stream.json"
[ "$(wc -l <"$work/out")" -eq 1 ] || { echo "stream_stops_at_bad_line: not one code printed"; last_ok=0; }
grep -qF "(1 code printed before it)" "$work/err" || { echo "stream_stops_at_bad_line: count missing"; last_ok=0; }
done_case stream_stops_at_bad_line

if [ -n "$build" ]; then
  last_ok=1
  cmake --install "$build" --prefix "$work/prefix" >/dev/null || last_ok=0
  for f in bin/remote-codes-cli bin/remote-codes share/man/man1/remote-codes-cli.1; do
    [ -s "$work/prefix/$f" ] || { echo "installed: $f is missing"; last_ok=0; }
  done
  done_case install_beside_the_window_program
fi

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
