// RcString: one block per text, shared by copies, holding any bytes of any length.
#include "core/data.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <utility>

namespace {

// Every byte value, NUL and 0xFF included, in order from `first`.
std::string bytes_of_length(std::size_t length, unsigned first = 0) {
  std::string text(length, '\0');
  for (std::size_t i = 0; i < length; ++i) text[i] = static_cast<char>((first + i) % 256);
  return text;
}

struct LengthRow {
  const char* name;
  std::size_t length;
};

// Lengths around the 16-byte header and the allocator's 8- and 16-byte steps.
const LengthRow kLengths[] = {
    {"one_byte", 1},     {"below_a_word", 7},      {"one_word", 8},          {"past_a_word", 9},
    {"header_size", 16}, {"past_header_size", 17}, {"all_byte_values", 256}, {"long", 5000},
};

TEST(RcString, HoldsEveryByteAtEveryLength) {
  for (const auto& row : kLengths) {
    SCOPED_TRACE(row.name);
    const std::string text = bytes_of_length(row.length, 200);
    const RcString s(text);
    EXPECT_FALSE(s.empty());
    EXPECT_EQ(s.size(), row.length);
    EXPECT_EQ(s.view(), text);
    EXPECT_EQ(s.str(), text);
  }
}

TEST(RcString, CopiesShareTheBlockAndOutliveTheOriginal) {
  for (const auto& row : kLengths) {
    SCOPED_TRACE(row.name);
    const std::string text = bytes_of_length(row.length);
    RcString copy;
    {
      const RcString original(text);
      copy = original;
      EXPECT_EQ(copy.view().data(), original.view().data());  // shared, not copied
      RcString moved(std::move(copy));
      EXPECT_TRUE(copy.empty());  // NOLINT(bugprone-use-after-move): a move empties it
      copy = moved;
    }
    EXPECT_EQ(copy.view(), text);
  }
}

TEST(RcString, ConcatBuildsOneTextFromTwoParts) {
  for (const auto& row : kLengths) {
    SCOPED_TRACE(row.name);
    const std::string text = bytes_of_length(row.length, 7);
    for (const std::size_t cut : {std::size_t{0}, row.length / 2, row.length}) {
      const std::string left = text.substr(0, cut);
      const RcString joined = RcString::concat(left, std::string_view(text).substr(cut));
      EXPECT_EQ(joined.view(), text) << "cut at " << cut;
      EXPECT_EQ(joined.size(), row.length);
    }
  }
}

// Reuse is only allowed where nobody can see it: a shared block, a different length or a
// part read from the block itself each get a new block, and every holder keeps its text.
TEST(RcString, AssignConcatWritesOverOnlyAnUnsharedBlockOfTheSameSize) {
  RcString text("0101");
  const char* first_block = text.view().data();
  text.assign_concat("11", "00");
  EXPECT_EQ(text.view(), "1100");
  EXPECT_EQ(text.view().data(), first_block);  // unshared, same size: written over

  const RcString held = text;
  text.assign_concat("00", "11");
  EXPECT_EQ(text.view(), "0011");
  EXPECT_EQ(held.view(), "1100");  // the other holder's text stays
  EXPECT_NE(text.view().data(), held.view().data());

  text.assign_concat("0", "11");
  EXPECT_EQ(text.view(), "011");  // another size: a new block

  RcString self("abcd");
  const std::string_view own = self.view();
  self.assign_concat(own.substr(2), own.substr(0, 2));
  EXPECT_EQ(self.view(), "cdab");  // read from itself: not overwritten mid-copy

  RcString none;
  none.assign_concat("", "");
  EXPECT_TRUE(none.empty());
}

TEST(RcString, EmptyTextHasNoBlock) {
  const RcString none;
  EXPECT_TRUE(none.empty());
  EXPECT_EQ(none.size(), 0u);
  EXPECT_EQ(none.view().data(), nullptr);
  EXPECT_TRUE(RcString("").empty());
  EXPECT_TRUE(RcString::concat("", "").empty());
  EXPECT_EQ(RcString(""), none);
  EXPECT_EQ(RcString::concat("ab", "c"), RcString("abc"));
  EXPECT_FALSE(RcString("ab") == RcString("abc"));
}

}  // namespace
