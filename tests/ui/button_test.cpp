// TPLButton on a real push button: what presses it, what `click` carries, and a caption
// too long for one line.
#include "ui/button.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controls_fixture.hpp"
#include "core/cp1251.hpp"
#include "support/pixels.hpp"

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

  Sink clicks;
  std::unique_ptr<TPLButton> about;
};

TEST_F(ButtonTest, SpaceAndTheMousePressItEnterDoesNot) {
  driver::focus(*about->control());
  ASSERT_TRUE(driver::has_focus(*about->control()));
  struct Row {
    const char* name;
    std::function<void()> act;
    std::size_t presses;
  };
  const Row rows[] = {
      {"enter", [] { driver::press(driver::Key::kEnter); }, 0},
      {"space", [] { driver::press(driver::Key::kSpace); }, 1},
      {"mouse", [this] { driver::click(*about->control()); }, 1},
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
  driver::click(*about->control());
  driver::click(*about->control());
  EXPECT_EQ(spoiler.seen, (std::vector<int32_t>{7, 7}));
  EXPECT_EQ(about->data.kind, TData::kInteger);
}

TEST_F(ButtonTest, ALongCaptionWrapsInsideTheButton) {
  auto random = std::make_unique<TPLButton>(&form);
  random->left = 10;
  random->top = 10;
  random->width = 120;
  random->height = 60;
  random->caption = std::string("Сгенерировать случайный код SC1527"_cp1251);
  random->create_window();
  const int line =
      driver::text_extent(*make_label(std::string("Сгенерировать"_cp1251), 0, 0)->control()).height;
  // Text pixels are far darker than the button face; 4 pixels in, past the frame.
  const driver::Ink text = driver::ink(
      driver::grab(*random->control()), [](const auto& c) { return driver::grey(c) < 80; }, 4);
  ASSERT_FALSE(text.none());
  // More than one line of text: taller than one line's height.
  EXPECT_GT(text.bottom - text.top, line);
}

}  // namespace
