#pragma once
// The periodic timer an element kind runs on. The platform layer supplies the real one
// (ticks arrive through the message loop); tests supply a hand-driven one. Kept here so
// that element kinds need not see the platform.

#include <functional>

class TimerBackend {
 public:
  virtual ~TimerBackend() = default;
  virtual void set_interval(int milliseconds) = 0;
  virtual void start() = 0;
  virtual void stop() = 0;
  virtual bool running() const = 0;
  // Called on the GUI thread for every tick.
  std::function<void()> on_tick;
};
