#pragma once
// `import FILE|-`: the codes in rtl_433's JSON lines, .ook pulse text, or a key/raw file.
//
// JSON lines stream: each event's codes are printed as soon as its line is complete, so
// rtl_433 can be piped in live. A line that cannot be read is named on the error stream and
// passed over, and the run ends with exit 2; other devices' events are passed over and
// counted, by model, on one line at the end. On a live input (not a regular file) lines
// before the first event that are none of the formats are passed over too, and --unique
// prints each code also when it is first seen. Pulse and key files are read whole (at most
// 16 MiB) and print nothing unless the whole file is good.

#include <cstdio>
#include <string>

#include "output.hpp"

namespace cli {

struct ImportOptions {
  bool json = false;
  // Each code once, in the order first seen, with how often it came; printed at the end.
  bool unique = false;
  // The name a flex decoder gives its events (its n=): their rows are read as remotes.
  std::string model;
};

// Exit codes of import.
enum ImportResult { kDone = 0, kNoJumperForm = 1, kBadInput = 2, kNoCodes = 3 };

// Codes go to `out`; a bad input, or one without codes, gets one line on `err`. Throws
// WriteError when `out` fails.
int run_import(const std::string& path, const ImportOptions& options, Output& out, std::FILE* err);
// The same on an open stream named `path` in messages.
int import_stream(std::FILE* file, const std::string& path, const ImportOptions& options,
                  Output& out, std::FILE* err);

}  // namespace cli
