#pragma once
// The platform's periodic timer: ticks arrive on the GUI thread through the message loop,
// so a tick is handled only while the loop runs, like any other message.

#include <memory>

#include "core/timer_backend.hpp"

namespace platform {

// A stopped timer; its interval is set before it is started.
std::unique_ptr<TimerBackend> make_timer();

}  // namespace platform
