// The pulse, key/raw and JSON readers on any bytes: only InputError, with one line of
// message, may come out, and every code they give fits in 24 bits; the JSON reader gives
// what nlohmann-json alone gives. The first byte picks the reader so that one corpus
// covers all three.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "codes/code.hpp"
#include "codes/formats.hpp"
#include "codes/parse.hpp"

namespace {
void check_message(const codes::InputError& e) {
  if (std::string_view(e.what()).find('\n') != std::string_view::npos) std::abort();
}
}  // namespace

// The program's quick reader of events, linked in here, in front of the full one.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  codes::use_event_fields_reader(rc_read_event_fields);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  try {
    std::vector<codes::FoundCode> found;
    switch (data[0] % 3) {
      case 0:
        found = codes::read_ook(text);
        break;
      case 1:
        found = codes::read_sub(text);
        break;
      default: {
        // Both readers of an event agree: the same codes, or the same message.
        std::vector<uint32_t> slow;
        std::string slow_error;
        codes::Rtl433Event slow_event;
        try {
          slow_event = codes::read_rtl433_event_by_nlohmann(text, 1, "", slow);
        } catch (const codes::InputError& e) {
          slow_error = e.what();
        }
        try {
          std::vector<uint32_t> quick;
          const codes::Rtl433Event quick_event = codes::read_rtl433_event(text, 1, "", quick);
          if (!slow_error.empty() || quick != slow || quick_event.remote != slow_event.remote ||
              quick_event.model != slow_event.model)
            std::abort();
        } catch (const codes::InputError& e) {
          if (e.what() != slow_error) std::abort();
          throw;
        }
        for (const uint32_t code : slow)
          if (code > codes::kMaxCode) std::abort();
      }
    }
    for (const codes::FoundCode& f : found)
      if (f.code > codes::kMaxCode || f.line == 0) std::abort();
  } catch (const codes::InputError& e) {
    check_message(e);
  }
  return 0;
}
