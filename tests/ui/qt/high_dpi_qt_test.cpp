// A picture on a high-DPI screen (device pixel ratio 2): the image control keeps its logical
// size and stretches the picture to the device pixels, so fine lines stay sharp.
#include <QImage>
#include <QPainter>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <vector>

#include "controls_fixture.hpp"
#include "dib_fixture.hpp"
#include "platform/qt/native.hpp"
#include "ui/image.hpp"

namespace {

using controls_test::ControlTest;

// A bitmap resource of one-pixel columns, white on even x and black on odd.
platform::Bitmap striped_bitmap(int width, int height) {
  return controls_test::dib32(width, height,
                              [](int x, int) { return x % 2 == 0 ? 0xFFFFFFu : 0u; });
}

// Paints the widget into an image of `ratio` device pixels per logical pixel, as the
// window system's backing store on such a screen does.
QImage painted_at(QWidget* widget, qreal ratio) {
  QImage image((QSizeF(widget->size()) * ratio).toSize(), QImage::Format_RGB32);
  image.setDevicePixelRatio(ratio);
  image.fill(Qt::red);
  widget->render(&image);
  return image;
}

// Neighbouring device pixels of the middle row that differ by more than half the range.
int sharp_edges(const QImage& image) {
  int edges = 0;
  const int y = image.height() / 2;
  for (int x = 1; x < image.width(); ++x)
    edges += std::abs(qGray(image.pixel(x, y)) - qGray(image.pixel(x - 1, y))) > 128;
  return edges;
}

TEST_F(ControlTest, APictureIsStretchedToTheDevicePixelsAtRatioTwo) {
  // 200 x 20 picture in a 100 x 10 area: at ratio 2 every stored column has its own pixel.
  auto image = std::make_unique<TPLImage>(&form);
  image->width = 100;
  image->height = 10;
  image->look_3d = Look3d::kNoEdge;
  image->picture = striped_bitmap(200, 20);
  image->smooth_stretching = true;
  image->create_window();
  QWidget* widget = platform::qt::widget(*image->control());

  const QImage sharp = painted_at(widget, 2);
  ASSERT_EQ(sharp.size(), QSize(200, 20));
  EXPECT_EQ(widget->size(), QSize(100, 10));  // the layout stays logical
  // Every one of the 199 column boundaries survives; a picture stretched to the logical
  // 100 pixels and then doubled would have blurred them all to grey.
  EXPECT_EQ(sharp_edges(sharp), 199);
  // At ratio 1 the same stripes cannot fit; the smooth stretch averages them to grey.
  EXPECT_EQ(sharp_edges(painted_at(widget, 1)), 0);
}

}  // namespace
