// The pixel reader on the Qt backend: what the window's backing store holds, as the screen
// shows it (QScreen::grabWindow), cut to the control's rectangle. It reads what was painted
// and paints nothing itself: a change the program never asked to repaint stays unseen here,
// as it would on the screen (QWidget::grab would paint the widget afresh for the picture).
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

#include "platform/qt/native.hpp"
#include "support/driver.hpp"
#include "support/pixels.hpp"

namespace driver {

Pixels grab(const platform::Control& control) {
  pump();
  QWidget* w = platform::qt::widget(control);
  QWidget* window = w->window();
  const QPoint at = w->mapTo(window, QPoint(0, 0));
  QImage image = window->screen()
                     ->grabWindow(window->winId(), at.x(), at.y(), w->width(), w->height())
                     .toImage()
                     .convertToFormat(QImage::Format_RGB32);
  if (image.size() != w->size())  // a ratio above 1: one sample per logical pixel
    image = image.scaled(w->size()).convertToFormat(QImage::Format_RGB32);
  Pixels out{image.width(), image.height(), {}};
  out.rgb.reserve(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height));
  for (int y = 0; y < out.height; ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < out.width; ++x)
      out.rgb.push_back({static_cast<uint8_t>(qRed(line[x])), static_cast<uint8_t>(qGreen(line[x])),
                         static_cast<uint8_t>(qBlue(line[x]))});
  }
  return out;
}

}  // namespace driver
