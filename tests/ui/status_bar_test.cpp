// TPLStatusBar on a real window: building it makes the window taller by the bar's height,
// so the client area above the bar and every control in it stay where they were.
#include "ui/status_bar.hpp"

#include <QStatusBar>
#include <QWidget>
#include <memory>
#include <string>

#include "controls_fixture.hpp"
#include "core/cp1251.hpp"
#include "platform/qt/native.hpp"
#include "platform/status_bar.hpp"
#include "ui/edit.hpp"

namespace {

using controls_test::ControlTest;
using controls_test::TestForm;

class StatusBarTest : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    bin = std::make_unique<TPLEdit>(&form);
    bin->left = 10;
    bin->top = 145;
    bin->width = 160;
    bin->height = 20;
    bin->create_window();
    status = std::make_unique<TPLStatusBar>();
    status->parent_window = &form;
    status->size_grip = false;
    status->text = "remote-codes";
    status->leading_tabs = 1;
    status->visible = true;
  }

  std::unique_ptr<TPLEdit> bin;
  std::unique_ptr<TPLStatusBar> status;
};

TEST_F(StatusBarTest, TheWindowGrowsByTheBarAndItsControlsStayPut) {
  const int outer_height = form.height();  // 235 client + 25 frame
  status->build();
  const QWidget* bar = platform::qt::widget(*status->bar());
  const int bar_height = status->bar()->bar_height();
  EXPECT_GT(bar_height, 0);
  EXPECT_EQ(form.height(), outer_height + bar_height);
  EXPECT_EQ(platform::qt::widget(form)->height(), 235 + bar_height);
  EXPECT_EQ(form.width(), 545 + TestForm::kFrameWidth);
  EXPECT_EQ(bar->geometry(), QRect(0, 235, 545, bar_height));
  EXPECT_EQ(bin->control()->left(), 10);
  EXPECT_EQ(bin->control()->top(), 145);
  EXPECT_FALSE(static_cast<const QStatusBar*>(bar)->isSizeGripEnabled());
  EXPECT_FALSE(status->bar()->tab_stop());
  // One leading tab: the text goes in the centre.
  EXPECT_EQ(status->bar()->text(), "\tremote-codes");
}

TEST_F(StatusBarTest, TheBarStaysOnTheBottomEdgeWhenTheWindowChangesSize) {
  status->build();
  const int bar_height = status->bar()->bar_height();
  platform::qt::widget(form)->show();
  form.set_size(700, 400);
  run_loop();
  EXPECT_EQ(
      platform::qt::widget(*status->bar())->geometry(),
      QRect(0, 400 - TestForm::kFrameHeight - bar_height, 700 - TestForm::kFrameWidth, bar_height));
  platform::qt::widget(form)->hide();
}

TEST_F(StatusBarTest, TheCentredTextIsPaintedInTheMiddle) {
  status->text = "WWWW";
  status->build();
  QWidget* bar = platform::qt::widget(*status->bar());
  const QImage image = bar->grab().toImage().convertToFormat(QImage::Format_RGB32);
  int left = image.width(), right = -1;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qGray(image.pixel(x, y)) < 80) {
        left = std::min(left, x);
        right = std::max(right, x);
      }
  ASSERT_GE(right, 0);
  EXPECT_NEAR((left + right) / 2.0, image.width() / 2.0, 4.0);
}

}  // namespace
