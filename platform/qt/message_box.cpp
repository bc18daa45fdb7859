#include "platform/message_box.hpp"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QMessageBox>
#include <QStyle>
#include <algorithm>
#include <memory>

#include "platform/qt/native.hpp"

namespace platform {

namespace {
int g_argc = 1;
char g_arg0[] = "remote-codes";
char* g_argv[] = {g_arg0, nullptr};

// A message box as wide as its caption needs, as Windows makes one. QMessageBox allows
// the caption in the title-bar font plus 50 pixels, and under openbox (8 pt bold, a window
// icon and three buttons on the same bar) "Plumo Info" shows as "Plu...fo" in its 153
// pixels. Here the caption is measured bold, as title bars draw it, beside four title-bar
// buttons' room and the frame's two sides. QMessageBox sizes itself again whenever it is
// shown or its layout changes, so the width is raised after each time.
class CaptionWideBox : public QMessageBox {
 public:
  using QMessageBox::QMessageBox;

 protected:
  bool event(QEvent* event) override {
    const bool handled = QMessageBox::event(event);
    if (event->type() == QEvent::Show || event->type() == QEvent::LayoutRequest) {
      const int needed = caption_width();
      if (width() < needed) setFixedWidth(needed);
    }
    return handled;
  }

 private:
  int caption_width() const {
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    const QStyle& s = *style();
    return QFontMetrics(font).horizontalAdvance(windowTitle()) +
           4 * s.pixelMetric(QStyle::PM_TitleBarHeight) +
           2 * s.pixelMetric(QStyle::PM_MdiSubWindowFrameWidth);
  }
};

}  // namespace

void message_box(std::string_view cp1251_text, std::string_view cp1251_caption) {
  // The box may come before any window of the program, so it makes its own application
  // object when there is none yet.
  std::unique_ptr<QApplication> own_app;
  if (QCoreApplication::instance() == nullptr)
    own_app = std::make_unique<QApplication>(g_argc, g_argv);
  CaptionWideBox box(QMessageBox::NoIcon, to_qstring(cp1251_caption), to_qstring(cp1251_text),
                     QMessageBox::Ok);
  box.setTextFormat(Qt::PlainText);
  box.setDefaultButton(QMessageBox::Ok);
  box.setEscapeButton(QMessageBox::Ok);
  box.exec();
}

}  // namespace platform
