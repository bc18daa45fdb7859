// What only the Qt backend's message box does: it is made as wide as its caption needs,
// where QMessageBox alone lets the window manager elide the caption ("Plu...fo").
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QStyle>
#include <QTimer>
#include <QWidget>
#include <string_view>

#include "core/cp1251.hpp"
#include "platform/message_box.hpp"

namespace {

TEST(MessageBoxQtTest, IsWideEnoughForItsCaptionBesideTheTitleBarButtons) {
  struct Row {
    const char* name;
    std::string_view text, caption;  // Windows-1251
  };
  const Row rows[] = {
      {"program_info", "Сделано в Plumo."_cp1251, "Plumo Info"},
      {"caption_far_longer_than_text", "OK",
       "Информация о программе и о её авторах, длинная"_cp1251},
  };
  // An earlier test's window may have asked the loop to end while no loop ran, and Qt keeps
  // that request for the next loop: the box's own would end at once. A turn of the
  // application's loop takes it.
  QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
  QApplication::exec();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    int width = 0;
    QString title;
    bool shown = false;
    // Read and dismiss the box from inside its own loop, once it is on the screen. The
    // timer goes with this row, so a box that never showed leaves no call behind.
    QTimer reader;
    reader.setSingleShot(true);
    QObject::connect(&reader, &QTimer::timeout, [&] {
      QWidget* box = QApplication::activeModalWidget();
      if (box == nullptr) return;
      shown = box->isVisible();
      width = box->width();
      title = box->windowTitle();
      box->close();
    });
    reader.start(0);
    platform::message_box(row.text, row.caption);
    ASSERT_TRUE(shown);
    QFont bold = QApplication::font("QMdiSubWindowTitleBar");
    bold.setBold(true);
    const int caption = QFontMetrics(bold).horizontalAdvance(title);
    const int buttons = 4 * QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight);
    EXPECT_GT(caption, 40);
    EXPECT_GE(width, caption + buttons) << "caption " << caption << ", buttons " << buttons;
  }
}

}  // namespace
