// Posted calls and timer ticks both arrive through the application's event loop.
#include "platform/loop.hpp"

#include <QCoreApplication>
#include <QMetaObject>
#include <QTimer>

#include "platform/timer.hpp"

namespace platform {

namespace {

class QtTimerBackend : public TimerBackend {
 public:
  QtTimerBackend() {
    timer_.setSingleShot(false);
    QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] {
      if (on_tick) on_tick();
    });
  }
  void set_interval(int milliseconds) override { timer_.setInterval(milliseconds); }
  void start() override { timer_.start(); }
  void stop() override { timer_.stop(); }
  bool running() const override { return timer_.isActive(); }

 private:
  QTimer timer_;
};

}  // namespace

std::unique_ptr<TimerBackend> make_timer() { return std::make_unique<QtTimerBackend>(); }

void post(std::function<void()> message) {
  // Queued calls on the application object keep their posting order.
  QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(message), Qt::QueuedConnection);
}

}  // namespace platform
