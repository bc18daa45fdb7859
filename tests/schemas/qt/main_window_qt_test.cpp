// What only the Qt backend's main window shows: the window flags that keep it from being
// resized or maximised.
#include <QWidget>

#include "main_window_fixture.hpp"
#include "platform/qt/native.hpp"

namespace {

TEST_F(MainWindowTest, WindowCannotBeResizedOrMaximised) {
  start_and_settle();
  QWidget* widget = platform::qt::widget(*schema->MainWindow->control());
  EXPECT_EQ(widget->minimumSize(), widget->maximumSize());
  EXPECT_FALSE(widget->windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(widget->windowFlags() & Qt::WindowMinimizeButtonHint);
}

}  // namespace
