// The hexadecimal text rule of the edit, on its own: which texts give a number, and which
// give none (the edit then puts its last good text back, or "0" for an empty text).
#include "core/hex_text.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

struct HexTextRow {
  const char* name;
  std::string text;
  std::optional<uint32_t> expected;
};

TEST(HexText, ValueOrNone) {
  const HexTextRow rows[] = {
      {"lower_case", "5b9050", 6000720u},
      {"upper_case", "5B9050", 6000720u},
      {"mixed_case", "aBcDeF", 0xABCDEFu},
      {"leading_zeros", "000003", 3u},
      {"wraps_modulo_2_32", "123456789", 0x23456789u},
      {"all_ones", "FFFFFFFF", 0xFFFFFFFFu},
      {"long_text_keeps_last_eight_digits", std::string(1000, '1') + "0", 0x11111110u},
      {"empty", "", std::nullopt},
      {"letter_after_f", "12G4", std::nullopt},
      {"lower_letter_after_f", "g", std::nullopt},
      {"prefix", "0x10", std::nullopt},
      {"blank", "1 2", std::nullopt},
      {"sign", "-1", std::nullopt},
      {"zero_byte",
       std::string("1\0"
                   "2",
                   3),
       std::nullopt},
      {"cyrillic_a_in_cp1251", "\xE0", std::nullopt},          // looks like a Latin "a"
      {"cyrillic_capital_a_in_cp1251", "\xC0", std::nullopt},  // looks like "A"
  };
  for (const HexTextRow& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(hex_text_value(row.text), row.expected);
  }
}

}  // namespace
