#pragma once
// SIGINT, SIGTERM and SIGHUP while the program runs. Ctrl+C on `rtl_433 ... | remote-codes-cli
// import -` is how a live session ends, so while input is read a signal only ends the
// input: the handler writes a byte to a pipe that the reader polls beside its input, and the
// run then finishes as at the end of input (the --unique table, -o FILE renamed into place).
// A second signal, or one outside reading, ends the program at once; the temporary file of
// -o is removed then, so nothing half-written is left. A signal ignored by whoever started
// the program (nohup) stays ignored.

namespace cli {

// The temporary file being written, removed by a signal that ends the program; null when
// there is none.
void remove_on_signals(const char* temp);
// From now on a signal ends the input: returns the descriptor that becomes readable when
// one came (-1 where there is no such descriptor, on Windows).
int end_input_on_signals();
// The signal that ended the input, or 0.
int input_ended_by();

}  // namespace cli
