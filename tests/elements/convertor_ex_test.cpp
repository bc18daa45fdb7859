// TplConvertorEx: one operation per mode, and the link the schema takes for its mode.
#include "elements/convertor_ex.hpp"

#include <gtest/gtest.h>

#include <string>

#include "core/convert.hpp"
#include "element_test.hpp"

namespace {

// Fires records into the operations of one convertor and checks what comes out, what it remembers
// and which operation its mode selects. SetUp joins the convertor's output to a sink, so a
// conversion shows up as an entry in out.seen. The table loops clear that list before each row,
// because convertor and sink live for the whole test.
class ConvertorExTest : public ElementTest {
 protected:
  void SetUp() override {
    ElementTest::SetUp();
    convertor.converted = out.in();
  }
  TplConvertorEx convertor;
  Sink out;
};

// Parsing stops at the first character that is not a binary digit, so "10a1" gives binary 10,
// which is 2. Longer input keeps the low 32 bits: 33 ones end as -1, and a one followed by 32
// zeros is 2^32, which ends as 0.
TEST_F(ConvertorExTest, BinaryValueOfLeadingDigits) {
  const struct {
    const char* name;
    const char* input;
    int32_t expected;
  } rows[] = {
      {"plain", "101", 5},
      {"stops_at_other_character", "10a1", 2},
      {"leading_space_gives_zero", " 1", 0},
      {"empty_text", "", 0},
      {"code_of_floating_address", "010101010101010100000000", 5592320},
      {"thirty_two_ones_is_minus_one", "11111111111111111111111111111111", -1},
      {"thirty_three_ones_wrap", "111111111111111111111111111111111", -1},
      {"one_then_thirty_two_zeros_wraps_to_zero", "100000000000000000000000000000000", 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    out.seen.clear();
    fire_string(link<&TplConvertorEx::convert_binary_value>(0, convertor), row.input);
    ASSERT_EQ(out.seen.size(), 1U);
    EXPECT_EQ(out.seen[0].kind, TData::kInteger);
    EXPECT_EQ(out.seen[0].integer, row.expected);
    EXPECT_EQ(convertor.last_number, row.expected);
    // This operation remembers the text it was given, whereas the digit operations below remember
    // the text they produced.
    EXPECT_EQ(convertor.last_text.str(), row.input);
  }
}

struct DigitsRow {
  const char* name;
  TData value;
  int32_t digits;
  std::string expected;
};

// The digit count is a minimum width taken modulo 16: 22 pads 5 to six digits, 16 acts as 0 and
// pads nothing, and 16777216 keeps its seven digits although six are asked for.
TEST_F(ConvertorExTest, HexDigits) {
  const DigitsRow rows[] = {
      {"six_digits_keep_leading_zeros", integer(255), 6, "0000FF"},
      {"upper_case", integer(0xABCDEF), 6, "ABCDEF"},
      {"minus_one_is_eight_digits", integer(-1), 6, "FFFFFFFF"},
      {"wider_than_digits", integer(16777216), 6, "1000000"},
      {"zero_with_digits_zero", integer(0), 0, "0"},
      {"digits_taken_modulo_16", integer(5), 22, "000005"},
      {"digits_16_is_zero", integer(5), 16, "5"},
      {"decimal_text_from_the_edit", text("5592320"), 6, "555500"},
      {"non_number_text_is_zero", text("x"), 6, "000000"},
  };
  for (const DigitsRow& row : rows) {
    SCOPED_TRACE(row.name);
    out.seen.clear();
    convertor.digits = row.digits;
    TData event = row.value;
    fire(link<&TplConvertorEx::convert_hex_digits>(0, convertor), event);
    ASSERT_EQ(out.seen.size(), 1U);
    EXPECT_EQ(out.seen[0].kind, TData::kString);
    EXPECT_EQ(out.seen[0].string.str(), row.expected);
    EXPECT_EQ(convertor.last_text.str(), row.expected);
  }
}

// Here the width is not reduced modulo 16: 24 would become 8, yet zero must come out as 24 zeros.
TEST_F(ConvertorExTest, BinaryDigits) {
  const DigitsRow rows[] = {
      {"twenty_four_digits", integer(0x5B9050), 24, "010110111001000001010000"},
      {"zero_in_twenty_four", integer(0), 24, std::string(24, '0')},
      {"wider_than_digits", integer(16777216), 24, "1000000000000000000000000"},  // 1 and 24 zeros
      {"minus_one_is_thirty_two_ones", integer(-1), 24, std::string(32, '1')},
      {"zero_with_digits_zero", integer(0), 0, "0"},
  };
  for (const DigitsRow& row : rows) {
    SCOPED_TRACE(row.name);
    out.seen.clear();
    convertor.digits = row.digits;
    TData event = row.value;
    fire(link<&TplConvertorEx::convert_binary_digits>(0, convertor), event);
    ASSERT_EQ(out.seen.size(), 1U);
    EXPECT_EQ(out.seen[0].string.str(), row.expected);
    EXPECT_EQ(convertor.last_text.str(), row.expected);
  }
}

TEST_F(ConvertorExTest, SourceWinsOverTheEvent) {
  Source source{integer(3)};
  convertor.source = source.out();
  convertor.digits = 4;
  // Taking the event's 15 would give "1111" instead of the source's 3 as "0011".
  fire_integer(link<&TplConvertorEx::convert_binary_digits>(0, convertor), 15);
  ASSERT_EQ(out.seen.size(), 1U);
  EXPECT_EQ(out.seen[0].string.str(), "0011");
}

TEST_F(ConvertorExTest, ConvertLinkFollowsTheMode) {
  // The same input "11" through the link of each mode shows which operation it reaches.
  const struct {
    const char* name;
    uint8_t mode;
    bool connected;
    // Decimal 11 is hex B and binary 1011, while "11" read as binary is 3, so each operation has
    // its own result. The digit count stays at its default, which must add no padding here.
    TData expected;
  } rows[] = {
      {"hex_digits", TplConvertorEx::kHexDigits, true, text("B")},
      {"binary_value", TplConvertorEx::kBinaryValue, true, integer(3)},
      {"binary_digits", TplConvertorEx::kBinaryDigits, true, text("1011")},
      {"no_operation_for_mode_5", 5, false, TData{}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    out.seen.clear();
    convertor.mode = row.mode;
    const Link convert = convertor.convert_link(3);
    EXPECT_EQ(convert.connected(), row.connected);
    fire_string(convert, "11");
    if (!row.connected) {
      EXPECT_TRUE(out.seen.empty());
      continue;
    }
    EXPECT_EQ(convert.index, 3);
    ASSERT_EQ(out.seen.size(), 1U);
    EXPECT_EQ(out.seen[0].kind, row.expected.kind);
    // Comparing as text covers integer and string rows alike; the kind check before it keeps
    // integer 3 apart from text "3".
    EXPECT_EQ(as_string(out.seen[0]).str(), as_string(row.expected).str());
  }
}

}  // namespace
