// Firing, pulling and hubs, with tiny test elements.
#include "core/dataflow.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/convert.hpp"
#include "core/hub.hpp"

namespace {

// Sends records through tiny local elements joined by links: events go forward with fire into
// input methods, and values come back through the read and pull functions from Source::value. The
// dataflow state is shared by the whole program, so the fixture resets and starts it before a test
// and resets it afterwards, leaving nothing registered or running for the next one. The
// StartDataflow tests do without the fixture, because they must register their actions before the
// start.
class DataflowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dataflow().reset();
    start_dataflow();
  }
  void TearDown() override { dataflow().reset(); }
};

// Records what reaches it.
struct Sink {
  std::vector<TData> seen;
  void input(TData& r, uint16_t) { seen.push_back(r); }
};

// Answers a fixed record when read.
struct Source {
  TData answer;
  int reads = 0;
  void value(TData& r, uint16_t) {
    ++reads;
    r = answer;
  }
};

// Ends with `continue with`, so chains of relays run as iterations of one loop.
struct Relay {
  Link out;
  // Both counters are shared by all relays, so a relay entered while another is still inside its
  // input would raise deepest to 2.
  static inline int depth = 0;
  static inline int deepest = 0;
  void input(TData& r, uint16_t) {
    ++depth;
    deepest = std::max(deepest, depth);
    continue_with_integer(r, r.integer + 1, out);
    --depth;
  }
};

TEST_F(DataflowTest, NothingTravelsBeforeStart) {
  // The fixture has already started the dataflow, so this reset brings back the state before the
  // start.
  dataflow().reset();
  Sink sink;
  Source source{TData::make_integer(5)};
  fire_integer(link<&Sink::input>(0, sink), 1);
  TData r = TData::make_integer(9);
  read(link<&Source::value>(0, source), r);
  EXPECT_TRUE(sink.seen.empty());
  EXPECT_EQ(r.integer, 9);  // a connected read leaves the record unchanged
  TData marked;
  read_or_mark(Link{}, marked);
  EXPECT_EQ(marked.kind, TData::kUnconnected);  // marking still happens
  // A pull through a connected link therefore gets an empty answer, not the fallback.
  TData event = TData::make_integer(3);
  // The 0 is neither the event's 3 nor the default 7: the source was never asked, yet its link
  // counts as connected.
  EXPECT_EQ(pull_integer(event, link<&Source::value>(0, source), 7), 0);
}

TEST_F(DataflowTest, UnconnectedLinkSwallowsTheEvent) {
  TData r = TData::make_integer(1);
  fire(Link{}, r);
  EXPECT_EQ(r.kind, TData::kInteger);
}

TEST_F(DataflowTest, ChainOfContinueWithRunsInOneLoop) {
  std::vector<Relay> relays(50);
  Sink sink;
  // Each relay feeds the next one; the last has no successor and is linked to the sink after the
  // loop.
  for (std::size_t i = 0; i + 1 < relays.size(); ++i)
    relays[i].out = link<&Relay::input>(0, relays[i + 1]);
  relays.back().out = link<&Sink::input>(0, sink);
  Relay::deepest = 0;
  TData r = TData::make_integer(0);
  fire(link<&Relay::input>(0, relays.front()), r);
  ASSERT_EQ(sink.seen.size(), 1u);
  // The record enters with 0 and each of the 50 relays adds one.
  EXPECT_EQ(sink.seen[0].integer, 50);
  EXPECT_EQ(Relay::deepest, 1);  // never nested: each relay returned before the next ran
  EXPECT_EQ(r.integer, 50);      // the caller's record holds what the last operation left
}

TEST_F(DataflowTest, ContinueFlagWithUnconnectedContinuationEndsTheLoop) {
  Relay relay;  // its output is not connected
  TData r = TData::make_integer(1);
  fire(link<&Relay::input>(0, relay), r);
  // The request to continue travels in the record's kind, so a leftover flag would make this
  // comparison fail even though the value is right.
  EXPECT_EQ(r.kind, TData::kInteger);  // flag removed
  EXPECT_EQ(r.integer, 2);
}

TEST_F(DataflowTest, FireCopyLeavesTheCallersRecordAlone) {
  Relay relay;
  const TData r = TData::make_integer(1);
  fire_copy(link<&Relay::input>(0, relay), r);
  EXPECT_EQ(r.integer, 1);
}

// Rewrites its own record, to show that hubs hand out independent copies.
struct Rewriter {
  void input(TData& r, uint16_t) { r = TData::make_string("changed"); }
};

TEST_F(DataflowTest, HubFiresInAscendingOrderWithUnchangedCopies) {
  TPLHub hub;
  hub.set_output_count(3);
  Rewriter rewriter;
  Sink first, second;
  std::vector<std::string> order;
  struct Tagger {
    std::vector<std::string>* order;
    std::string tag;
    void input(TData&, uint16_t) { order->push_back(tag); }
  } tag0{&order, "0"}, tag1{&order, "1"}, tag2{&order, "2"};
  TPLHub fan0, fan1;  // each output fans out to a tag and to the next observer
  fan0.set_output_count(2);
  fan1.set_output_count(2);
  // The tag comes first and the rewriter second, so output 0 has already overwritten its record
  // with "changed" by the time the hub serves output 1.
  fan0.outputs = {link<&Tagger::input>(0, tag0), link<&Rewriter::input>(0, rewriter)};
  fan1.outputs = {link<&Tagger::input>(0, tag1), link<&Sink::input>(0, first)};
  hub.outputs = {link<&TPLHub::input>(0, fan0), link<&TPLHub::input>(0, fan1),
                 link<&Tagger::input>(0, tag2)};
  TData r = TData::make_integer(42);
  // The hub has three outputs, and all of them fire although the index passed in is 7.
  hub.input(r, 7);
  EXPECT_EQ(order, (std::vector<std::string>{"0", "1", "2"}));
  ASSERT_EQ(first.seen.size(), 1u);
  EXPECT_EQ(first.seen[0].integer, 42);  // output 1 did not see what output 0's chain wrote
  EXPECT_EQ(r.integer, 42);
  EXPECT_EQ(r.kind, TData::kInteger);
}

