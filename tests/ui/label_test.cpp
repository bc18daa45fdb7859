// TPLLabel on a real label: autosize to the text extent plus one pixel, again whenever the
// text changes, and no focus.
#include "ui/label.hpp"

#include <memory>
#include <string>

#include "controls_fixture.hpp"
#include "core/cp1251.hpp"
#include "platform/label.hpp"
#include "support/pixels.hpp"

namespace {

using controls_test::ControlTest;

using LabelTest = ControlTest;

// The rows give a size that may or may not fit, none at all, and one far too large, so the label
// has to grow as well as shrink. The names are CP1251 bytes, as the program holds its text.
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
    // An extent of 0 would make the checks below pass for a label of one pixel that shows nothing.
    EXPECT_GT(extent.width, 0);
    // The driver's rectangle and the control's own width and height are checked apart, so the two
    // cannot disagree unnoticed. An extent of 50 x 13 must give 51 x 14 in both.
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
  // The extent is measured afresh here, so a label still sized for "AB" fails.
  EXPECT_EQ(l->control()->width(), driver::text_extent(*l->control()).width + 1);
}

TEST_F(LabelTest, WithoutAutosizeTheLabelKeepsItsGivenSizeWhateverTheText) {
  auto cut = make_label("1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10", 120, 45, false);
  EXPECT_EQ(driver::rect(*cut->control()), (driver::Rect{30, 120, 120, 45}));
}

// Pixels of the text on the label's light blue.
bool ink(const platform::RgbColour& c) { return c != platform::RgbColour{166, 202, 240}; }

TEST_F(LabelTest, AnAmpersandIsShownAsItself) {
  // As a mnemonic it would vanish and leave the ink of "AB" only.
  const int ampersand = driver::text_extent(*make_label("&", 0, 0)->control()).width;
  // With at least 4 pixels, the slack of 2 in the last check still leaves 2 that a vanished
  // ampersand cannot supply.
  EXPECT_GT(ampersand, 3);
  auto with_ampersand = make_label("A&B", 0, 0, false);
  auto without = make_label("AB", 0, 0, false);
  // Without autosize both labels keep the 0 x 0 they were made with, and need an area before a
  // grab can find ink.
  for (TPLLabel* l : {with_ampersand.get(), without.get()}) l->control()->set_size(100, 20);
  without->control()->set_position(30, 150);  // side by side, as the screen shows them
  // Compares where the ink ends on the right. If "AB" ends at 14 and the ampersand is 9 wide,
  // "A&B" must reach at least 14 + 9 - 2 = 21.
  EXPECT_GE(driver::ink(driver::grab(*with_ampersand->control()), ink).right,
            driver::ink(driver::grab(*without->control()), ink).right + ampersand - 2);
}

TEST_F(LabelTest, WithoutAutosizeTheTextBreaksWrapsAndIsCutOffInAFixedSize) {
  const int line = driver::text_extent(*make_label("x", 0, 0)->control()).height;
  ASSERT_GT(line, 5);
  struct Row {
    const char* name;
    std::string text;
    bool second_line_inked;
  };
  const Row rows[] = {
      {"one_short_line", "Pulses", false},
      {"crlf_starts_a_new_line", "Pulses\r\ntiming", true},
      {"long_line_wraps_at_words", "word word word word word word word word word word", true},
      {"ten_lines_cut_after_three", "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10", true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // A height of exactly three lines lets the pixel rows be split into bands of one text line
    // each.
    auto l = make_label(row.text, 120, 3 * line, false);
    const driver::Pixels shown = driver::grab(*l->control());
    ASSERT_EQ(shown.height, 3 * line);
    // True if a pixel in rows top up to, but not including, bottom differs from the background.
    auto inked_between = [&shown](int top, int bottom) {
      for (int y = top; y < bottom; ++y)
        for (int x = 0; x < shown.width; ++x)
          if (ink(shown.at(x, y))) return true;
      return false;
    };
    EXPECT_TRUE(inked_between(0, line));
    EXPECT_EQ(inked_between(line, 2 * line), row.second_line_inked);
    // Text that needs more room, such as the ten lines, must not stretch the label.
    EXPECT_EQ(driver::rect(*l->control()), (driver::Rect{30, 120, 120, 3 * line}));
  }
}

TEST_F(LabelTest, TakesNoFocus) {
  auto l = make_label("x", 0, 0);
  EXPECT_FALSE(l->control()->tab_stop());
}

}  // namespace
