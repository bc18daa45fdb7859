#pragma once
// TPLTimer: fires `tick` with an empty record on every tick of its platform timer, and
// after `tick limit` ticks stops itself and fires `stopped`. A tick that arrives while an
// earlier one is still being handled (a nested message loop) is dropped or queued.

#include <cstdint>
#include <memory>

#include "core/element.hpp"
#include "core/link.hpp"
#include "core/timer_backend.hpp"

class TPLTimer : public TPLElement {
 public:
  static constexpr int kStartInterval = 1000;  // milliseconds

  // Takes the backend over stopped, with an interval of 1000 ms.
  explicit TPLTimer(std::unique_ptr<TimerBackend> backend);
  ~TPLTimer() override;

  int32_t busy_count = 0;       // ticks being handled or waiting; 0 when idle
  int32_t remaining_ticks = 0;  // counts down to 0, which stops; below 0: no limit
  bool queue_overlapping_ticks = false;
  Link tick;
  Link stopped;

  // A running timer restarts with the new interval, a stopped one stays stopped.
  void set_interval(int milliseconds);
  int interval() const { return interval_; }
  void set_enabled(bool enabled);
  bool enabled() const { return backend_->running(); }
  // Remaining ticks := limit; 0 or below never stops the timer.
  void set_tick_limit(int32_t limit);
  int32_t tick_limit() const { return tick_limit_; }

 private:
  void on_tick();

  std::unique_ptr<TimerBackend> backend_;
  int interval_ = kStartInterval;
  int32_t tick_limit_ = 0;
};
