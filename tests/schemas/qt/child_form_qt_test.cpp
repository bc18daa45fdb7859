// What only the Qt backend's information window shows: its widget's frame and icon, the
// diagram's pixels read from the widget's own picture, and the text's wrapping in the
// label.
#include <QColor>
#include <QImage>
#include <QLabel>
#include <QWidget>

#include "child_form_fixture.hpp"
#include "platform/qt/native.hpp"

namespace {

class ChildFormQtTest : public ChildFormTest {
 protected:
  QWidget* window_widget() const { return platform::qt::widget(window()); }
  QImage diagram_pixels() const {
    return platform::qt::widget(*schema()->DiagramImage->control())->grab().toImage();
  }
};

TEST_F(ChildFormQtTest, AnOwnedWindowOfFixedSizeWithoutMinimiseOrMaximiseAndWithTheIcon) {
  QWidget* w = window_widget();
  EXPECT_TRUE(w->isWindow());
  EXPECT_EQ(w->parentWidget(), platform::qt::widget(*main->control()));
  EXPECT_EQ(w->minimumSize(), w->maximumSize());
  EXPECT_FALSE(w->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
  EXPECT_FALSE(w->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
  EXPECT_FALSE(w->windowIcon().isNull());
}

TEST_F(ChildFormQtTest, ShownAgainWithTheSameDiagramPicture) {
  start_and_activate_main();
  show();
  const QImage picture = diagram_pixels();
  ASSERT_FALSE(picture.isNull());
  close_box();
  show();
  EXPECT_EQ(diagram_pixels(), picture);
}

TEST_F(ChildFormQtTest, DiagramFillsItsAreaWithNoBandAndLetterboxesAnotherShape) {
  start_and_activate_main();
  show();
  const platform::RgbColour face = platform::resolve_colour(platform::kColorBtnFace);
  const QColor band(face.red, face.green, face.blue);
  auto is_band = [&band](const QImage& image, int row) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixelColor(x, row) != band) return false;
    }
    return true;
  };
  auto has_band_pixel = [&band](const QImage& image, int row) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixelColor(x, row) == band) return true;
    }
    return false;
  };

  const QImage fitted = diagram_pixels();
  ASSERT_EQ(fitted.size(), QSize(555, 115));
  EXPECT_FALSE(has_band_pixel(fitted, 0));
  EXPECT_FALSE(has_band_pixel(fitted, 114));

  // 555 x 200: the picture's 114.98 rows leave (200 - 114.98) / 2 = 42.51, so 43 rows of
  // band above and below.
  schema()->DiagramImage->control()->set_size(555, 200);
  const QImage letterboxed = diagram_pixels();
  ASSERT_EQ(letterboxed.size(), QSize(555, 200));
  EXPECT_TRUE(is_band(letterboxed, 0));
  EXPECT_TRUE(is_band(letterboxed, 42));
  EXPECT_FALSE(has_band_pixel(letterboxed, 43));
  EXPECT_FALSE(has_band_pixel(letterboxed, 156));
  EXPECT_TRUE(is_band(letterboxed, 157));
  EXPECT_TRUE(is_band(letterboxed, 199));
}

TEST_F(ChildFormQtTest, TextWrapsInTheLabelWithItsBlankLinesAndRunsOfSpaces) {
  start_and_activate_main();
  show();
  auto* label = static_cast<QLabel*>(platform::qt::widget(*schema()->ProtocolText->control()));
  const QStringList lines = label->text().split(u'\n');
  ASSERT_EQ(lines.size(), 15);
  EXPECT_TRUE(lines[1].isEmpty());
  EXPECT_TRUE(lines[6].isEmpty());
  EXPECT_TRUE(lines[11].isEmpty());
  EXPECT_TRUE(lines[3].startsWith(QStringLiteral("-  1 ")));
  EXPECT_TRUE(lines[13].contains(QStringLiteral("Единица      - ")));
  EXPECT_TRUE(lines[14].contains(QStringLiteral("Ноль           - ")));
  EXPECT_TRUE(label->wordWrap());
  EXPECT_EQ(label->size(), QSize(555, 205));
  // Wrapped in the substitute font, nothing falls below the label's bottom edge.
  EXPECT_LE(label->heightForWidth(555), 205);
}

}  // namespace
