// What only Qt's windows show of TPLMainForm's fixed border styles: the title-bar buttons
// the window asks the window manager for, and a size the toolkit itself holds.
#include <QSize>
#include <QWidget>

#include "main_form_fixture.hpp"
#include "platform/qt/native.hpp"

namespace controls_test {

void expect_native_fixed_border(const TPLMainForm& window, bool minimise_box) {
  QWidget* w = platform::qt::widget(*window.control());
  const Qt::WindowFlags flags = w->windowFlags();
  EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
  EXPECT_EQ(flags.testFlag(Qt::WindowMinimizeButtonHint), minimise_box);
  EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
  EXPECT_EQ(w->minimumSize(), QSize(539, 210));
  EXPECT_EQ(w->maximumSize(), QSize(539, 210));
  const QSize before = w->size();
  w->resize(800, 600);
  EXPECT_EQ(w->size(), before);
  EXPECT_EQ(window.control()->width(), 545);
  EXPECT_EQ(window.control()->height(), 235);
}

}  // namespace controls_test