TEST_F(DataflowTest, HubWithoutOutputsForwardsNothing) {
  TPLHub hub;
  hub.set_output_count(0);
  TData r = TData::make_integer(1);
  hub.input(r, 0);
  EXPECT_EQ(r.integer, 1);
}

TEST_F(DataflowTest, PullIntegerConsumesTheEventRecord) {
  TData event = TData::make_string("12");
  EXPECT_EQ(pull_integer(event, Link{}, 0), 12);
  // Taking the value empties the caller's record, so the second pull finds nothing left and gives
  // 0.
  EXPECT_EQ(event.kind, TData::kEmpty);
  EXPECT_EQ(pull_integer(event, Link{}, 0), 0);
}

TEST_F(DataflowTest, ConsumingTakesTheNextValueFirst) {
  const TData second = TData::make_string("right");
  TData event = TData::make_string("left");
  // The next value is held by a plain pointer, so second has to outlive the event that refers to
  // it.
  event.next = &second;
  const TData taken = pull_value(event, Link{}, nullptr);
  EXPECT_EQ(taken.string.str(), "left");
  // The value taken is cut off from the chain; "right" has moved up into the event, where the
  // following pull finds it.
  EXPECT_EQ(taken.next, nullptr);
  EXPECT_EQ(pull_string(event, Link{}, {}).str(), "right");
  EXPECT_EQ(event.kind, TData::kEmpty);
}

TEST_F(DataflowTest, ConnectedSourceAnsweringEmptyIsARealAnswer) {
  Source empty_source;  // answers an empty record
  TData event = TData::make_string("event");
  // An empty answer still counts as an answer, so neither "default" nor the event's text replaces
  // it.
  EXPECT_TRUE(pull_string(event, link<&Source::value>(0, empty_source), "default").empty());
  EXPECT_EQ(event.string.str(), "event");  // not consumed
}

TEST_F(DataflowTest, SourceAnsweringUnconnectedFallsBack) {
  Source marker;
  marker.answer.kind = TData::kUnconnected;
  TData event = TData::make_string("event");
  EXPECT_EQ(pull_string(event, link<&Source::value>(0, marker), "default").str(), "default");
  // The pull before this one was served by its default and left the event whole. Without a default
  // the event is the last resort, and it is used up.
  EXPECT_EQ(pull_string(event, link<&Source::value>(0, marker), {}).str(), "event");
  EXPECT_EQ(event.kind, TData::kEmpty);
}

TEST_F(DataflowTest, PullRealDefaultWinsOverTheEventButNotOverASource) {
  TData event = TData::make_real(5.0);
  EXPECT_EQ(pull_real(event, Link{}, 1.0), 1.0);
  EXPECT_EQ(event.kind, TData::kReal);  // not consumed
  Source source{TData::make_integer(3)};
  // The order is source, then default, then event: the source's integer 3 is converted to 3.0 and
  // beats the default 1.0.
  EXPECT_EQ(pull_real(event, link<&Source::value>(0, source), 1.0), 3.0);
  EXPECT_EQ(pull_real(event, Link{}, std::nan("")), 5.0);  // a NaN default counts as none
}

TEST_F(DataflowTest, PullValueReturnsACopyOfANonEmptyDefault) {
  const TData fallback = TData::make_integer(2);
  TData event = TData::make_string("x");
  EXPECT_EQ(pull_value(event, Link{}, &fallback).integer, 2);
  EXPECT_EQ(event.kind, TData::kString);
  const TData empty_default;
  // An empty default record counts as none, just like a null pointer, so the event's own text is
  // taken.
  EXPECT_EQ(pull_value(event, Link{}, &empty_default).string.str(), "x");
}

TEST_F(DataflowTest, ReadIntegerOfUnconnectedLinkIsZero) {
  EXPECT_EQ(read_integer(Link{}), 0);
  Source source{TData::make_string("17")};
  EXPECT_EQ(read_integer(link<&Source::value>(0, source)), 17);
}

TEST(StartDataflow, RunsStartActionsInRegistrationOrderOnce) {
  dataflow().reset();
  // Static storage lets the lambda reach the list without capturing it, as its only argument is
  // the element pointer. Being static, the list also has to be cleared before use.
  static std::vector<int> ran;
  ran.clear();
  int a = 1, b = 2;
  const auto action = [](void* e) { ran.push_back(*static_cast<int*>(e)); };
  register_start_action(action, &a);
  register_start_action(action, &b);
  EXPECT_FALSE(dataflow().active);
  start_dataflow();
  EXPECT_EQ(ran, (std::vector<int>{1, 2}));
  EXPECT_TRUE(dataflow().started);
  // Start uses up the list, so an action cannot run a second time from it.
  EXPECT_TRUE(dataflow().start_actions.empty());
  dataflow().reset();
}

TEST(StartDataflow, ActionsOfAnElementGoneBeforeStartAreDropped) {
  dataflow().reset();
  static int ran = 0;
  ran = 0;
  int gone = 0, kept = 0;
  const auto action = [](void*) { ++ran; };
  // Both registrations share one action, so only the element's address tells them apart when one
  // is withdrawn.
  register_start_action(action, &gone);
  register_start_action(action, &kept);
  unregister_start_actions(&gone);
  start_dataflow();
  EXPECT_EQ(ran, 1);
  dataflow().reset();
}

}  // namespace
