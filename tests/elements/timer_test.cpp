// TPLTimer on a hand-driven backend: tick limits, overlapping ticks and intervals.
#include "elements/timer.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "element_test.hpp"

namespace {

// Delivers a tick only while started, like a real periodic timer.
class FakeBackend : public TimerBackend {
 public:
  void set_interval(int milliseconds) override { interval = milliseconds; }
  void start() override {
    is_running = true;
    ++starts;
  }
  void stop() override {
    is_running = false;
    ++stops;
  }
  bool running() const override { return is_running; }
  void tick() {
    if (is_running && on_tick) on_tick();
  }

  int interval = 0;
  bool is_running = true;  // the timer must stop it when it takes it over
  int starts = 0;
  int stops = 0;
};

// Logs the timer's events; may deliver one more tick from inside a `tick` handler, as
// a nested message loop would.
struct Listener {
  std::vector<std::string> log;
  FakeBackend* nested_tick_from = nullptr;
  void tick(TData& r, uint16_t) {
    EXPECT_EQ(r.kind, TData::kEmpty);
    log.push_back("tick");
    if (nested_tick_from != nullptr) {
      FakeBackend* backend = nested_tick_from;
      nested_tick_from = nullptr;  // only once
      backend->tick();
      log.push_back("tick returned");
    }
  }
  void stopped(TData& r, uint16_t) {
    EXPECT_EQ(r.kind, TData::kEmpty);
    log.push_back("stopped");
  }
};

class TimerTest : public ElementTest {
 protected:
  void SetUp() override {
    ElementTest::SetUp();
    auto owned = std::make_unique<FakeBackend>();
    backend = owned.get();
    timer = std::make_unique<TPLTimer>(std::move(owned));
    timer->tick = link<&Listener::tick>(0, listener);
    timer->stopped = link<&Listener::stopped>(0, listener);
  }
  void start(int32_t limit) {
    timer->set_interval(10);
    timer->set_enabled(true);
    timer->set_tick_limit(limit);
  }
  void ticks(int n) {
    for (int i = 0; i < n; ++i) backend->tick();
  }
  using Log = std::vector<std::string>;
  FakeBackend* backend = nullptr;
  std::unique_ptr<TPLTimer> timer;
  Listener listener;
};

TEST_F(TimerTest, CreatedStoppedWithOneSecond) {
  EXPECT_FALSE(backend->running());
  EXPECT_EQ(backend->interval, 1000);
  EXPECT_EQ(timer->interval(), 1000);
  ticks(1);
  EXPECT_TRUE(listener.log.empty());
}

TEST_F(TimerTest, TickLimitThreeStopsRightAfterTheThirdTick) {
  start(3);
  ticks(5);  // the last two never arrive: the backend is stopped
  EXPECT_EQ(listener.log, (Log{"tick", "tick", "tick", "stopped"}));
  EXPECT_FALSE(backend->running());
  EXPECT_EQ(timer->busy_count, 0);
  EXPECT_EQ(timer->remaining_ticks, 0);
}

TEST_F(TimerTest, TickLimitOneFiresStoppedOnce) {
  start(1);
  ticks(3);
  EXPECT_EQ(listener.log, (Log{"tick", "stopped"}));
}

TEST_F(TimerTest, LimitZeroOrBelowNeverStops) {
  for (const int32_t limit : {0, -5}) {
    SCOPED_TRACE(limit);
    listener.log.clear();
    start(limit);
    ticks(100);
    EXPECT_EQ(listener.log, Log(100, "tick"));
    EXPECT_TRUE(backend->running());
    EXPECT_EQ(timer->busy_count, 0);
  }
}

TEST_F(TimerTest, OverlappingTickIsDroppedWhenNotQueued) {
  start(0);
  listener.nested_tick_from = backend;
  ticks(1);
  EXPECT_EQ(listener.log, (Log{"tick", "tick returned"}));
  EXPECT_EQ(timer->busy_count, 0);
  ticks(1);  // later ticks are handled as usual
  EXPECT_EQ(listener.log.back(), "tick");
  EXPECT_EQ(timer->busy_count, 0);
}

TEST_F(TimerTest, OverlappingTickIsQueuedForOneMorePass) {
  timer->queue_overlapping_ticks = true;
  start(0);
  listener.nested_tick_from = backend;
  ticks(1);
  // The nested tick returns at once; the running handling then fires it.
  EXPECT_EQ(listener.log, (Log{"tick", "tick returned", "tick"}));
  EXPECT_EQ(timer->busy_count, 0);
}

TEST_F(TimerTest, QueuedTickCountsTowardsTheLimit) {
  timer->queue_overlapping_ticks = true;
  start(2);
  listener.nested_tick_from = backend;
  ticks(3);
  EXPECT_EQ(listener.log, (Log{"tick", "tick returned", "tick", "stopped"}));
  EXPECT_FALSE(backend->running());
  EXPECT_EQ(timer->busy_count, 0);
}

TEST_F(TimerTest, SetIntervalRestartsOnlyARunningTimer) {
  const int stops_at_creation = backend->stops;
  timer->set_interval(10);
  EXPECT_EQ(backend->interval, 10);
  EXPECT_FALSE(backend->running());  // a stopped timer stays stopped
  EXPECT_EQ(backend->starts, 0);

  timer->set_enabled(true);
  timer->set_enabled(true);  // already running: no second start
  EXPECT_EQ(backend->starts, 1);

  timer->set_interval(20);  // running: stopped and started again with 20
  EXPECT_EQ(backend->interval, 20);
  EXPECT_TRUE(backend->running());
  EXPECT_EQ(backend->starts, 2);
  EXPECT_EQ(backend->stops, stops_at_creation + 1);

  timer->set_interval(20);  // equal: nothing happens
  EXPECT_EQ(backend->starts, 2);
  EXPECT_EQ(backend->stops, stops_at_creation + 1);

  timer->set_enabled(false);
  EXPECT_FALSE(backend->running());
  ticks(1);
  EXPECT_TRUE(listener.log.empty());
}

TEST_F(TimerTest, TicksBeforeStartOfDataflowFireNothingButCount) {
  // Events raised while the schema is still being built are lost, the count is not.
  dataflow().reset();
  start(1);
  ticks(1);
  EXPECT_TRUE(listener.log.empty());
  EXPECT_FALSE(backend->running());
}

}  // namespace
