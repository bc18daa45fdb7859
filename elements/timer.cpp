/*
 * Turns backend ticks into firings of `tick`. The backend alone holds the running state, while
 * busy_count links nested on_tick calls: an overlapping call returns without firing, and the outer
 * call's loop works off what was queued.
 */
#include "elements/timer.hpp"

#include <utility>

#include "core/dataflow.hpp"

TPLTimer::TPLTimer(std::unique_ptr<TimerBackend> backend) : backend_(std::move(backend)) {
  backend_->stop();
  backend_->set_interval(interval_);
  backend_->on_tick = [this] { on_tick(); };
}

TPLTimer::~TPLTimer() {
  backend_->stop();
  // The callback captures `this`, so it must not outlive the timer.
  backend_->on_tick = nullptr;
}

void TPLTimer::set_interval(int milliseconds) {
  if (milliseconds == interval_) return;
  interval_ = milliseconds;
  const bool was_running = backend_->running();
  if (was_running) backend_->stop();
  backend_->set_interval(milliseconds);
  if (was_running) backend_->start();
}

void TPLTimer::set_enabled(bool enabled) {
  if (enabled == backend_->running()) return;
  if (enabled) {
    backend_->start();
  } else {
    backend_->stop();
  }
}

void TPLTimer::set_tick_limit(int32_t limit) {
  remaining_ticks = limit;
  tick_limit_ = limit;
}

void TPLTimer::on_tick() {
  ++busy_count;
  if (busy_count > 1) {
    // An earlier tick is still on the stack; queued, it gets one more pass there.
    if (!queue_overlapping_ticks) --busy_count;
    return;
  }
  do {
    if (remaining_ticks >= 0) --remaining_ticks;
    // Decided before firing, because handlers may set a new limit. With limit 2, the second tick
    // gets 1 to 0 and is last.
    const bool last = remaining_ticks == 0;  // a limit of 0 went to -1: never stops
    fire_empty(tick);
    if (last) {
      // Discards queued ticks; the check below then keeps the count from going negative.
      busy_count = 0;
      backend_->stop();
      fire_empty(stopped);
    }
    if (busy_count > 0) --busy_count;
  } while (busy_count != 0);
}
