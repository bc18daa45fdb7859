// The platform timer: its ticks come through the real event loop, and a TPLTimer on it
// with a tick limit of 1 stops itself after one tick.
#include "platform/timer.hpp"

#include <gtest/gtest.h>

#include "core/dataflow.hpp"
#include "core/link.hpp"
#include "elements/timer.hpp"
#include "support/driver.hpp"

namespace {

// Runs the loop for `milliseconds`.
void wait(int milliseconds) {
  driver::pump_until([] { return false; }, milliseconds);
}

TEST(PlatformTimerTest, TicksOnlyThroughTheEventLoop) {
  std::unique_ptr<TimerBackend> timer = platform::make_timer();
  int ticks = 0;
  timer->on_tick = [&ticks] { ++ticks; };
  EXPECT_FALSE(timer->running());
  timer->set_interval(5);
  timer->start();
  EXPECT_TRUE(timer->running());
  EXPECT_EQ(ticks, 0);  // nothing arrives before the loop runs
  EXPECT_TRUE(driver::pump_until([&ticks] { return ticks >= 2; }, 2000));  // periodic
  timer->stop();
  EXPECT_FALSE(timer->running());
  const int stopped_at = ticks;
  wait(50);
  EXPECT_EQ(ticks, stopped_at);
}

struct Counter {
  int ticks = 0;
  int stopped = 0;
  void on_tick(TData&, uint16_t) { ++ticks; }
  void on_stopped(TData&, uint16_t) { ++stopped; }
};

TEST(PlatformTimerTest, ElementWithLimitOneFiresStoppedOnce) {
  dataflow().reset();
  start_dataflow();
  Counter counter;
  TPLTimer timer(platform::make_timer());
  timer.tick = link<&Counter::on_tick>(0, counter);
  timer.stopped = link<&Counter::on_stopped>(0, counter);
  // The order the main schema uses.
  timer.set_interval(10);
  timer.set_enabled(true);
  timer.set_tick_limit(1);
  timer.queue_overlapping_ticks = false;
  EXPECT_EQ(counter.ticks, 0);

  EXPECT_TRUE(driver::pump_until([&counter] { return counter.stopped > 0; }, 2000));
  wait(60);  // room for further ticks, which must not come
  EXPECT_EQ(counter.ticks, 1);
  EXPECT_EQ(counter.stopped, 1);
  EXPECT_FALSE(timer.enabled());
  dataflow().reset();
}

}  // namespace
