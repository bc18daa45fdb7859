// TPLIf_else: the comparison by kind of the first operand, and what `compare` pulls and
// passes on.
#include "elements/if_else.hpp"

#include <gtest/gtest.h>

#include "element_test.hpp"

namespace {

struct CompareRow {
  const char* name;
  TData a;
  TData b;
  uint8_t mode;
  bool expected;
};

TEST(IfElseTest, ComparisonByKindAndMode) {
  const TData empty;
  TData unconnected;
  unconnected.kind = TData::kUnconnected;
  const CompareRow rows[] = {
      {"integer_equal", integer(2), integer(2), 0, true},
      {"integer_against_text_converted", integer(12), text("12ab"), 0, true},
      {"integer_order_is_signed", integer(-1), integer(1), 1, true},
      {"integer_greater", integer(3), integer(2), 2, true},
      {"integer_greater_or_equal_fails", integer(1), integer(2), 4, false},
      {"integer_not_equal", integer(1), integer(2), 5, true},
      {"integer_against_empty_is_zero", integer(0), empty, 0, true},
      {"text_equal_to_integer_as_text", text("2"), integer(2), 0, true},
      {"text_equal_is_case_sensitive", text("abc"), text("ABC"), 0, false},
      {"text_not_equal_is_case_sensitive", text("abc"), text("ABC"), 5, true},
      {"text_order_folds_case_less_or_equal", text("abc"), text("ABC"), 3, true},
      {"text_order_folds_case_greater_or_equal", text("ABC"), text("abc"), 4, true},
      {"text_order_folds_case_not_less", text("abc"), text("ABC"), 1, false},
      {"text_prefix_is_smaller", text("ab"), text("abc"), 1, true},
      {"text_longer_is_greater", text("abc"), text("AB"), 2, true},
      {"text_less", text("abd"), text("ABE"), 1, true},
      // '[' is 0x5B: above the folded 'A' (0x41), below the unfolded 'a' (0x61).
      {"bracket_sorts_after_folded_letter", text("["), text("a"), 2, true},
      // Bytes are unsigned: Cyrillic 0xC0 sorts after 'z' (folded 0x5A).
      {"high_bytes_are_unsigned", text("\xC0"), text("z"), 2, true},
      // Cyrillic 0xE0 and 0xC0 are lower and upper case of one letter, but are not folded.
      {"only_ascii_letters_fold", text("\xE0"), text("\xC0"), 3, false},
      {"real_equal_to_text", real(2.5), text("2.5"), 0, true},
      {"real_less_than_integer", real(1.5), integer(2), 1, true},
      {"real_not_rounded", real(2.4), integer(2), 2, true},
      {"empty_against_integer", empty, integer(2), 0, false},
      {"empty_against_integer_not_equal", empty, integer(2), 5, false},
      {"empty_against_empty_in_mode_6", empty, empty, 6, true},
      {"mode_6_integer", integer(2), integer(2), 6, false},
      {"mode_6_text", text("a"), text("b"), 6, false},
      {"mode_255_real", real(1.0), real(2.0), 255, false},
      {"unconnected_first_operand", unconnected, unconnected, 0, false},
      {"unconnected_first_operand_not_equal", unconnected, integer(1), 5, false},
  };
  for (const CompareRow& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(TPLIf_else::test(row.a, row.b, row.mode), row.expected);
  }
}

TEST(IfElseTest, EmptyAgainstEmptyHoldsInEveryMode) {
  for (int mode = 0; mode <= 255; ++mode) {
    SCOPED_TRACE(mode);
    EXPECT_TRUE(TPLIf_else::test(TData{}, TData{}, static_cast<uint8_t>(mode)));
  }
}

class IfElseElementTest : public ElementTest {
 protected:
  void SetUp() override {
    ElementTest::SetUp();
    // As in the jumper encoder: is the selected index 2?
    test.compare_mode = TPLIf_else::kEqual;
    test.second_default = integer(2);
    test.when_true = yes.in();
    test.when_false = no.in();
  }
  TPLIf_else test;
  Sink yes;
  Sink no;
};

TEST_F(IfElseElementTest, BranchGetsTheIncomingRecordUnchanged) {
  Source index{integer(2)};
  test.first_operand = index.out();
  fire_string(link<&TPLIf_else::compare>(0, test), "x");
  ASSERT_EQ(yes.seen.size(), 1U);
  EXPECT_TRUE(no.seen.empty());
  EXPECT_EQ(yes.seen[0].kind, TData::kString);
  EXPECT_EQ(yes.seen[0].string.str(), "x");

  index.answer = integer(1);
  fire_string(link<&TPLIf_else::compare>(0, test), "y");
  ASSERT_EQ(no.seen.size(), 1U);
  EXPECT_EQ(no.seen[0].string.str(), "y");
}

TEST_F(IfElseElementTest, UnconnectedOperandTakesTheEventYetBranchGetsItBack) {
  // No first default, no link: a is the event's value 2, consumed by the pull; the
  // branch still gets the record as it arrived.
  fire_integer(link<&TPLIf_else::compare>(0, test), 2);
  ASSERT_EQ(yes.seen.size(), 1U);
  EXPECT_EQ(yes.seen[0].kind, TData::kInteger);
  EXPECT_EQ(yes.seen[0].integer, 2);
}

TEST_F(IfElseElementTest, SecondOperandFallsBackToTheEventsNextValue) {
  // Both defaults empty and both links unconnected: a is the event, b its next value.
  test.second_default = TData{};
  const TData second = text("7");
  TData event = integer(7);
  event.next = &second;
  fire(link<&TPLIf_else::compare>(0, test), event);
  ASSERT_EQ(yes.seen.size(), 1U);
  EXPECT_EQ(yes.seen[0].next, &second);  // the arrived record, next value included
}

TEST_F(IfElseElementTest, ConnectedSourceWinsOverTheDefault) {
  Source first{integer(5)};
  Source second{integer(5)};
  test.first_operand = first.out();
  test.second_operand = second.out();
  fire_empty(link<&TPLIf_else::compare>(0, test));
  EXPECT_EQ(yes.seen.size(), 1U);
  EXPECT_EQ(second.reads, 1);
}

}  // namespace
