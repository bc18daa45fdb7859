#pragma once
// `import FILE|-`: the codes in rtl_433's JSON lines, .ook pulse text, or a key/raw file.
//
// JSON lines stream: each event's codes are printed as soon as its line is complete, so
// rtl_433 can be piped in live. The first bad line stops the run with exit 2; its message
// says how many codes were printed before it. Pulse and key files are read whole (at most
// 16 MiB) and print nothing unless the whole file is good.

#include <cstdio>
#include <string>

#include "output.hpp"

namespace cli {

struct ImportOptions {
  bool json = false;
  // Each code once, in the order first seen, with how often it came; printed at the end.
  bool unique = false;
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
