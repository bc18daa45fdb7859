// TPLConvertor in the binary-digits mode, alone and behind a math element as in the
// jumper encoder.
#include "elements/convertor.hpp"

#include <gtest/gtest.h>

#include <string>

#include "element_test.hpp"
#include "elements/math.hpp"

namespace {

// Fires integers into a convertor and checks the binary text that reaches the sink, first alone
// and then with a math element in front. SetUp asks for two digits, which the padding table
// overrides row by row.
class ConvertorTest : public ElementTest {
 protected:
  void SetUp() override {
    ElementTest::SetUp();
    convertor.digits = 2;
    convertor.converted = out.in();
  }
  TPLConvertor convertor;
  Sink out;
};

// The digit count only pads and never cuts: 4 in two digits is still "100". Zero or a negative
// count, down to INT32_MIN, leaves the number at its natural length of at least one digit.
TEST_F(ConvertorTest, BinaryDigitsPaddedToDigits) {
  const struct {
    const char* name;
    int32_t value;
    int32_t digits;
    std::string expected;
  } rows[] = {
      {"zero", 0, 2, "00"},
      {"one", 1, 2, "01"},
      {"two", 2, 2, "10"},
      {"three", 3, 2, "11"},
      {"four_needs_three_digits", 4, 2, "100"},
      {"five", 5, 2, "101"},
      {"minus_one_is_thirty_two_ones", -1, 2, std::string(32, '1')},
      {"digits_zero_still_one_digit", 0, 0, "0"},
      {"negative_digits_like_zero", 6, -5, "110"},
      {"lowest_digits_does_not_wrap", 1, INT32_MIN, "1"},
      {"wide_padding", 1, 8, "00000001"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    out.seen.clear();
    convertor.digits = row.digits;
    // `source` unconnected: the value comes from the event.
    fire_integer(link<&TPLConvertor::convert>(0, convertor), row.value);
    ASSERT_EQ(out.seen.size(), 1U);
    EXPECT_EQ(out.seen[0].kind, TData::kString);
    EXPECT_EQ(out.seen[0].string.str(), row.expected);
  }
}

TEST_F(ConvertorTest, OtherModeSwallowsTheEvent) {
  convertor.mode = 3;
  fire_integer(link<&TPLConvertor::convert>(0, convertor), 1);
  EXPECT_TRUE(out.seen.empty());
}

TEST_F(ConvertorTest, PullsFromMathLastResultRatherThanTheFiredValue) {
  // The jumper encoder's "1" path: index 2 + 1.0 = 3, and the convertor reads 3 back.
  TPLMath adder;
  adder.second_default = 1.0;
  adder.set_initial_result(0.0);
  // The convertor reads the adder back while the adder is still firing, so the sum must be stored
  // before the result goes out. A late store would leave the initial 0 to be read and give "00".
  adder.result = link<&TPLConvertor::convert>(0, convertor);
  convertor.source = link<&TPLMath::last_result>(0, adder);
  fire_integer(link<&TPLMath::compute>(0, adder), 2);
  ASSERT_EQ(out.seen.size(), 1U);
  EXPECT_EQ(out.seen[0].string.str(), "11");
}

}  // namespace
