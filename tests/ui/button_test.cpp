// TPLButton on a real push button: what presses it, what `click` carries, and that a long
// caption wraps.
#include "ui/button.hpp"

#include <QApplication>
#include <QFontMetrics>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <memory>
#include <vector>

#include "controls_fixture.hpp"
#include "core/cp1251.hpp"
#include "platform/qt/native.hpp"

namespace {

using controls_test::ControlTest;
using controls_test::Sink;

class ButtonTest : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    about = std::make_unique<TPLButton>(&form);
    about->left = 445;
    about->top = 180;
    about->width = 80;
    about->height = 20;
    about->caption = std::string("О протоколе"_cp1251);
    about->click = clicks.link();
    about->create_window();
  }
  QPushButton* button() const {
    return static_cast<QPushButton*>(platform::qt::widget(*about->control()));
  }

  Sink clicks;
  std::unique_ptr<TPLButton> about;
};

TEST_F(ButtonTest, SpaceAndTheMousePressItEnterDoesNot) {
  platform::qt::widget(form)->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(platform::qt::widget(form)));
  button()->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), button());
  struct Row {
    const char* name;
    std::function<void()> act;
    std::size_t presses;
  };
  const Row rows[] = {
      {"enter", [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter); }, 0},
      {"return", [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); }, 0},
      {"space", [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space); }, 1},
      {"mouse", [this] { QTest::mouseClick(button(), Qt::LeftButton); }, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    clicks.got.clear();
    row.act();
    run_loop();
    ASSERT_EQ(clicks.got.size(), row.presses);
    // `data` was never set: every press sends an empty record.
    if (row.presses > 0) {
      EXPECT_EQ(clicks.got[0].value.kind, TData::kEmpty);
    }
  }
  platform::qt::widget(form)->hide();
}

TEST_F(ButtonTest, EveryPressSendsAFreshCopyOfData) {
  about->data = TData::make_integer(7);
  struct Spoiler {
    std::vector<int32_t> seen;
    void take(TData& r, uint16_t) {
      seen.push_back(r.integer);
      r = TData::make_string("spoilt");  // a receiver may change its record
    }
  } spoiler;
  about->click = link<&Spoiler::take>(0, spoiler);
  QTest::mouseClick(button(), Qt::LeftButton);
  QTest::mouseClick(button(), Qt::LeftButton);
  EXPECT_EQ(spoiler.seen, (std::vector<int32_t>{7, 7}));
  EXPECT_EQ(about->data.kind, TData::kInteger);
}

TEST_F(ButtonTest, ALongCaptionWrapsInsideTheButton) {
  auto random = std::make_unique<TPLButton>(&form);
  random->width = 120;
  random->height = 60;
  random->caption = std::string("Сгенерировать случайный код SC1527"_cp1251);
  random->create_window();
  QWidget* w = platform::qt::widget(*random->control());
  const QImage image = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
  // Text pixels are far darker than the button face; find the rows that hold them.
  int first = -1, last = -1;
  for (int y = 4; y < image.height() - 4; ++y) {
    for (int x = 4; x < image.width() - 4; ++x) {
      if (qGray(image.pixel(x, y)) < 80) {
        if (first < 0) first = y;
        last = y;
      }
    }
  }
  ASSERT_GE(first, 0);
  // More than one line of text: taller than one line's height.
  EXPECT_GT(last - first + 1, QFontMetrics(w->font()).height());
}

}  // namespace
