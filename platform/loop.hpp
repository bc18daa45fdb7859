#pragma once
// Messages posted to the program's own loop: delivered later, on the GUI thread, in the
// order they were posted (the combo boxes' selection notice, a window's re-activation).

#include <functional>

namespace platform {

void post(std::function<void()> message);

}  // namespace platform
