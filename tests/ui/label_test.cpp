// TPLLabel on a real label: autosize to the text extent plus one pixel, again whenever the
// text changes, and no focus.
#include "ui/label.hpp"

#include <memory>
#include <string>

#include "controls_fixture.hpp"
#include "core/cp1251.hpp"
#include "platform/label.hpp"

namespace {

using controls_test::ControlTest;

using LabelTest = ControlTest;

TEST_F(LabelTest, AutosizeTakesTheTextExtentPlusOnePixelWhateverTheGivenSize) {
  struct Row {
    const char* name;
    std::string text;
    int width, height;
  };
  const Row rows[] = {
      {"given_the_design_size", std::string("Передаваемый код BIN"_cp1251), 124, 17},
      {"given_nothing", std::string("Код кнопки"_cp1251), 0, 0},
      {"given_too_much", "A & B", 400, 100},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    auto l = make_label(row.text, row.width, row.height);
    const platform::Control& c = *l->control();
    // Measured by the driver in the label's own font: the element's 8-point one.
    const driver::Size extent = driver::text_extent(c);
    EXPECT_GT(extent.width, 0);
    EXPECT_EQ(driver::rect(c), (driver::Rect{30, 120, extent.width + 1, extent.height + 1}));
    EXPECT_EQ(c.width(), extent.width + 1);
    EXPECT_EQ(c.height(), extent.height + 1);
  }
}

TEST_F(LabelTest, SettingTheTextAgainResizesAgain) {
  auto l = make_label("AB", 10, 10);
  const int short_width = l->control()->width();
  l->set_caption("AB AB AB AB");
  EXPECT_GT(l->control()->width(), short_width);
  EXPECT_EQ(driver::text(*l->control()), u"AB AB AB AB");
  EXPECT_EQ(l->control()->width(), driver::text_extent(*l->control()).width + 1);
}

TEST_F(LabelTest, WithoutAutosizeTheLabelKeepsItsGivenSizeWhateverTheText) {
  auto cut = make_label("1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10", 120, 45, false);
  EXPECT_EQ(driver::rect(*cut->control()), (driver::Rect{30, 120, 120, 45}));
}

TEST_F(LabelTest, TakesNoFocus) {
  auto l = make_label("x", 0, 0);
  EXPECT_FALSE(l->control()->tab_stop());
}

}  // namespace
