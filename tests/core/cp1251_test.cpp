// Windows-1251 <-> Unicode, at compile time for literals and at run time for any text.
#include "core/cp1251.hpp"

#include <gtest/gtest.h>

namespace {

TEST(Cp1251, LiteralsBecomeWindows1251Bytes) {
  constexpr std::string_view caption = "Код A/А"_cp1251;
  EXPECT_EQ(caption, std::string_view("\xCA\xEE\xE4 A/\xC0"));
  static_assert("ё№"_cp1251 == std::string_view("\xB8\xB9"));
}

TEST(Cp1251, EveryByteRoundTrips) {
  std::string all;
  for (int b = 1; b < 256; ++b) all.push_back(static_cast<char>(b));
  EXPECT_EQ(cp1251::from_utf8(cp1251::to_utf8(all)), all);
}

TEST(Cp1251, UnmappableAndMalformedTextBecomesQuestionMarks) {
  EXPECT_EQ(cp1251::from_utf8("a\xE2\x82\xAC"
                              "b"),
            "a\x88"
            "b");                                         // the euro sign exists
  EXPECT_EQ(cp1251::from_utf8("\xF0\x9F\x98\x80"), "?");  // an emoji does not
  EXPECT_EQ(cp1251::from_utf8("\xC3"), "?");              // truncated sequence
  EXPECT_EQ(cp1251::from_utf8("\xFF"
                              "a"),
            "?a");
}

}  // namespace
