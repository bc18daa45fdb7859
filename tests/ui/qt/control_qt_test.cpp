// platform::Control's hold on its widget: deleting the control deletes the widget, and
// everyone else listening for that deletion still hears of it.
#include <gtest/gtest.h>

#include <QObject>
#include <QWidget>
#include <memory>

#include "platform/control.hpp"
#include "platform/qt/native.hpp"

namespace {

class PlainControl : public platform::Control {
 public:
  PlainControl() : Control(platform::qt::adopt(new QWidget)) {}
};

TEST(Control, OtherListenersHearTheWidgetsDeletion) {
  auto control = std::make_unique<PlainControl>();
  QWidget* widget = platform::qt::widget(*control);
  int heard = 0;
  QObject::connect(widget, &QObject::destroyed, [&heard] { ++heard; });
  control.reset();
  EXPECT_EQ(heard, 1);
}

TEST(Control, AWidgetDeletedFirstIsNotReleasedAgain) {
  PlainControl control;
  delete platform::qt::widget(control);
  EXPECT_EQ(platform::qt::widget(control), nullptr);
  EXPECT_FALSE(control.visible());
}

}  // namespace
