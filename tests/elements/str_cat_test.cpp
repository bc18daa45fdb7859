// TPLStrCat: pulling order, fallback to the event and its next value, `last result`.
#include "elements/str_cat.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "element_test.hpp"

namespace {

// Fires joins into a text element and checks the joined string, both as it reaches the sink and as
// last_result reads it back. The tests vary where the two sides come from: connected sources,
// another such element, defaults, or the event and its next value.
class StrCatTest : public ElementTest {
 protected:
  void SetUp() override {
    ElementTest::SetUp();
    cat.result = out.in();
  }
  TData last_result() {
    TData answer;
    read(link<&TPLStrCat::last_result>(0, cat), answer);
    return answer;
  }
  TPLStrCat cat;
  Sink out;
};

// Before a join the answer is a string of length zero, not a record of the empty kind.
TEST_F(StrCatTest, LastResultIsAnEmptyStringBeforeTheFirstJoin) {
  const TData answer = last_result();
  EXPECT_EQ(answer.kind, TData::kString);
  EXPECT_TRUE(answer.string.empty());
}

TEST_F(StrCatTest, PullsLeftBeforeRight) {
  std::vector<std::string> log;
  // Both sources write to one log, which records the order of the pulls and not just the joined
  // text.
  Source left{text("01"), "left", &log};
  Source right{integer(11), "right", &log};
  cat.first_text = left.out();
  cat.second_text = right.out();
  fire_string(link<&TPLStrCat::concatenate>(0, cat), "unused");
  EXPECT_EQ(log, (std::vector<std::string>{"left", "right"}));
  ASSERT_EQ(out.seen.size(), 1U);
  EXPECT_EQ(out.seen[0].kind, TData::kString);
  EXPECT_EQ(out.seen[0].string.str(), "0111");
  EXPECT_EQ(last_result().string.str(), "0111");
}

TEST_F(StrCatTest, ChainReadsThePreviousLastResult) {
  // Cat k reads Cat k-1's last result made a moment before in the same chain.
  TPLStrCat first;
  Source a{text("00")};
  Source b{text("01")};
  Source c{text("11")};
  first.first_text = a.out();
  first.second_text = b.out();
  // The first element fires into the second, which then reads the first's last result, so "0001"
  // must be stored before it is fired. Appending "11" gives "000111".
  first.result = link<&TPLStrCat::concatenate>(0, cat);
  cat.first_text = link<&TPLStrCat::last_result>(0, first);
  cat.second_text = c.out();
  fire_empty(link<&TPLStrCat::concatenate>(0, first));
  ASSERT_EQ(out.seen.size(), 1U);
  EXPECT_EQ(out.seen[0].string.str(), "000111");
}

// The left side uses up the event, so the right side gets the next value or nothing: "ab" alone
// stays "ab" and does not become "abab".
TEST_F(StrCatTest, UnconnectedLinksConsumeTheEventThenItsNextValue) {
  const struct {
    const char* name;
    TData event;
    bool with_next;
    std::string expected;
  } rows[] = {
      {"event_left_next_right", text("ab"), true, "abcd"},
      {"integer_event_as_text", integer(12), true, "12cd"},
      {"no_next_value_leaves_right_empty", text("ab"), false, "ab"},
      {"empty_event_joins_nothing", TData{}, false, ""},
  };
  const TData next = text("cd");
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    out.seen.clear();
    TData event = row.event;
    if (row.with_next) event.next = &next;
    fire(link<&TPLStrCat::concatenate>(0, cat), event);
    ASSERT_EQ(out.seen.size(), 1U);
    EXPECT_EQ(out.seen[0].string.str(), row.expected);
  }
}

TEST_F(StrCatTest, DefaultsKeepTheEventForTheOtherSide) {
  // With a default on the left, that side leaves the event alone and the right side receives "x".
  cat.first_default = "<";
  fire_string(link<&TPLStrCat::concatenate>(0, cat), "x");
  ASSERT_EQ(out.seen.size(), 1U);
  EXPECT_EQ(out.seen[0].string.str(), "<x");
}

}  // namespace
