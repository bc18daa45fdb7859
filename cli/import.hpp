#pragma once
// `import FILE|-`: the codes in rtl_433's JSON lines, .ook pulse text, or a key/raw file.
//
// JSON lines stream: each event's codes are printed as its line is read, so rtl_433 can be
// piped in live. The first bad line stops the run with exit 2; its message says how many
// codes were printed before it. Pulse and key files are read whole (at most 16 MiB) and
// print nothing unless the whole file is good.

#include <cstdio>
#include <string>

namespace cli {

// Returns the exit code: 0, 1 if a code had no jumper form, 2 for bad input. Codes go to
// `out`; a bad input gets one line on `err`.
int run_import(const std::string& path, bool json, std::FILE* out, std::FILE* err);
// The same on an open stream named `path` in messages; `live` flushes after every code.
int import_stream(std::FILE* file, const std::string& path, bool json, bool live, std::FILE* out,
                  std::FILE* err);

}  // namespace cli
