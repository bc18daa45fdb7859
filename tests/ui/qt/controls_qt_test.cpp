// What the control tests check only on the Qt backend: properties only Qt's widgets carry
// (a line edit's pixel font, a combo box's visible item count, a status bar's grip) and the
// keypad's Enter, a key only Qt tells from Return.
#include <QComboBox>
#include <QFontMetrics>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QWidget>
#include <memory>
#include <string>
#include <utility>

#include "combo_box_fixture.hpp"
#include "controls_fixture.hpp"
#include "core/cp1251.hpp"
#include "platform/qt/native.hpp"
#include "status_bar_fixture.hpp"
#include "ui/button.hpp"

namespace {

using controls_test::ComboBoxTest;
using controls_test::ControlTest;
using controls_test::Sink;
using controls_test::StatusBarTest;

TEST_F(ComboBoxTest, IsADropDownListShowingAllThreeItems) {
  const auto* qt_box = static_cast<const QComboBox*>(platform::qt::widget(box()));
  EXPECT_FALSE(qt_box->isEditable());
  EXPECT_GE(qt_box->maxVisibleItems(), 3);
}

// Qt tells the keypad's Enter from Return; neither presses a button.
TEST_F(ControlTest, TheKeypadsEnterDoesNotPressAButton) {
  Sink clicks;
  auto about = std::make_unique<TPLButton>(&form);
  about->width = 80;
  about->height = 20;
  about->caption = "x";
  about->click = clicks.link();
  about->create_window();
  driver::focus(*about->control());
  QTest::keyClick(platform::qt::widget(*about->control()), Qt::Key_Enter);
  run_loop();
  EXPECT_TRUE(clicks.got.empty());
}

using LabelTest = ControlTest;

TEST_F(LabelTest, AutosizeMeasuresInTheElementsEightPointFont) {
  const std::string text("Код кнопки"_cp1251);
  auto l = make_label(text, 0, 0);
  const QWidget* w = platform::qt::widget(*l->control());
  // 11 px at 96 dpi.
  EXPECT_EQ(w->font().pixelSize(), 11);
  const QFontMetrics metrics(w->font());
  EXPECT_EQ(w->width(), metrics.horizontalAdvance(platform::to_qstring(text)) + 1);
}

TEST_F(StatusBarTest, HasNoSizeGrip) {
  status->build();
  EXPECT_FALSE(
      static_cast<const QStatusBar*>(platform::qt::widget(*status->bar()))->isSizeGripEnabled());
}

}  // namespace
