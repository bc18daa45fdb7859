// TPLDoData: emits its own value whatever it is triggered with.
#include "elements/do_data.hpp"

#include <gtest/gtest.h>

#include "element_test.hpp"

namespace {

// Triggers the emitter with records of several kinds and checks that the sink gets the emitter's
// own value, or that of a connected source, and nothing from the trigger. SetUp makes the one
// connection the tests share.
class DoDataTest : public ElementTest {
 protected:
  void SetUp() override {
    ElementTest::SetUp();
    emitter.emitted = out.in();
  }
  TPLDoData emitter;
  Sink out;
};

TEST_F(DoDataTest, EmitsValueToEmitWhateverTheTrigger) {
  emitter.value_to_emit = integer(1);
  const TData next = text("next");
  TData with_next = integer(5);
  // The record holds only a pointer to the next value, so that value must outlive the firing.
  with_next.next = &next;
  const struct {
    const char* name;
    TData trigger;
  } rows[] = {
      {"empty", TData{}},
      {"string", text("selection")},
      {"integer_with_next_value", with_next},
      {"real", real(2.5)},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    out.seen.clear();
    TData trigger = row.trigger;
    fire(link<&TPLDoData::emit>(0, emitter), trigger);
    ASSERT_EQ(out.seen.size(), 1U);
    EXPECT_EQ(out.seen[0].kind, TData::kInteger);
    EXPECT_EQ(out.seen[0].integer, 1);
    // The trigger's next value must not travel on with the emitted record.
    EXPECT_EQ(out.seen[0].next, nullptr);
  }
}

// An unset value still fires: one empty record arrives, not the trigger's "x" and not silence.
TEST_F(DoDataTest, EmptyValueToEmitDoesNotFallBackToTheTrigger) {
  fire_string(link<&TPLDoData::emit>(0, emitter), "x");
  ASSERT_EQ(out.seen.size(), 1U);
  EXPECT_EQ(out.seen[0].kind, TData::kEmpty);
}

TEST_F(DoDataTest, ConnectedSourceReplacesValueToEmit) {
  Source source{text("from source")};
  emitter.value_to_emit = integer(1);
  emitter.value_source = source.out();
  fire_empty(link<&TPLDoData::emit>(0, emitter));
  ASSERT_EQ(out.seen.size(), 1U);
  EXPECT_EQ(out.seen[0].string.str(), "from source");
}

}  // namespace
