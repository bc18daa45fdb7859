// rc_grab OUT.png [WINDOW_ID]: saves one window of the X display named by DISPLAY, or the
// whole screen without a window id, as a PNG file.
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: rc_grab OUT.png [WINDOW_ID]\n");
    return 2;
  }
  setenv("QT_QPA_PLATFORM", "xcb", 1);
  int qt_argc = 1;
  QGuiApplication app(qt_argc, argv);
  QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) {
    std::fprintf(stderr, "rc_grab: no screen\n");
    return 1;
  }
  const WId window = argc == 3 ? static_cast<WId>(std::strtoul(argv[2], nullptr, 0)) : 0;
  const QPixmap picture = screen->grabWindow(window);
  if (picture.isNull() || !picture.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
    std::fprintf(stderr, "rc_grab: could not save %s\n", argv[1]);
    return 1;
  }
  return 0;
}
