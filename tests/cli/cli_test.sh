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
  others=""
  [ "$file" = events.json ] && others="passed over 1 event of other devices: 'Acurite-Tower' 1"
  run "fixture_$file" "$want" "$others" -- import "$fixtures/$file"
  expect_in_out "fixture_$file" "HEX $hex"
  done_case "fixture_$file"
done

run import_events_lines 1 "events.json: passed over 1 event of other devices: 'Acurite-Tower' 1" -- import "$fixtures/events.json"
expect_out import_events_lines "$fixtures/events.json:2  HEX 555555  DEC 5592405  BIN 010101010101010101010101  jumpers FFFFFFFFFFFF
$fixtures/events.json:4  HEX 5B9050  DEC 6000720  BIN 010110111001000001010000  jumpers none (pair 10 at A2, A4)
$fixtures/events.json:5  HEX 555500  DEC 5592320  BIN 010101010101010100000000  jumpers FFFFFFFF0000"
done_case import_events_lines

stdin=$fixtures/events.json run import_stdin 1 "import: -: passed over 1 event" -- import --json -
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
bad frequency_between_bands "--frequency '500' is outside the bands" export 1 --format sub --frequency 500
bad preset_fsk "--preset '2fsk': these remotes are OOK" export 1 --format sub --preset 2fsk
bad repeats_on_a_key_file "--repeats does not apply to --format sub" export 1 --format sub --repeats 3
bad frame_on_a_key_file "--frame does not apply to --format sub" export 1 --format sub --frame 1527
bad frame_on_the_library_call "--frame does not apply to --format rcswitch" export 1 --format rcswitch --frame 1527
bad rate_on_pulse_text "--rate does not apply to --format ook" export 1 --format ook --rate 1M
bad frequency_on_samples "--frequency does not apply to --format cu8" export 1 --format cu8 --frequency 315
bad json_of_samples "--json with --format cu8: the samples are binary" export 1 --format cu8 --json
bad samples_named_otherwise "rtl_433 reads cs8 samples from a file named *.cs8" export 1 --format cs8 -o "$work/x.bin"
bad offset_past_the_band "--offset '200000' is over 0.4 of the rate" export 1 --format cs8 --offset 200000
bad rate_too_low "--rate '9k' is under 10k" export 1 --format cu8 --rate 9k
bad rate_too_high "--rate '25M' is over 20M samples a second" export 1 --format cu8 --rate 25M
bad json_of_samples_into_a_file "the samples are binary; leave out --json" export 1 --format cu8 --json -o "$work/j.cu8"
bad decode_eleven_pins "jumpers 'FFFFFFFF100' are 11 characters; twelve are needed" decode FFFFFFFF100
bad export_eleven_pins "jumpers 'FFFFFFFF100' are 11 characters; twelve are needed" export FFFFFFFF100 --format ook
bad binary_prefix_not_binary "'2' is not a binary digit" decode 0B1234
bad output_folder_missing "$work/none/k.sub: cannot write: No such file or directory" export 1 --format sub -o "$work/none/k.sub"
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
printf '1\n2\n' >"$work/two_codes.txt"
stdin=$work/two_codes.txt bad two_codes_into_one_key_file "-:2: a second code: a key file holds one code" export - --format sub -o "$work/multi.sub"
{ "$cli" export 1 --format sub; "$cli" export 2 --format sub; } >"$work/two_keys.sub"
bad import_two_key_files_in_one "two_keys.sub:9: a second 'Filetype:' header" import "$work/two_keys.sub"
bad import_iq_recording "x_250k.cu8: I/Q samples, which rtl_433 reads: rtl_433 -r" import "$work/x_250k.cu8"
bad rate_differs_from_the_name 'takes 250000 samples a second from this name, --rate is 1000000: name it with "_1000k"' \
  export 1 --format cu8 --rate 1M -o "$work/press_250k.cu8"
bad rate_named_as_a_frequency "reads its \"M\" part as a frequency, --rate is 1000000" export 1 --format cu8 --rate 1M -o "$work/p_1M.cu8"
bad import_missing_file "import: $work/none.json: cannot open" import "$work/none.json"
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

