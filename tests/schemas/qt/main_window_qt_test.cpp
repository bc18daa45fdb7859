// What only the Qt backend's main window shows: the panels' paint read from the widget's
// own picture, and the window flags that keep it from being resized or maximised.
#include <QImage>
#include <QWidget>

#include "main_window_fixture.hpp"
#include "platform/qt/native.hpp"

namespace {

TEST_F(MainWindowTest, PanelsPaintTheirColoursBeneathTheControlsOnThem) {
  start_and_settle();
  const QImage picture = platform::qt::widget(*schema->MainWindow->control())->grab().toImage();
  EXPECT_EQ(picture.pixelColor(12, 100), QColor(166, 202, 240));   // AddressPanel, below the boxes
  EXPECT_EQ(picture.pixelColor(520, 100), QColor(192, 220, 192));  // ButtonPanel
  // JumperBox1 lies above AddressPanel: its own face, not the panel's blue, at its centre.
  EXPECT_NE(picture.pixelColor(32, 70), QColor(166, 202, 240));
}

TEST_F(MainWindowTest, WindowCannotBeResizedOrMaximised) {
  start_and_settle();
  QWidget* widget = platform::qt::widget(*schema->MainWindow->control());
  EXPECT_EQ(widget->minimumSize(), widget->maximumSize());
  EXPECT_FALSE(widget->windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(widget->windowFlags() & Qt::WindowMinimizeButtonHint);
}

}  // namespace
