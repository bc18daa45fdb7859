// The hexadecimal text rule of the edit on any bytes: a value exactly when the text is
// non-empty and all ASCII hexadecimal digits, equal to a shift-and-or reference that keeps
// the low 32 bits.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/hex_text.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::optional<uint32_t> value = hex_text_value(text);

  constexpr std::string_view kDigits = "0123456789abcdef0123456789ABCDEF";
  bool all_hex = !text.empty();
  uint32_t reference = 0;
  for (const char c : text) {
    const std::size_t at = kDigits.find(c);
    if (at == std::string_view::npos) {
      all_hex = false;
      break;
    }
    reference = (reference << 4) | static_cast<uint32_t>(at & 15);
  }
  if (value.has_value() != all_hex) std::abort();
  if (value && *value != reference) std::abort();
  return 0;
}