# A line of a stream that cannot be read (a message, a byte that is not UTF-8, a line over
# the limit) is named and passed over; the events around it are read, and the exit code
# at the end is 2. Another device's event, even with rows of 24 or 25 bits, is not a remote:
# it is passed over and counted.
{
  printf '%s\n' '{"model":"Generic-Remote","id":21845,"cmd":85}' '' 'rtl_433 version 23.11' \
    '{"model":"Doorbell-X","count":1,"num_rows":1,"rows":[{"len":24,"data":"5b9050"}]}'
  printf '{"t":"\xff"}\n'
  printf '{"model":"'; head -c 70000 /dev/zero | tr '\0' 'a'; printf '"}\n'
  printf '%s\n' '{"model":"Weather-X","rows":[{"len":25,"data":"5b90500"},{"len":36,"data":"123456789"}]}' \
    '{"model":"PT","len":25,"data":"5b90500"}' '{"model":"Generic-Remote","id":21845,"cmd":85}'
} >"$work/stream.json"
for input in file pipe; do
  if [ $input = file ]; then "$cli" import "$work/stream.json" >"$work/out" 2>"$work/err"; rc=$?; where=$work/stream.json
  else cat "$work/stream.json" | "$cli" import - >"$work/out" 2>"$work/err"; rc=$?; where=-; fi
  last_ok=1
  [ "$rc" -eq 2 ] || { echo "stream_passes_over_bad_lines_$input: exit $rc"; last_ok=0; }
  [ "$(cut -d' ' -f1,3-4 "$work/out")" = "$where:1 HEX 555555
$where:8 HEX 5B9050
$where:9 HEX 555555" ] || { echo "stream_passes_over_bad_lines_$input: stdout:"; cat "$work/out"; last_ok=0; }
  [ "$(cat "$work/err")" = "remote-codes-cli: import: $where:3: not JSON: parse error at line 1, column 1: syntax error while parsing value - invalid literal; last read: 'r' (passed over)
remote-codes-cli: import: $where:5: not JSON: parse error at line 1, column 7: syntax error while parsing value - invalid string: ill-formed UTF-8 byte; last read: '\"\\xff' (passed over)
remote-codes-cli: import: $where:6: line is over 65536 bytes (passed over)
remote-codes-cli: import: $where: passed over 2 events of other devices: 'Doorbell-X' 1, 'Weather-X' 1 (a flex decoder's rows are read as a remote with --model NAME)" ] ||
    { echo "stream_passes_over_bad_lines_$input: stderr:"; cat "$work/err"; last_ok=0; }
  done_case "stream_passes_over_bad_lines_$input"
done
# --model names the flex decoder whose rows are remotes, whatever their shape.
"$cli" import --model Weather-X - <"$work/stream.json" >"$work/out" 2>/dev/null
last_ok=1
grep -q "^-:7  HEX 5B9050 " "$work/out" ||
  { echo "flex_model_named: the named model's row was not read"; cat "$work/out"; last_ok=0; }
done_case flex_model_named

# --- a well-formed input without a remote code, empty or not: exit 3, one line
none() {
  local name=$1 file=$2 why=$3
  run "$name" 3 "import: $file: no remote codes in it$why" -- import "$file"
  [ -s "$work/out" ] && { echo "$name: stdout not empty"; last_ok=0; }
  done_case "$name"
}
: >"$work/empty"
none import_empty "$work/empty" ""
printf '\n  \r\n\t\n' >"$work/blank"
none import_only_blank_lines "$work/blank" ""
head -n 1 "$fixtures/events.json" >"$work/others.json"
"$cli" import "$work/others.json" >"$work/out" 2>"$work/err"
rc=$? last_ok=1
[ $rc -eq 3 ] && [ ! -s "$work/out" ] || { echo "import_only_other_devices: exit $rc"; last_ok=0; }
[ "$(cat "$work/err")" = "remote-codes-cli: import: $work/others.json: passed over 1 event of other devices: 'Acurite-Tower' 1
remote-codes-cli: import: $work/others.json: no remote codes in it (read are rtl_433's Generic-Remote events and a flex decoder's rows)" ] ||
  { echo "import_only_other_devices:"; cat "$work/err"; last_ok=0; }
done_case import_only_other_devices
printf ';pulse data\n;ook 1 pulses\n500 1500\n;end\n' >"$work/noframe.ook"
none import_pulses_without_a_frame "$work/noframe.ook" " (no 24-bit frame in its pulses)"

# --- a failed write is a failure: a full device, a closed standard output, for every command
for args in "encode FFFFFFFF0000" "decode 0x555500" "random --count 3" "export 1 --format sub" \
  "export 1 --format cu8" "import $fixtures/events.json" "--help" "--version" "export --help"; do
  name="write_fails_$(printf '%s' "${args#"$fixtures/"}" | tr -c 'a-z0-9' _)"
  # shellcheck disable=SC2086
  "$cli" $args >/dev/full 2>"$work/err"
  rc=$? last_ok=1
  [ "$rc" -eq 2 ] && [ "$(wc -l <"$work/err")" -eq 1 ] &&
    grep -qF "standard output: cannot write: No space left on device" "$work/err" ||
    { echo "$name ($args) >/dev/full: exit $rc"; cat "$work/err"; last_ok=0; }
  # shellcheck disable=SC2086
  "$cli" $args >&- 2>"$work/err"
  rc=$?
  [ "$rc" -eq 2 ] && grep -qF "standard output: cannot write: Bad file descriptor" "$work/err" ||
    { echo "$name ($args) with stdout closed: exit $rc"; cat "$work/err"; last_ok=0; }
  done_case "$name"
done

# --- -o FILE: made only by a run that did its work, never half-written
run output_file 0 "" -- export 000000000001 --format sub -o "$work/k.sub"
[ -s "$work/out" ] && { echo "output_file: stdout not empty"; last_ok=0; }
grep -qF "Key: 00 00 00 00 00 00 00 03" "$work/k.sub" || { echo "output_file: no key"; last_ok=0; }
done_case output_file
echo old >"$work/keep.sub"
printf '1\nzz\n' >"$work/two.txt"
stdin=$work/two.txt run failed_run_keeps_the_old_file 2 "export: -:2: code 'zz'" -- export - --format sub -o "$work/keep.sub"
[ "$(cat "$work/keep.sub")" = old ] || { echo "failed_run_keeps_the_old_file: overwritten"; last_ok=0; }
done_case failed_run_keeps_the_old_file
run import_to_a_file 1 "passed over 1 event" -- import "$fixtures/events.json" -o "$work/codes.txt"
[ "$(wc -l <"$work/codes.txt")" -eq 3 ] || { echo "import_to_a_file: not 3 lines"; last_ok=0; }
done_case import_to_a_file
# SIGINT, SIGTERM and SIGHUP end a live session as the end of its input would: --unique
# prints each remote when it is first heard, and at the signal its table; -o FILE is
# completed and renamed into place. Job control (set -m) keeps INT from being ignored by
# the background job, as it is not in a terminal.
event=$(sed -n 2p "$fixtures/events.json")
later=${event/12:00:01/12:00:07}  # the same remote pressed again
other=$(sed -n 4p "$fixtures/events.json")
mkfifo "$work/fifo" "$work/fifo2"
set -m
for sig in INT TERM HUP; do
  last_ok=1
  rm -f "$work/live.txt" "$work/live.log"
  "$cli" import --unique - -o "$work/live.log" <"$work/fifo" 2>"$work/err" &
  to_file=$!
  exec 3>"$work/fifo"  # an input that stays open
  printf '%s\n%s\n%s\n' "$event" "$later" "$other" >&3
  "$cli" import --unique - <"$work/fifo2" >"$work/live.txt" 2>>"$work/err" &
  to_stdout=$!
  exec 4>"$work/fifo2"
  printf '%s\n' "$event" >&4
  for _ in $(seq 100); do [ -s "$work/live.txt" ] && break; sleep 0.1; done
  grep -q "HEX 555555" "$work/live.txt" || { echo "signal_$sig: the first remote was not printed when heard"; last_ok=0; }
  printf '%s\n' "$later" >&4
  sleep 0.3
  kill -"$sig" "$to_file" "$to_stdout"
  wait "$to_file"; rc_file=$?
  wait "$to_stdout"; rc_stdout=$?
  exec 3>&- 4>&-
  [ "$rc_file" -eq 1 ] && [ "$rc_stdout" -eq 0 ] || { echo "signal_$sig: exit $rc_file and $rc_stdout, want 1 and 0"; cat "$work/err"; last_ok=0; }
  grep -q "HEX 555555 .*seen 2 times" "$work/live.txt" || { echo "signal_$sig: no table:"; cat "$work/live.txt"; last_ok=0; }
  grep -q "HEX 555555 .*seen 2 times" "$work/live.log" && grep -q "HEX 5B9050 .*seen 1 time" "$work/live.log" ||
    { echo "signal_$sig: -o FILE not completed:"; ls -a "$work"; cat "$work/live.log"; last_ok=0; }
  done_case "live_session_ended_by_SIG$sig"
done
set +m
if ls -a "$work" | grep -q '\.part$'; then echo "temporary files left: $(ls -a "$work")"; failed=$((failed + 1)); fi

# --- frequency, preset and what import tells about each code
run export_frequency_and_preset 0 "" -- export 1 --format sub --frequency 315 --preset ook270 --te 350 -o "$work/us.sub"
grep -qxF "Frequency: 315000000" "$work/us.sub" && grep -qxF "Preset: FuriHalSubGhzPresetOok270Async" "$work/us.sub" ||
  { echo "export_frequency_and_preset:"; cat "$work/us.sub"; last_ok=0; }
done_case export_frequency_and_preset
run import_key_file_te_and_frequency 0 "" -- import "$work/us.sub"
expect_in_out import_key_file_te_and_frequency "jumpers 00000000000F  te 350 µs  315 MHz"
done_case import_key_file_te_and_frequency
"$cli" export 0xA484B0 --format ook --frame 1527 --te 320 --frequency 868.35 >"$work/sc.ook"
run import_measured_te_and_frame 1 "" -- import --json "$work/sc.ook"
expect_in_out import_measured_te_and_frame '"te":320,"frame":"1527","frequency":868350000}'
done_case import_measured_te_and_frame

# --- --unique counts repeats; a byte-order mark is skipped; 0b is binary
# A count is of presses: rtl_433's events for the repeats of one press (the same code
# within a second) count once, as the repeats inside one ;ook section do; two sections
# are two presses.
{ printf '\xEF\xBB\xBF'; sed -n 2p "$fixtures/events.json"; sed -n 2p "$fixtures/events.json"
  sed -n 2p "$fixtures/events.json" | sed 's/12:00:01/12:00:09/'
  sed -n 4p "$fixtures/events.json"; sed -n 2p "$fixtures/events.json"; } >"$work/repeats.json"
run import_unique 1 "" -- import --unique "$work/repeats.json"
expect_out import_unique "$work/repeats.json:1  HEX 555555  DEC 5592405  BIN 010101010101010101010101  jumpers FFFFFFFFFFFF  seen 3 times
$work/repeats.json:4  HEX 5B9050  DEC 6000720  BIN 010110111001000001010000  jumpers none (pair 10 at A2, A4)  seen 1 time"
done_case import_unique
{ "$cli" export 0x555530 --format ook; "$cli" export 0x555530 --format ook | sed '1,3d'; } >"$work/two_presses.ook"
run import_unique_ook_sections_are_presses 0 "" -- import --unique "$work/two_presses.ook"
expect_in_out import_unique_ook_sections_are_presses "HEX 555530"
expect_in_out import_unique_ook_sections_are_presses "seen 2 times"
done_case import_unique_ook_sections_are_presses
run decode_0b_is_binary 0 "" -- decode 0b0101
expect_in_out decode_0b_is_binary "HEX      000005"
done_case decode_0b_is_binary

# --- batch: - reads one code a line
printf 'FFFFFFFF0000\n\n 111111111111 \n' >"$work/jumpers.txt"
stdin=$work/jumpers.txt run encode_batch 0 "" -- encode --json -
[ "$(grep -c '"jumpers"' "$work/out")" -eq 2 ] && expect_in_out encode_batch '"hex":"FFFFFF"'
done_case encode_batch
printf '0x555500\n5B9050\n' >"$work/codes.in"
stdin=$work/codes.in run decode_batch 1 "" -- decode --json -
[ "$(wc -l <"$work/out")" -eq 2 ] || { echo "decode_batch: not two lines"; last_ok=0; }
done_case decode_batch
stdin=$work/codes.in run export_batch 0 "" -- export - --format pulses --repeats 1
[ "$(wc -l <"$work/out")" -eq 2 ] || { echo "export_batch: not two lines"; last_ok=0; }
done_case export_batch

# A bad line in a batch stops it with exit 2, and every line before it is written, on every
# command that reads one a line.
printf 'FFFFFFFF0000\n111111111111\nBAD\n000000000000\n' >"$work/bad3.txt"
printf '0x555500\n0xFFFFFF\nzz\n0x000001\n' >"$work/bad3.codes"
for c in "encode --json -:2:txt" "encode -:2:txt" "decode -:2:codes" "decode --json -:2:codes" \
  "export - --format rcswitch:8:txt" "export - --format pulses:2:codes"; do
  IFS=: read -r args lines input <<<"$c"
  name="batch_keeps_lines_before_a_bad_one_$(tr -c 'a-z0-9' _ <<<"$args")"
  # shellcheck disable=SC2086
  stdin=$work/bad3.$input run "$name" 2 "-:3: " -- $args
  [ "$(wc -l <"$work/out")" -eq "$lines" ] || { echo "$name: $(wc -l <"$work/out") lines, want $lines"; last_ok=0; }
  done_case "$name"
done

# A batch prints one line for each input line, with its number and text (JSON too), so
# that a script can line them up across blank lines.
printf '0x555500\n\nFFFFFFFF1000\n' >"$work/lined.txt"
stdin=$work/lined.txt run decode_batch_lines_up 0 "" -- decode -
expect_out decode_batch_lines_up "-:1  0x555500  HEX 555500  DEC 5592320  BIN 010101010101010100000000  jumpers FFFFFFFF0000
-:3  FFFFFFFF1000  HEX 5555C0  DEC 5592512  BIN 010101010101010111000000  jumpers FFFFFFFF1000"
done_case decode_batch_lines_up
stdin=$work/lined.txt run decode_json_batch_lines_up 0 "" -- decode --json -
expect_in_out decode_json_batch_lines_up '{"line":3,"input":"FFFFFFFF1000","code":5592512,'
done_case decode_json_batch_lines_up

# The spellings of rtl_433 and of the SDR tools: a rate with a fraction, a frequency in M.
run rate_with_a_fraction 0 "" -- export 1 --format cs8 --rate 2.4M -o "$work/p_2400k.cs8"
[ "$(stat -c %s "$work/p_2400k.cs8")" -gt 96000 ] || { echo "rate_with_a_fraction: too few samples"; last_ok=0; }
done_case rate_with_a_fraction
run frequency_as_rtl_433_writes_it 0 "" -- export 1 --format ook --frequency 433.92M
expect_in_out frequency_as_rtl_433_writes_it ";freq1 433920000"
done_case frequency_as_rtl_433_writes_it
# Binary samples are not written to a terminal (script gives the command one).
script -qec "$cli export 1 --format cu8" /dev/null >"$work/tty" 2>&1
last_ok=1
grep -q "binary samples are not written to a terminal" "$work/tty" ||
  { echo "samples_to_a_terminal: $(head -c 200 "$work/tty" | tr -c '[:print:]\n' .)"; last_ok=0; }
done_case samples_to_a_terminal

# --- a live pipe: each event is printed while the producer still runs. The producer sends
# its second line only after it has seen the first one come out, or gives up after 10 s.
rm -f "$work/live.out" "$work/seen"
event=$(sed -n 2p "$fixtures/events.json")
{
  echo "$event"
  for _ in $(seq 100); do
    [ -s "$work/live.out" ] && { touch "$work/seen"; break; }
    sleep 0.1
  done
  echo "${event/12:00:01/12:00:05}"
} | "$cli" import - >"$work/live.out" 2>"$work/err"
last_ok=1
[ -e "$work/seen" ] || { echo "live_pipe: the first event was not printed before the second came"; last_ok=0; }
[ "$(wc -l <"$work/live.out")" -eq 2 ] || { echo "live_pipe: not two lines"; last_ok=0; }
done_case live_pipe

# --- the version and every help: the options of the command and the exit codes
run version 0 "" -- --version
grep -qE '^remote-codes-cli [0-9]+\.[0-9]+\.[0-9]+$' "$work/out" || { echo "version: $(cat "$work/out")"; last_ok=0; }
done_case version
run help_before_the_command 0 "" -- --help export
expect_in_out help_before_the_command "--repeats N"
expect_in_out help_before_the_command "Exit codes: 0 done"
done_case help_before_the_command
for c in encode decode random export import; do
  run "help_$c" 0 "" -- "$c" --help
  expect_in_out "help_$c" "-o,--output FILE"
  [ "$(tail -n 1 "$work/out" | grep -c '3 import found no remote codes')" -eq 1 ] ||
    { echo "help_$c: the last line is not the exit codes"; last_ok=0; }
  [ "$(grep -c '^Exit codes' "$work/out")" -eq 1 ] || { echo "help_$c: the exit codes more than once"; last_ok=0; }
  done_case "help_$c"
done

# simdjson (a library of its own) is loaded by `import` alone, through the program's module
# found from the program's place; the other commands start without it. The dynamic
# loader's own account (LD_DEBUG=files) names every library a run loads.
# loads_simdjson NAME PROGRAM WANT ARGS...: WANT is yes or no.
loads_simdjson() {
  local name=$1 program=$2 want=$3 got=no
  shift 3
  LD_DEBUG=files "$program" "$@" >/dev/null 2>"$work/loads"
  grep -q 'file=.*remote-codes-cli-json.so .*generating link map' "$work/loads" &&
    grep -q 'file=libsimdjson[^ ]* .*generating link map' "$work/loads" && got=yes
  grep -q 'file=libsimdjson' "$work/loads" && [ "$got" = no ] && got=without_module
  [ "$got" = "$want" ] || { echo "$name: simdjson loaded: $got, want $want"; last_ok=0; }
}
if ldd "$cli" | grep -q simdjson || [ -f "$(dirname "$cli")/remote-codes-cli-json.so" ]; then
  last_ok=1
  loads_simdjson simdjson_only_for_import "$cli" no encode FFFFFFFF0000
  loads_simdjson simdjson_only_for_import "$cli" no decode --json 0x555500
  loads_simdjson simdjson_only_for_import "$cli" yes import "$fixtures/events.json"
  done_case simdjson_only_for_import
fi

if [ -n "$build" ]; then
  last_ok=1
  cmake --install "$build" --prefix "$work/prefix" >/dev/null || last_ok=0
  for f in bin/remote-codes-cli bin/remote-codes share/man/man1/remote-codes-cli.1; do
    [ -s "$work/prefix/$f" ] || { echo "installed: $f is missing"; last_ok=0; }
  done
  # Installed, the program finds its module in its own library folder.
  [ -f "$(dirname "$cli")/remote-codes-cli-json.so" ] &&
    loads_simdjson installed_import_loads_its_module "$work/prefix/bin/remote-codes-cli" yes \
      import "$fixtures/events.json"
  done_case install_beside_the_window_program
fi

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
