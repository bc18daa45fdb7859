#include "core/hex_text.hpp"

std::optional<uint32_t> hex_text_value(std::string_view text) {
  if (text.empty()) return std::nullopt;
  uint32_t n = 0;
  for (const char c : text) {
    // Only A-Z are lowered: a Windows-1251 letter stays what it is and is refused below.
    const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    uint32_t digit;
    if (lower >= '0' && lower <= '9') {
      digit = static_cast<uint32_t>(lower - '0');
    } else if (lower >= 'a' && lower <= 'f') {
      digit = static_cast<uint32_t>(lower - 'a' + 10);
    } else {
      return std::nullopt;
    }
    n = n * 16 + digit;  // wraps modulo 2^32
  }
  return n;
}
