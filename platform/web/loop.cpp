/*
 * Queues posted callbacks for a later task of the page's loop and runs timers on browser
 * intervals. A post plans one zero-delay timeout, shared by the posts that follow until it drains
 * the queue. A hold lets that timeout fire without delivering, and the release plans it again.
 */
#include "platform/loop.hpp"

#include <emscripten/eventloop.h>

#include <deque>

#include "platform/timer.hpp"
#include "platform/web/native.hpp"

namespace platform {

namespace {

std::deque<std::function<void()>>& queue() {
  static std::deque<std::function<void()>> messages;
  return messages;
}
bool g_drain_planned = false;
bool g_held = false;
bool g_drain_due = false;

// One task of the page's loop delivers what was posted before it, in posting order; what
// those messages post waits for the next task, after the input that came in between.
void drain(void*) {
  // g_drain_planned stays true here, so posts made during the hold only queue up and
  // messages_waiting() still reports them.
  if (g_held) {
    g_drain_due = true;
    return;
  }
  // Cleared before the messages run, so that one which posts plans a new timeout; otherwise its
  // message would stay queued.
  g_drain_planned = false;
  std::deque<std::function<void()>> now;
  now.swap(queue());
  for (auto& message : now) message();
}

class WebTimer : public TimerBackend {
 public:
  // The interval holds a raw pointer to this timer, so it must be cleared before the object goes.
  ~WebTimer() override { stop(); }
  void set_interval(int milliseconds) override {
    interval_ = milliseconds;
    // A running interval keeps its old period, so it is restarted and the wait begins anew.
    if (running()) {
      stop();
      start();
    }
  }
  void start() override {
    if (running()) return;
    id_ = emscripten_set_interval(&WebTimer::tick, interval_, this);
  }
  void stop() override {
    if (!running()) return;
    emscripten_clear_interval(id_);
    id_ = 0;
  }
  bool running() const override { return id_ != 0; }

 private:
  static void tick(void* self) {
    auto* timer = static_cast<WebTimer*>(self);
    if (timer->on_tick) timer->on_tick();
  }
  int interval_ = 1000;
  long id_ = 0;
};

}  // namespace

void post(std::function<void()> message) {
  queue().push_back(std::move(message));
  if (!g_drain_planned) {
    g_drain_planned = true;
    emscripten_set_timeout(drain, 0, nullptr);
  }
}

bool web::messages_waiting() { return g_drain_planned; }

void web::hold_messages(bool hold) {
  g_held = hold;
  // If the timeout has not fired during the hold, it is still pending and delivers by itself.
  if (!hold && g_drain_due) {
    g_drain_due = false;
    emscripten_set_timeout(drain, 0, nullptr);
  }
}

std::unique_ptr<TimerBackend> make_timer() { return std::make_unique<WebTimer>(); }

}  // namespace platform
