#pragma once
// The number in a hexadecimal text, as an edit of the hexadecimal value kind reads it.
// Kept apart from the widget so that any text, typed or pasted, can be checked on its own.

#include <cstdint>
#include <optional>
#include <string_view>

// Digits 0-9, a-f and A-F from the left, each making n = 16 * n + digit, wrapping modulo
// 2^32 ("123456789" gives 0x23456789). Any other byte, or an empty text, gives no value.
std::optional<uint32_t> hex_text_value(std::string_view text);
