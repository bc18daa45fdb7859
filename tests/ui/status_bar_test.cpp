// TPLStatusBar on a real window: building it makes the window taller by the bar's height,
// so the client area above the bar and every control in it stay where they were.
#include "ui/status_bar.hpp"

#include <memory>
#include <string>

#include "status_bar_fixture.hpp"
#include "support/pixels.hpp"

namespace {

using controls_test::StatusBarTest;
using controls_test::TestForm;

TEST_F(StatusBarTest, TheWindowGrowsByTheBarAndItsControlsStayPut) {
  const int outer_height = form.height();  // 235 client + 25 frame
  status->build();
  const int bar_height = status->bar()->bar_height();
  EXPECT_GT(bar_height, 0);
  EXPECT_EQ(form.height(), outer_height + bar_height);
  EXPECT_EQ(form.client_height(), TestForm::kClientHeight + bar_height);
  EXPECT_EQ(form.width(), TestForm::kClientWidth + platform::Form::kFrameWidth);
  EXPECT_EQ(driver::rect(*status->bar()),
            (driver::Rect{0, TestForm::kClientHeight, TestForm::kClientWidth, bar_height}));
  EXPECT_EQ(driver::rect(*bin->control()), (driver::Rect{10, 145, 160, 20}));
  EXPECT_FALSE(status->bar()->tab_stop());
  // One leading tab: the text goes in the centre.
  EXPECT_EQ(status->bar()->text(), "\tremote-codes");
}

TEST_F(StatusBarTest, TheBarStaysOnTheBottomEdgeWhenTheWindowChangesSize) {
  status->build();
  const int bar_height = status->bar()->bar_height();
  form.set_size(700, 400);
  // Under a window manager the new size is the manager's to confirm, some turns later.
  const driver::Rect expected{0, 400 - platform::Form::kFrameHeight - bar_height,
                              700 - platform::Form::kFrameWidth, bar_height};
  driver::pump_until([&] { return driver::rect(*status->bar()) == expected; });
  EXPECT_EQ(driver::rect(*status->bar()), expected);
}

TEST_F(StatusBarTest, TheCentredTextIsPaintedInTheMiddle) {
  status->text = "WWWW";
  status->build();
  const driver::Pixels shown = driver::grab(*status->bar());
  const driver::Ink text = driver::ink(shown, [](const auto& c) { return driver::grey(c) < 80; });
  ASSERT_FALSE(text.none());
  EXPECT_NEAR((text.left + text.right) / 2.0, shown.width / 2.0, 4.0);
}

}  // namespace
