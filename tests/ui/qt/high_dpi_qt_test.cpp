// A picture on a high-DPI screen (device pixel ratio 2): the image control keeps its logical
// size and stretches the picture to the device pixels, so fine lines stay sharp.
#include <QImage>
#include <QPainter>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <vector>

#include "controls_fixture.hpp"
#include "platform/qt/native.hpp"
#include "ui/image.hpp"

namespace {

using controls_test::ControlTest;

// A bitmap resource of one-pixel black and white columns: 40-byte header, 32-bit rows.
platform::Bitmap striped_bitmap(int width, int height) {
  std::vector<uint8_t> dib(40 + static_cast<std::size_t>(width * height) * 4, 0);
  auto put32 = [&dib](std::size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) dib[at + i] = static_cast<uint8_t>(v >> (8 * i));
  };
  put32(0, 40);
  put32(4, static_cast<uint32_t>(width));
  put32(8, static_cast<uint32_t>(height));
  dib[12] = 1;   // planes
  dib[14] = 32;  // bits per pixel
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; x += 2)
      for (int c = 0; c < 3; ++c) dib[40 + (static_cast<std::size_t>(y * width + x)) * 4 + c] = 255;
  return platform::Bitmap::from_dib(dib);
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
