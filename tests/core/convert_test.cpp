// The conversion rules between value kinds, over named examples.
#include "core/convert.hpp"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <limits>
#include <locale>
#include <string>

namespace {

struct TextToIntegerRow {
  const char* name;
  const char* text;
  int32_t expected;
};

TEST(Convert, TextToInteger) {
  const TextToIntegerRow rows[] = {
      {"empty", "", 0},
      {"digits_then_letters", "12ab", 12},
      {"leading_blank_stops_at_once", " 5", 0},
      {"letter_only", "x", 0},
      {"lone_minus", "-", 0},
      {"plus_sign", "+7", 7},
      {"minus_sign", "-7", -7},
      {"wraps_modulo_2_32", "4294967297", 1},
      {"int_min", "-2147483648", std::numeric_limits<int32_t>::min()},
      {"two_signs", "--5", 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(text_to_integer(row.text), row.expected);
  }
}

struct TextToRealRow {
  const char* name;
  const char* text;
  double expected;
};

TEST(Convert, TextToReal) {
  const TextToRealRow rows[] = {
      {"empty", "", 0.0},
      {"comma_is_skipped", "1,5", 15.0},
      {"exponent", "1.5e2", 150.0},
      {"second_point_ends", "2.5.1", 2.5},
      {"plus_is_skipped", "+1.5", 1.5},
      {"negative", "-2.25", -2.25},
      {"upper_exponent_negative", "25E-1", 2.5},
      {"fraction", "0.1", 0.1},
      {"zero_times_huge_power", "0e99999", 0.0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_DOUBLE_EQ(text_to_real(row.text), row.expected);
  }
}

// Texts of thousands of digits whose exponent brings the number back into range: the
// running value must stay finite on the way, so the number written comes out.
struct LongTextRow {
  const char* name;
  const char* head;
  int zeros;  // this many zeros follow `head`
  const char* tail;
  double expected;
};

TEST(Convert, TextToRealOfLongMantissas) {
  const double inf = std::numeric_limits<double>::infinity();
  const LongTextRow rows[] = {
      {"mantissa_past_range_then_e_minus_4990", "1", 4933, "e-4990", 1e-57},
      {"mantissa_past_range_then_e_minus_4940", "1", 4933, "e-4940", 1e-7},
      {"mantissa_past_range_lands_high", "1", 4940, "e-4800", 1e140},
      {"twenty_thousand_digits_back_to_one", "1", 20000, "e-20000", 1.0},
      {"leading_digits_kept", "123", 5000, "e-5000", 123.0},
      {"fraction_after_long_integer_negligible", "7", 5000, ".999e-5000", 7.0},
      {"negative_long_mantissa", "-5", 5000, "e-5001", -0.5},
      {"leading_fraction_zeros_then_huge_exponent", "0.", 4999, "3e5000", 3.0},
      {"ten_thousand_fraction_zeros", "0.", 10000, "25e10001", 2.5},
      {"too_large_stays_infinite", "1", 5000, "", inf},
      {"too_small_is_zero", "0.", 5000, "1", 0.0},
      {"long_mantissa_lowest_exponent_is_zero", "1", 5000, "e-2147483648", 0.0},
      {"tiny_mantissa_highest_exponent_is_infinite", "0.", 5000, "1e2147483647", inf},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const std::string text =
        row.head + std::string(static_cast<std::size_t>(row.zeros), '0') + row.tail;
    const double x = text_to_real(text);
    EXPECT_FALSE(std::isnan(x));
    EXPECT_DOUBLE_EQ(x, row.expected);
  }
}

struct RealToTextRow {
  const char* name;
  double value;
  const char* expected;
};

const RealToTextRow kRealToTextRows[] = {
    {"zero", 0.0, "0"},
    {"negative_zero", -0.0, "0"},
    {"whole", 3.0, "3"},
    {"hundred", 100.0, "100"},
    {"half", 0.5, "0.5"},
    {"tenth", 0.1, "0.1"},
    {"small", 0.00125, "0.00125"},
    {"beyond_15_digits", 1e20, "100000000000000000000"},
    {"negative_fraction", -2.25, "-2.25"},
    {"fifteen_significant", 1.0 / 3.0, "0.333333333333333"},
    {"carry_into_sixteenth_digit", 9.9999999999999995, "10"},
    {"not_a_number", std::nan(""), "NAN"},
    {"infinity", std::numeric_limits<double>::infinity(), "INF"},
    {"minus_infinity", -std::numeric_limits<double>::infinity(), "-INF"},
};

TEST(Convert, RealToText) {
  for (const auto& row : kRealToTextRows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(real_to_text(row.value), row.expected);
  }
}

// The user's locale is in force once the application object exists; ru_RU.UTF-8 writes
// 3.5 as "3,5". The same texts must come out under it, and the same numbers be read.
#ifdef _WIN32
// The Windows C library's name for it. Its C++ library knows no named locale ("C" only),
// so there the C locale alone is set.
constexpr const char* kCommaLocale = "Russian_Russia.1251";
#else
constexpr const char* kCommaLocale = "ru_RU.UTF-8";
#endif

class ConvertUnderCommaLocale : public ::testing::Test {
 protected:
  void SetUp() override {
#ifdef __EMSCRIPTEN__
    // The browser build's C library knows the C and C.UTF-8 locales only; any name is taken
    // as C.UTF-8, and every one of them writes 3.5 as "3.5".
    GTEST_SKIP() << "no locale with a decimal comma exists in the browser build";
#endif
    saved_c_ = std::setlocale(LC_ALL, nullptr);
    // Missing from the machine is a failure, not a skip: scripts/deps generates it.
    ASSERT_NE(std::setlocale(LC_ALL, kCommaLocale), nullptr) << kCommaLocale << " is not generated";
#ifndef _WIN32
    saved_cpp_ = std::locale::global(std::locale(kCommaLocale));
#endif
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 3.5);
    ASSERT_STREQ(probe, "3,5") << "the locale does not write a decimal comma";
  }
  void TearDown() override {
    std::locale::global(saved_cpp_);
    std::setlocale(LC_ALL, saved_c_.c_str());
  }

 private:
  std::string saved_c_;
  std::locale saved_cpp_;
};

TEST_F(ConvertUnderCommaLocale, RealToTextWritesAPoint) {
  for (const auto& row : kRealToTextRows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(real_to_text(row.value), row.expected);
  }
  EXPECT_EQ(as_string(TData::make_real(3.0)).str(), "3");
  EXPECT_DOUBLE_EQ(text_to_real("2.5"), 2.5);
  EXPECT_DOUBLE_EQ(text_to_real("2,5"), 25.0);
}

TEST(Convert, RealToTextOfTheSmallestDenormalEndsInItsDigits) {
  const std::string text = real_to_text(std::numeric_limits<double>::denorm_min());
  EXPECT_EQ(text.substr(0, 2), "0.");
  EXPECT_EQ(text.substr(text.size() - 15), "494065645841247");  // 4.94065645841247e-324
  EXPECT_EQ(text.size(), 2u + 323u + 15u);
}

struct RoundRow {
  const char* name;
  double value;
  int32_t expected;
};

TEST(Convert, RealToIntegerRoundsTiesToEven) {
  const RoundRow rows[] = {
      {"two_and_a_half_down", 2.5, 2},
      {"three_and_a_half_up", 3.5, 4},
      {"minus_two_and_a_half", -2.5, -2},
      {"below_half", 1.49, 1},
      {"low_32_bits_of_2_32_plus_3", 4294967299.0, 3},
      {"not_a_number_is_integer_indefinite", std::nan(""), 0},
      {"huge_is_integer_indefinite", 1e300, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(round_to_integer(row.value), row.expected);
  }
}

TEST(Convert, KindsConvertByTheTable) {
  EXPECT_EQ(as_string(TData::make_integer(std::numeric_limits<int32_t>::min())).str(),
            "-2147483648");
  EXPECT_EQ(as_string(TData::make_real(100.0)).str(), "100");
  EXPECT_EQ(as_integer(TData::make_string("12ab")), 12);
  EXPECT_EQ(as_integer(TData::make_real(3.5)), 4);
  EXPECT_DOUBLE_EQ(as_real(TData::make_string("1,5")), 15.0);
  EXPECT_DOUBLE_EQ(as_real(TData::make_integer(-7)), -7.0);

  TData unconnected;
  unconnected.kind = TData::kUnconnected;
  TData odd;
  odd.kind = 42;  // a kind outside the five behaves like empty
  for (const TData& d : {TData{}, unconnected, odd}) {
    EXPECT_TRUE(as_string(d).empty());
    EXPECT_EQ(as_integer(d), 0);
    EXPECT_EQ(as_real(d), 0.0);
  }
}

}  // namespace
