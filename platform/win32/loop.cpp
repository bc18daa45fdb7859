// Posted messages and window timers both arrive at one message-only window of the GUI
// thread, so the loop hands them out in queue order like every other message.

#include "platform/loop.hpp"

#include <map>

#include "platform/timer.hpp"
#include "platform/win32/native.hpp"

namespace platform {

namespace {

// Runs posted calls and timer ticks through one window procedure. post gives a heap-allocated
// callable to the queue, and the procedure runs and frees it; a timer enters itself in a shared
// map under its id, by which the procedure finds it on a tick.
constexpr UINT kPosted = WM_APP + 1;

std::map<UINT_PTR, TimerBackend*>& timers() {
  static std::map<UINT_PTR, TimerBackend*> by_id;
  return by_id;
}

LRESULT CALLBACK messages_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == kPosted) {
    // Takes the callable back from the queue, so it is freed after the call.
    std::unique_ptr<std::function<void()>> call(reinterpret_cast<std::function<void()>*>(lparam));
    (*call)();
    return 0;
  }
  if (message == WM_TIMER) {
    // A WM_TIMER queued before its timer was destroyed finds no entry here and is dropped.
    const auto found = timers().find(wparam);
    if (found != timers().end() && found->second->on_tick) found->second->on_tick();
    return 0;
  }
  return DefWindowProcW(hwnd, message, wparam, lparam);
}

HWND messages_window() {
  static HWND window =
      CreateWindowExW(0, win32::register_class(L"RemoteCodesMessages", messages_proc), L"", 0, 0, 0,
                      0, 0, HWND_MESSAGE, nullptr, win32::instance(), nullptr);
  return window;
}

class Win32Timer : public TimerBackend {
 public:
  Win32Timer() : id_(next_id()) { timers()[id_] = this; }
  ~Win32Timer() override {
    stop();
    timers().erase(id_);
  }
  void set_interval(int milliseconds) override {
    interval_ = milliseconds;
    // Setting the same id again replaces the running timer and restarts its countdown; a stopped
    // timer keeps the value for start.
    if (running_) SetTimer(messages_window(), id_, static_cast<UINT>(interval_), nullptr);
  }
  void start() override {
    running_ = SetTimer(messages_window(), id_, static_cast<UINT>(interval_), nullptr) != 0;
  }
  void stop() override {
    if (running_) KillTimer(messages_window(), id_);
    running_ = false;
  }
  bool running() const override { return running_; }

 private:
  static UINT_PTR next_id() {
    // Ids run 1, 2, 3 without reuse, so a late tick cannot reach a newer timer.
    static UINT_PTR id = 0;
    return ++id;
  }
  UINT_PTR id_;
  int interval_ = 1000;
  bool running_ = false;
};

}  // namespace

void post(std::function<void()> message) {
  auto* call = new std::function<void()>(std::move(message));
  // A failed post leaves the callable owned here.
  if (!PostMessageW(messages_window(), kPosted, 0, reinterpret_cast<LPARAM>(call))) delete call;
}

void win32::drop_posted() {
  MSG msg;
  while (PeekMessageW(&msg, messages_window(), kPosted, kPosted, PM_REMOVE))
    delete reinterpret_cast<std::function<void()>*>(msg.lParam);
}

std::unique_ptr<TimerBackend> make_timer() { return std::make_unique<Win32Timer>(); }

}  // namespace platform
