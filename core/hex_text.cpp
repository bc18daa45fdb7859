/*
 * Turns hexadecimal text into numbers, rejecting the whole text at the first byte that is no
 * digit.
 */
#include "core/hex_text.hpp"

std::optional<uint32_t> hex_text_value(std::string_view text) {
  if (text.empty()) return std::nullopt;
  uint32_t n = 0;
  for (const char c : text) {
    const int digit = hex_digit_value(c);
    if (digit < 0) return std::nullopt;
    n = n * 16 + static_cast<uint32_t>(digit);  // wraps modulo 2^32
  }
  return n;
}

std::optional<uint64_t> hex_number(std::string_view text, std::size_t max_digits) {
  // Sixteen digits fill 64 bits exactly, so the multiplication below cannot overflow.
  if (text.empty() || text.size() > max_digits || max_digits > 16) return std::nullopt;
  uint64_t n = 0;
  for (const char c : text) {
    const int digit = hex_digit_value(c);
    if (digit < 0) return std::nullopt;
    n = n * 16 + static_cast<uint64_t>(digit);
  }
  return n;
}
