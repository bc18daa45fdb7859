// TPLMath: the sum and the bitwise and, the nested firing of the result, and the
// `last result` data output.
#include "elements/math.hpp"

#include <gtest/gtest.h>

#include "core/convert.hpp"
#include "element_test.hpp"

namespace {

// Drives one math element through its compute link and checks both ways its result leaves: the
// record fired into the sink and the answer given by last_result. Operands come from connected
// sources, from defaults or from the event. SetUp connects the sink and starts from a result of
// 0.0, and the tests then change operation, operands or result type on the same element.
class MathTest : public ElementTest {
 protected:
  void SetUp() override {
    ElementTest::SetUp();
    math.result = out.in();
    math.set_initial_result(0.0);
  }
  // Takes the event by value and returns it as the firing left it, so a test can inspect the flags
  // in its kind afterwards.
  TData fire_compute(TData event) {
    fire(link<&TPLMath::compute>(0, math), event);
    return event;
  }
  TPLMath math;
  Sink out;
};

struct SumRow {
  const char* name;
  double first;
  double second_default;
  uint8_t result_type;
  TData expected;
};

TEST_F(MathTest, SumOfEventAndSecondDefault) {
  const SumRow rows[] = {
      {"index_two_plus_one", 2.0, 1.0, TPLMath::kIntegerResult, integer(3)},
      {"two_and_a_half_rounds_to_even", 1.5, 1.0, TPLMath::kIntegerResult, integer(2)},
      {"three_and_a_half_rounds_up", 2.5, 1.0, TPLMath::kIntegerResult, integer(4)},
      {"minus_two_and_a_half_rounds_to_even", -3.5, 1.0, TPLMath::kIntegerResult, integer(-2)},
      {"real_result_keeps_the_fraction", 1.5, 1.0, 1, real(2.5)},
      {"real_result_type_any_nonzero", 0.25, 0.5, 7, real(0.75)},
  };
  for (const SumRow& row : rows) {
    SCOPED_TRACE(row.name);
    out.seen.clear();
    math.second_default = row.second_default;
    math.result_type = row.result_type;
    // First operand unconnected with default 0.0: it is the event's value.
    const TData after = fire_compute(real(row.first));
    ASSERT_EQ(out.seen.size(), 1U);
    EXPECT_EQ(out.seen[0].kind, row.expected.kind);
    EXPECT_EQ(out.seen[0].integer, row.expected.integer);
    // Exact comparison works because the fractions used, such as 2.5 and 0.75, have exact binary
    // forms. Both number fields are compared, so the one the kind does not use must match a
    // freshly made record too.
    EXPECT_EQ(out.seen[0].real, row.expected.real);
    // The result went out nested in a fresh record: the event record was not armed.
    EXPECT_EQ(after.kind & TData::kContinue, 0);
  }
}

TEST_F(MathTest, SumIsSecondPlusFirstFromConnectedSources) {
  Source a{integer(40)};
  Source b{text("2.5")};
  math.first_operand = a.out();
  math.second_operand = b.out();
  math.first_default = 1000.0;  // a connected source wins over the default
  math.result_type = 1;
  fire_compute(TData{});
  ASSERT_EQ(out.seen.size(), 1U);
  // The text "2.5" is converted and added to 40; using the first default instead would give
  // 1002.5.
  EXPECT_EQ(out.seen[0].real, 42.5);
  EXPECT_EQ(math.last_value, 42.5);
}

// Rounding happens when the result is read, not when it is stored: 2.5 reads as 2 with the integer
// type, and as 2.5 once the type changes, with no computation in between.
TEST_F(MathTest, LastResultFollowsResultTypeAndErrorFlag) {
  TData answer;
  math.set_initial_result(2.5);
  math.last_result(answer, 0);
  EXPECT_EQ(answer.kind, TData::kInteger);
  EXPECT_EQ(answer.integer, 2);  // ties to even

  math.result_type = 1;
  math.last_result(answer, 0);
  EXPECT_EQ(answer.kind, TData::kReal);
  EXPECT_EQ(answer.real, 2.5);

  math.error = true;
  answer = integer(9);
  math.last_result(answer, 0);
  EXPECT_EQ(answer.kind, TData::kEmpty);

  math.set_initial_result(1.0);  // clears the error flag
  math.last_result(answer, 0);
  EXPECT_EQ(answer.kind, TData::kReal);
  EXPECT_EQ(answer.real, 1.0);
}

TEST_F(MathTest, UnknownOperationSetsErrorAndFiresNothing) {
  math.operation = 3;
  // A known result of 5.0 is in place first, so the empty answer below shows that the error hides
  // the old value.
  math.set_initial_result(5.0);
  fire_compute(integer(1));
  EXPECT_TRUE(out.seen.empty());
  EXPECT_TRUE(math.error);
  TData answer = integer(9);
  math.last_result(answer, 0);
  EXPECT_EQ(answer.kind, TData::kEmpty);

  math.operation = TPLMath::kSum;  // a defined operation clears it again
  math.second_default = 1.0;
  fire_compute(integer(1));
  EXPECT_FALSE(math.error);
  ASSERT_EQ(out.seen.size(), 1U);
  EXPECT_EQ(out.seen[0].integer, 2);
}

struct AndRow {
  const char* name;
  TData first;
  TData second;
  uint8_t result_type;
  TData expected;
};

// Operands are rounded to integers before the and: 2.5 and 3.5 become 2 and 4, which share no bit,
// so the result is 0. The mask 16777200 is 0xFFFFF0, which turns 0xCB5B9059 into 0x5B9050. The and
// itself needs more than 32 bits; only an integer result is cut to the low 32, so 2^40 + 5 comes
// out as 5 there and whole as a real.
TEST_F(MathTest, BitwiseAndOfRoundedOperands) {
  // -883191719 is 0xCB5B9059, the generator state after one step: top bit set.
  const AndRow rows[] = {
      {"state_with_top_bit_masked", integer(-883191719), integer(16777200), TPLMath::kIntegerResult,
       integer(0x5B9050)},
      {"both_negative_keep_twos_complement", integer(-1), integer(-2), TPLMath::kIntegerResult,
       integer(-2)},
      {"negative_against_positive", integer(-16), integer(0xFF), TPLMath::kIntegerResult,
       integer(0xF0)},
      {"operands_round_ties_to_even", real(2.5), real(3.5), TPLMath::kIntegerResult,
       integer(2 & 4)},
      {"text_operands_convert", text("12"), text("10"), TPLMath::kIntegerResult, integer(8)},
      // 2^40 + 1 needs the 64-bit width; only the low bit survives.
      {"wider_than_32_bits", real(1099511627777.0), integer(3), TPLMath::kIntegerResult,
       integer(1)},
      {"wide_result_keeps_low_32_bits_when_integer", real(1099511627776.0 + 5),
       real(1099511627776.0 + 7), TPLMath::kIntegerResult, integer(5)},
      {"wide_result_as_real", real(1099511627776.0 + 5), real(1099511627776.0 + 7), 1,
       real(1099511627776.0 + 5)},
  };
  Source a;
  Source b;
  math.operation = TPLMath::kBitwiseAnd;
  math.first_operand = a.out();
  math.second_operand = b.out();
  for (const AndRow& row : rows) {
    SCOPED_TRACE(row.name);
    out.seen.clear();
    // The links are made once and each read returns the current answer, so changing the answers is
    // enough for a new row.
    a.answer = row.first;
    b.answer = row.second;
    math.result_type = row.result_type;
    // Both operands are connected, so the event's 12345 must not affect any result.
    const TData after = fire_compute(integer(12345));
    ASSERT_EQ(out.seen.size(), 1U);
    EXPECT_EQ(out.seen[0].kind, row.expected.kind);
    EXPECT_EQ(out.seen[0].integer, row.expected.integer);
    EXPECT_EQ(out.seen[0].real, row.expected.real);
    EXPECT_EQ(after.kind & TData::kContinue, 0);
  }
}

}  // namespace
