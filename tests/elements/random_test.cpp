// TPLRandom and the shared generator state, alone and in the random-code chain
// (generator -> and with the mask -> 24 binary digits).
#include "elements/random.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "element_test.hpp"
#include "elements/convertor_ex.hpp"
#include "elements/math.hpp"
#include "elements/memory.hpp"

namespace {

class RandomTest : public ElementTest {
 protected:
  void SetUp() override {
    ElementTest::SetUp();
    random_state().reset();
    random.minimum = 0.0;
    random.maximum = 16777215.0;
    random.random_value = out.in();
  }
  void TearDown() override {
    random_state().reset();
    ElementTest::TearDown();
  }
  int32_t state() {
    TData answer;
    read(link<&TPLRandom::generator_state>(0, random), answer);
    EXPECT_EQ(answer.kind, TData::kInteger);
    return answer.integer;
  }
  TPLRandom random;
  Sink out;
};

TEST_F(RandomTest, SequenceFromTheFixedStart) {
  EXPECT_EQ(state(), 305419896);
  // state * 134775813 + 1 modulo 2^32; the random value is state / 256 - 0.5, rounded.
  const struct {
    const char* name;
    uint32_t state;
    int32_t value;
    uint32_t masked;
  } steps[] = {
      {"first", 3411775577U, 13327248, 0x5B9050},
      {"second", 2046801342U, 7995317, 0xFFB5B0},
      {"third", 3651437751U, 14263428, 0xA484B0},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.name);
    out.seen.clear();
    fire_empty(link<&TPLRandom::generate>(0, random));
    EXPECT_EQ(random_state().state, step.state);
    EXPECT_EQ(state(), static_cast<int32_t>(step.state));  // bits read as signed
    EXPECT_EQ(random_state().state & 0xFFFFF0U, step.masked);
    ASSERT_EQ(out.seen.size(), 1U);
    EXPECT_EQ(out.seen[0].kind, TData::kInteger);
    EXPECT_EQ(out.seen[0].integer, step.value);
  }
  EXPECT_LT(state(), 0);  // the third state has its top bit set
}

TEST_F(RandomTest, ValuesStayInRange) {
  int32_t lowest = INT32_MAX;
  int32_t highest = INT32_MIN;
  for (int i = 0; i < 200000; ++i) {
    fire_empty(link<&TPLRandom::generate>(0, random));
    const int32_t v = out.seen.back().integer;
    out.seen.clear();
    lowest = std::min(lowest, v);
    highest = std::max(highest, v);
  }
  EXPECT_GE(lowest, 0);
  EXPECT_LE(highest, 16777215);
  // The draws spread over the range rather than sticking to one end.
  EXPECT_LT(lowest, 1000);
  EXPECT_GT(highest, 16776000);
}

// Generators pinned to the ends of [0, 1).
double lowest_draw() { return 0.0; }
double highest_draw() { return 4294967295.0 / 4294967296.0; }
double middle_draw() { return 0.5; }

TEST_F(RandomTest, EndsOfTheGeneratorRange) {
  const struct {
    const char* name;
    double (*generator)();
    double minimum;
    double maximum;
    int32_t expected;
  } rows[] = {
      {"zero_gives_minimum", lowest_draw, 0.0, 16777215.0, 0},
      {"just_below_one_gives_maximum", highest_draw, 0.0, 16777215.0, 16777215},
      // 0.5 * 6 + 1 - 0.5 = 3.5, which rounds to the even 4.
      {"tie_rounds_to_even", middle_draw, 1.0, 6.0, 4},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    out.seen.clear();
    random.generator = row.generator;
    random.minimum = row.minimum;
    random.maximum = row.maximum;
    fire_empty(link<&TPLRandom::generate>(0, random));
    ASSERT_EQ(out.seen.size(), 1U);
    EXPECT_EQ(out.seen[0].integer, row.expected);
  }
  EXPECT_EQ(random_state().state, RandomState::kStart);  // those generators left it alone
}

TEST_F(RandomTest, RandomCodeChainMasksTheNewState) {
  // The value the generator fires is ignored: the math element reads the state itself.
  TPLMath mask_and;
  TPLMemory mask;
  TplConvertorEx to_binary;
  mask.set_initial_value(integer(16777200));
  mask_and.operation = TPLMath::kBitwiseAnd;
  mask_and.set_initial_result(0.0);
  mask_and.first_operand = link<&TPLRandom::generator_state>(0, random);
  mask_and.second_operand = link<&TPLMemory::value>(0, mask);
  mask_and.result = link<&TplConvertorEx::convert_binary_digits>(0, to_binary);
  to_binary.digits = 24;
  to_binary.source = link<&TPLMath::last_result>(0, mask_and);
  to_binary.converted = out.in();
  random.random_value = link<&TPLMath::compute>(0, mask_and);

  for (const char* expected :
       {"010110111001000001010000", "111111111011010110110000", "101001001000010010110000"}) {
    SCOPED_TRACE(expected);
    out.seen.clear();
    fire_empty(link<&TPLRandom::generate>(0, random));
    ASSERT_EQ(out.seen.size(), 1U);
    EXPECT_EQ(out.seen[0].string.str(), expected);
  }
}

}  // namespace
