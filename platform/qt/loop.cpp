#include "platform/loop.hpp"

#include <QCoreApplication>
#include <QMetaObject>

namespace platform {

void post(std::function<void()> message) {
  // Queued calls on the application object keep their posting order.
  QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(message), Qt::QueuedConnection);
}

}  // namespace platform
