/*
 * Asks Qt for the primary screen's size and vertical dots per inch, with fixed fallbacks when
 * there is no screen.
 */
#include "platform/screen.hpp"

#include <QGuiApplication>
#include <QScreen>

namespace platform {

ScreenSize primary_screen_size() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return {1024, 768};
  const QRect r = screen->geometry();
  return {r.width(), r.height()};
}

int logical_dpi() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return 96;
  // Rounds to nearest: 95.6 gives 96.
  return static_cast<int>(screen->logicalDotsPerInchY() + 0.5);
}

}  // namespace platform
