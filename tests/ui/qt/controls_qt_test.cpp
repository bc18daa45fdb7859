// What the control tests check only on the Qt backend: pixels painted by the real widgets
// (grabbed from them on the offscreen platform), and properties only Qt's widgets carry
// (a line edit's pixel font, a combo box's visible item count, a status bar's grip).
#include <QComboBox>
#include <QFontMetrics>
#include <QImage>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "combo_box_fixture.hpp"
#include "controls_fixture.hpp"
#include "core/cp1251.hpp"
#include "dib_fixture.hpp"
#include "platform/qt/native.hpp"
#include "platform/qt/text.hpp"
#include "status_bar_fixture.hpp"
#include "ui/button.hpp"

namespace {

using controls_test::ComboBoxTest;
using controls_test::ControlTest;
using controls_test::Sink;
using controls_test::StatusBarTest;

// True when some pixel of the row range differs from `background`.
bool has_ink(const QImage& image, int top, int bottom, QRgb background) {
  for (int y = top; y < bottom && y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixel(x, y) != background) return true;
    }
  }
  return false;
}

QImage painted(const platform::Control& control) {
  return platform::qt::widget(control)->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QRgb light_blue() { return qRgb(166, 202, 240); }

// Boxes of one size and one set of colours share their drawn frame; a box of other colours
// must still show its own.
TEST_F(ControlTest, ComboBoxesSharingAFrameStillPaintTheirOwnColours) {
  auto make = [this](int left, uint32_t colour) {
    auto b = std::make_unique<TPLComboBox>(&form);
    b->left = left;
    b->top = 100;
    b->width = 35;
    b->height = 21;
    b->colour = colour;
    b->items = "0\r\nF\r\n1";
    b->text = "0";
    b->create_window();
    return b;
  };
  const auto white_a = make(15, platform::kColorWindow);
  const auto blue = make(60, 15780518);  // light blue, painted between the two white ones
  const auto white_b = make(105, platform::kColorWindow);
  const auto picture = [](const TPLComboBox& b) {
    return platform::qt::widget(*b.control())->grab().toImage();
  };
  const QImage a = picture(*white_a);
  const QImage c = picture(*blue);
  const QImage b = picture(*white_b);
  EXPECT_EQ(a, b);
  ASSERT_EQ(a.size(), c.size());
  // The middle of the box, left of the arrow: the box's own button colour.
  const QColor inside_white = a.pixelColor(a.width() / 3, a.height() / 2);
  const QColor inside_blue = c.pixelColor(c.width() / 3, c.height() / 2);
  EXPECT_GT(inside_white.red(), 230);
  EXPECT_LT(inside_blue.red(), inside_blue.blue() - 40);
}

TEST_F(ComboBoxTest, IsADropDownListShowingAllThreeItems) {
  const auto* qt_box = static_cast<const QComboBox*>(platform::qt::widget(box()));
  EXPECT_FALSE(qt_box->isEditable());
  EXPECT_GE(qt_box->maxVisibleItems(), 3);
}

class QtButtonTest : public ControlTest {
 protected:
  std::unique_ptr<TPLButton> make_button(std::string caption, int width, int height) {
    auto b = std::make_unique<TPLButton>(&form);
    b->width = width;
    b->height = height;
    b->caption = std::move(caption);
    b->click = clicks.link();
    b->create_window();
    return b;
  }
  Sink clicks;
};

// Qt tells the keypad's Enter from Return; neither presses a button.
TEST_F(QtButtonTest, TheKeypadsEnterDoesNotPressIt) {
  auto about = make_button("x", 80, 20);
  driver::focus(*about->control());
  QTest::keyClick(platform::qt::widget(*about->control()), Qt::Key_Enter);
  run_loop();
  EXPECT_TRUE(clicks.got.empty());
}

TEST_F(QtButtonTest, ALongCaptionWrapsInsideTheButton) {
  auto random = make_button(std::string("Сгенерировать случайный код SC1527"_cp1251), 120, 60);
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

TEST_F(LabelTest, AnAmpersandIsShownAsItself) {
  // As a mnemonic it would vanish and leave the ink of "AB" only.
  auto with_ampersand = make_label("A&B", 0, 0, false);
  auto without = make_label("AB", 0, 0, false);
  for (TPLLabel* l : {with_ampersand.get(), without.get()}) l->control()->set_size(100, 20);
  auto rightmost_ink = [](const QImage& image) {
    int right = -1;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (image.pixel(x, y) != qRgb(166, 202, 240)) right = std::max(right, x);
    return right;
  };
  const QImage a = painted(*with_ampersand->control());
  const QImage b = painted(*without->control());
  const int ampersand =
      QFontMetrics(platform::qt::widget(*with_ampersand->control())->font()).horizontalAdvance('&');
  EXPECT_GE(rightmost_ink(a), rightmost_ink(b) + ampersand - 2);
}

TEST_F(LabelTest, WithoutAutosizeTheTextBreaksWrapsAndIsCutOffInAFixedSize) {
  const int line =
      QFontMetrics(platform::qt::widget(*make_label("x", 0, 0)->control())->font()).height();
  struct Row {
    const char* name;
    std::string text;
    bool second_line_inked;
  };
  const Row rows[] = {
      {"one_short_line", "Pulses", false},
      {"crlf_starts_a_new_line", "Pulses\r\ntiming", true},
      {"long_line_wraps_at_words", "word word word word word word word word word word", true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    auto l = make_label(row.text, 120, 3 * line, false);
    EXPECT_EQ(l->control()->width(), 120);
    EXPECT_EQ(l->control()->height(), 3 * line);
    const QImage image = painted(*l->control());
    EXPECT_TRUE(has_ink(image, 0, line, light_blue()));
    EXPECT_EQ(has_ink(image, line, 2 * line, light_blue()), row.second_line_inked);
  }
  // Ten lines in a label three lines high: it stays three lines high.
  auto cut = make_label("1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10", 120, 3 * line, false);
  EXPECT_EQ(cut->control()->height(), 3 * line);
}

TEST_F(StatusBarTest, HasNoSizeGrip) {
  status->build();
  EXPECT_FALSE(
      static_cast<const QStatusBar*>(platform::qt::widget(*status->bar()))->isSizeGripEnabled());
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

// A bitmap resource of one colour.
platform::Bitmap solid_bitmap(int width, int height, uint8_t red, uint8_t green, uint8_t blue) {
  const uint32_t rgb = (uint32_t{red} << 16) | (uint32_t{green} << 8) | blue;
  return controls_test::dib32(width, height, [rgb](int, int) { return rgb; });
}

TEST_F(ControlTest, ImageWithAnEmptyPictureFillsEveryPixelWithTheColour) {
  auto panel = make_image(325, 70, 15780518, platform::Bitmap());
  const QImage image = painted(*panel->control());
  ASSERT_EQ(image.size(), QSize(325, 70));
  int other = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) other += image.pixel(x, y) != qRgb(166, 202, 240);
  EXPECT_EQ(other, 0);
  // A new colour shows at the next paint.
  panel->control()->set_colour(12639424);
  EXPECT_EQ(painted(*panel->control()).pixel(0, 0), qRgb(192, 220, 192));
}

TEST_F(ControlTest, ImageDrawsAPictureBetweenBandsOfTheColour) {
  const platform::Bitmap red = solid_bitmap(2, 1, 255, 0, 0);
  ASSERT_FALSE(red.empty());
  auto wide = make_image(100, 100, 15780518, red);
  const QImage image = painted(*wide->control());
  const QRgb band = qRgb(166, 202, 240);
  const QRgb picture = qRgb(255, 0, 0);
  struct Probe {
    int y;
    QRgb expected;
  };
  for (const Probe p : {Probe{0, band}, Probe{24, band}, Probe{25, picture}, Probe{74, picture},
                        Probe{75, band}, Probe{99, band}}) {
    SCOPED_TRACE(p.y);
    EXPECT_EQ(image.pixel(50, p.y), p.expected);
    EXPECT_EQ(image.pixel(0, p.y), p.expected);
  }
  // After a resize the picture fills the new area: same shape, no bands.
  wide->control()->set_size(200, 100);
  const QImage resized = painted(*wide->control());
  EXPECT_EQ(resized.pixel(0, 0), picture);
  EXPECT_EQ(resized.pixel(199, 99), picture);
}

}  // namespace
