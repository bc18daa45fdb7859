// The import command's driver on any bytes, as a stream: the reader with its line cap, the
// guess of the format from the first line and the printer, in text and JSON. It must end
// with 0, 1 or 2, and write a message, of one line, exactly when it ends with 2 (or, ending
// with 0, to say there were no codes). Memory streams keep it fast; fuzzing runs on Linux.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "cli/import.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static std::FILE* out = std::fopen("/dev/null", "wb");
  for (const bool json : {false, true}) {
    std::FILE* in = fmemopen(const_cast<uint8_t*>(data), size, "rb");
    char* message = nullptr;
    std::size_t length = 0;
    std::FILE* err = open_memstream(&message, &length);
    const int rc = cli::import_stream(in, "fuzz", json, false, out, err);
    std::fclose(in);
    std::fclose(err);
    const std::string_view text(message, length);
    if (rc < 0 || rc > 2) std::abort();
    const bool no_codes_note = rc == 0 && text.find("no remote codes") != std::string_view::npos;
    if ((rc == 2) != !text.empty() && !no_codes_note) std::abort();
    if (!text.empty() && text.find('\n') != text.size() - 1) std::abort();
    std::free(message);
  }
  return 0;
}
