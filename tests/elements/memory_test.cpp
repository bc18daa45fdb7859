// TPLMemory: store from the event or from `value to store`, the `value` data output and
// the initial value.
#include "elements/memory.hpp"

#include <gtest/gtest.h>

#include "element_test.hpp"

namespace {

// Stores values in a memory element and checks them twice: as the record passed on to the sink and
// as the answer of the value output. SetUp connects the sink, while each test decides whether an
// initial value or a source is present.
class MemoryTest : public ElementTest {
 protected:
  void SetUp() override {
    ElementTest::SetUp();
    memory.stored = out.in();
  }
  TData read_value() {
    // The answer starts as -99, so a read that wrote nothing could not pass for an empty value.
    TData answer = integer(-99);
    read(link<&TPLMemory::value>(0, memory), answer);
    return answer;
  }
  TPLMemory memory;
  Sink out;
};

TEST_F(MemoryTest, StartsEmptyWithoutInitialValue) { EXPECT_EQ(read_value().kind, TData::kEmpty); }

TEST_F(MemoryTest, InitialValueIsTheValueUntilStored) {
  memory.set_initial_value(integer(16777200));
  TData answer = read_value();
  EXPECT_EQ(answer.kind, TData::kInteger);
  EXPECT_EQ(answer.integer, 16777200);

  fire_string(link<&TPLMemory::store>(0, memory), "01");
  answer = read_value();
  EXPECT_EQ(answer.kind, TData::kString);
  EXPECT_EQ(answer.string.str(), "01");
  // Storing replaces the current value only; the initial value stays available beside it.
  EXPECT_EQ(memory.initial_value().integer, 16777200);
}

TEST_F(MemoryTest, StoreTakesTheEventAndContinuesWithIt) {
  const TData second = text("next");
  TData event = text("11");
  event.next = &second;
  fire(link<&TPLMemory::store>(0, memory), event);
  ASSERT_EQ(out.seen.size(), 1U);
  EXPECT_EQ(out.seen[0].string.str(), "11");
  EXPECT_EQ(out.seen[0].next, nullptr);  // the next value is not kept
  EXPECT_EQ(memory.current_value.next, nullptr);
  EXPECT_EQ(read_value().string.str(), "11");
}

// The source's real 2.5 must reach both the sink and the memory, with the event's text serving
// only as the trigger.
TEST_F(MemoryTest, ConnectedValueToStoreWinsOverTheEvent) {
  Source source{real(2.5)};
  memory.value_to_store = source.out();
  fire_string(link<&TPLMemory::store>(0, memory), "ignored");
  ASSERT_EQ(out.seen.size(), 1U);
  EXPECT_EQ(out.seen[0].kind, TData::kReal);
  EXPECT_EQ(read_value().real, 2.5);
}

}  // namespace
