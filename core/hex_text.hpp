#pragma once
// The number in a hexadecimal text, as an edit of the hexadecimal value kind reads it, and
// the one digit rule every hexadecimal text of the program goes through (the edit's, the
// command line's codes and seeds, and the files' keys and rows). Kept apart from the widget
// so that any text, typed or pasted, can be checked on its own.

#include <cstdint>
#include <optional>
#include <string_view>

// 0-9, a-f and A-F give 0 to 15; any other byte -1. Only ASCII letters count: a
// Windows-1251 letter that looks like "a" is not a digit.
inline int hex_digit_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Digits 0-9, a-f and A-F from the left, each making n = 16 * n + digit, wrapping modulo
// 2^32 ("123456789" gives 0x23456789). Any other byte, or an empty text, gives no value.
std::optional<uint32_t> hex_text_value(std::string_view text);

// 1 to `max_digits` (at most 16) hexadecimal digits and nothing else, without wrapping;
// anything else gives no value.
std::optional<uint64_t> hex_number(std::string_view text, std::size_t max_digits);
