// The import command's driver on any bytes, as a stream: the reader with its line cap, the
// guess of the format from the first line and the printer, in text and JSON, each code
// alone, --unique and with a flex model named. It must end with 0 to 3, write whole lines
// of messages, and some when it ends with 2 (bad input) or 3 (no codes). Memory streams
// keep it fast; fuzzing runs on Linux.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "cli/import.hpp"
#include "codes/formats.hpp"

// The program's quick reader of events, linked in here, in front of the full one.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  codes::use_event_fields_reader(rc_read_event_fields);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static std::FILE* null = std::fopen("/dev/null", "wb");
  static cli::Output out(null, "/dev/null");
  for (const cli::ImportOptions options :
       {cli::ImportOptions{false, false}, cli::ImportOptions{true, false},
        cli::ImportOptions{false, true}, cli::ImportOptions{false, false, "PT"}}) {
    std::FILE* in = fmemopen(const_cast<uint8_t*>(data), size, "rb");
    char* message = nullptr;
    std::size_t length = 0;
    std::FILE* err = open_memstream(&message, &length);
    const int rc = cli::import_stream(in, "fuzz", options, out, err);
    std::fclose(in);
    std::fclose(err);
    const std::string_view text(message, length);
    if (rc < 0 || rc > 3) std::abort();
    if (rc >= 2 && text.empty()) std::abort();
    if (!text.empty() && text.back() != '\n') std::abort();
    std::free(message);
  }
  return 0;
}
