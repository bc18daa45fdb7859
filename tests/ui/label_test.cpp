// TPLLabel on a real label: autosize to the text extent plus one pixel, an ampersand shown
// as itself, and the multi-line text of a label without autosize.
#include "ui/label.hpp"

#include <QFontMetrics>
#include <QLabel>
#include <memory>
#include <string>

#include "controls_fixture.hpp"
#include "core/cp1251.hpp"
#include "platform/qt/native.hpp"
#include "platform/qt/text.hpp"

namespace {

using controls_test::ControlTest;
using controls_test::has_ink;

class LabelTest : public ControlTest {
 protected:
  std::unique_ptr<TPLLabel> make_label(std::string text, int width, int height,
                                       bool autosize = true) {
    auto l = std::make_unique<TPLLabel>(&form);
    l->left = 30;
    l->top = 120;
    l->width = width;
    l->height = height;
    l->colour = 15780518;  // light blue
    l->text = std::move(text);
    l->autosize = autosize;
    l->create_window();
    return l;
  }
  static QRgb light_blue() { return qRgb(166, 202, 240); }
};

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
    const QWidget* w = platform::qt::widget(*l->control());
    // The element's 8-point font, applied before measuring: 11 px at 96 dpi.
    EXPECT_EQ(w->font().pixelSize(), 11);
    const QFontMetrics metrics(w->font());
    EXPECT_EQ(w->width(), metrics.horizontalAdvance(platform::to_qstring(row.text)) + 1);
    EXPECT_EQ(w->height(), metrics.height() + 1);
    EXPECT_EQ(w->x(), 30);
    EXPECT_EQ(w->y(), 120);
  }
}

TEST_F(LabelTest, SettingTheTextAgainResizesAgain) {
  auto l = make_label("AB", 10, 10);
  const int short_width = l->control()->width();
  l->set_caption("AB AB AB AB");
  const QFontMetrics metrics(platform::qt::widget(*l->control())->font());
  EXPECT_GT(l->control()->width(), short_width);
  EXPECT_EQ(l->control()->width(), metrics.horizontalAdvance(QStringLiteral("AB AB AB AB")) + 1);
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
  const QImage a = platform::qt::widget(*with_ampersand->control())
                       ->grab()
                       .toImage()
                       .convertToFormat(QImage::Format_RGB32);
  const QImage b = platform::qt::widget(*without->control())
                       ->grab()
                       .toImage()
                       .convertToFormat(QImage::Format_RGB32);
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
    const QImage image =
        platform::qt::widget(*l->control())->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_TRUE(has_ink(image, 0, line, light_blue()));
    EXPECT_EQ(has_ink(image, line, 2 * line, light_blue()), row.second_line_inked);
  }
  // Ten lines in a label three lines high: it stays three lines high.
  auto cut = make_label("1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10", 120, 3 * line, false);
  EXPECT_EQ(cut->control()->height(), 3 * line);
}

TEST_F(LabelTest, TakesNoFocus) {
  auto l = make_label("x", 0, 0);
  EXPECT_FALSE(l->control()->tab_stop());
}

}  // namespace
