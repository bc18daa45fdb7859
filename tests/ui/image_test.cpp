// TPLImage and its letterbox arithmetic: a panel paints its colour everywhere; a picture is
// stretched into the centred rectangle of its own shape with bands of colour around it.
#include "ui/image.hpp"

#include <QImage>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "controls_fixture.hpp"
#include "platform/image.hpp"
#include "platform/qt/native.hpp"

namespace {

using controls_test::ControlTest;

struct RectRow {
  const char* name;
  int client_width, client_height, picture_width, picture_height;
  platform::PictureRect expected;
};

class PictureRectTest : public ::testing::TestWithParam<RectRow> {};

TEST_P(PictureRectTest, Letterbox) {
  const RectRow& row = GetParam();
  EXPECT_EQ(platform::picture_rect(row.client_width, row.client_height, row.picture_width,
                                   row.picture_height),
            row.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, PictureRectTest,
    ::testing::Values(
        // W * r = 114.98, so t = round(0.01) = 0: the diagram covers the whole area.
        RectRow{"diagram_covers_its_area", 555, 115, 1115, 231, {0, 0, 555, 115}},
        RectRow{"wide_picture_bands_top_and_bottom", 100, 100, 2, 1, {0, 25, 100, 75}},
        RectRow{"tall_picture_bands_left_and_right", 100, 100, 1, 2, {25, 0, 75, 100}},
        RectRow{"same_shape_no_bands", 200, 100, 2, 1, {0, 0, 200, 100}},
        // (101 - 100) / 2 = 0.5 goes to 0, (103 - 100) / 2 = 1.5 goes to 2: ties to even.
        RectRow{"half_band_rounds_down_to_even", 100, 101, 1, 1, {0, 0, 100, 101}},
        RectRow{"one_and_a_half_band_rounds_up_to_even", 100, 103, 1, 1, {0, 2, 100, 101}},
        RectRow{"side_band_tie_to_even", 105, 100, 1, 1, {2, 0, 103, 100}}),
    [](const ::testing::TestParamInfo<RectRow>& info) { return std::string(info.param.name); });

// A bitmap resource of one colour: 40-byte header, 32-bit rows bottom first.
platform::Bitmap solid_bitmap(int width, int height, uint8_t red, uint8_t green, uint8_t blue) {
  std::vector<uint8_t> dib(40 + static_cast<std::size_t>(width * height) * 4, 0);
  auto put32 = [&dib](std::size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) dib[at + i] = static_cast<uint8_t>(v >> (8 * i));
  };
  put32(0, 40);
  put32(4, static_cast<uint32_t>(width));
  put32(8, static_cast<uint32_t>(height));
  dib[12] = 1;   // planes
  dib[14] = 32;  // bits per pixel
  for (std::size_t p = 40; p < dib.size(); p += 4) {
    dib[p] = blue;
    dib[p + 1] = green;
    dib[p + 2] = red;
  }
  return platform::Bitmap::from_dib(dib);
}

class ImageTest : public ControlTest {
 protected:
  std::unique_ptr<TPLImage> make_image(int width, int height, uint32_t colour,
                                       platform::Bitmap picture) {
    auto i = std::make_unique<TPLImage>(&form);
    i->left = 10;
    i->top = 35;
    i->width = width;
    i->height = height;
    i->colour = colour;
    i->look_3d = Look3d::kNoEdge;
    i->picture = std::move(picture);
    i->smooth_stretching = true;
    i->create_window();
    return i;
  }
  static QImage painted(const TPLImage& i) {
    return platform::qt::widget(*i.control())
        ->grab()
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
  }
};

TEST_F(ImageTest, AnEmptyPictureFillsEveryPixelWithTheColour) {
  auto panel = make_image(325, 70, 15780518, platform::Bitmap());
  const QImage image = painted(*panel);
  ASSERT_EQ(image.size(), QSize(325, 70));
  int other = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) other += image.pixel(x, y) != qRgb(166, 202, 240);
  EXPECT_EQ(other, 0);
  // A new colour shows at the next paint.
  panel->control()->set_colour(12639424);
  EXPECT_EQ(painted(*panel).pixel(0, 0), qRgb(192, 220, 192));
}

TEST_F(ImageTest, APictureIsDrawnBetweenBandsOfTheColour) {
  const platform::Bitmap red = solid_bitmap(2, 1, 255, 0, 0);
  ASSERT_FALSE(red.empty());
  auto wide = make_image(100, 100, 15780518, red);
  const QImage image = painted(*wide);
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
  const QImage resized = painted(*wide);
  EXPECT_EQ(resized.pixel(0, 0), picture);
  EXPECT_EQ(resized.pixel(199, 99), picture);
}

TEST_F(ImageTest, TakesNoFocus) {
  auto panel = make_image(10, 10, 0, platform::Bitmap());
  EXPECT_FALSE(panel->control()->tab_stop());
}

}  // namespace
