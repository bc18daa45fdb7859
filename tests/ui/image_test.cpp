// TPLImage's letterbox arithmetic: a picture is stretched into the centred rectangle of its
// own shape with bands of colour around it, as the screen then shows it; and an image takes
// no focus.
#include "ui/image.hpp"

#include <algorithm>
#include <memory>
#include <string>

#include "controls_fixture.hpp"
#include "dib_fixture.hpp"
#include "platform/image.hpp"
#include "support/pixels.hpp"

namespace {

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

using ImageTest = controls_test::ControlTest;

TEST_F(ImageTest, TakesNoFocus) {
  auto panel = make_image(10, 10, 0, platform::Bitmap());
  EXPECT_FALSE(panel->control()->tab_stop());
}

using platform::RgbColour;

TEST_F(ImageTest, WithAnEmptyPictureEveryPixelShowsTheColour) {
  auto panel = make_image(325, 70, controls_test::kLightBlue, platform::Bitmap());
  const driver::Pixels shown = driver::grab(*panel->control());
  ASSERT_EQ(shown.width, 325);
  ASSERT_EQ(shown.height, 70);
  const RgbColour blue{166, 202, 240};
  EXPECT_EQ(std::count(shown.rgb.begin(), shown.rgb.end(), blue), 325 * 70);
  // A new colour shows at the next paint, every pixel of it.
  panel->control()->set_colour(12639424);
  const driver::Pixels green = driver::grab(*panel->control());
  EXPECT_EQ(std::count(green.rgb.begin(), green.rgb.end(), RgbColour{192, 220, 192}), 325 * 70);
}

TEST_F(ImageTest, APictureIsShownBetweenBandsOfTheColour) {
  const platform::Bitmap red = controls_test::dib32(2, 1, [](int, int) { return 0xFF0000u; });
  ASSERT_FALSE(red.empty());
  auto wide = make_image(100, 100, controls_test::kLightBlue, red);
  const driver::Pixels shown = driver::grab(*wide->control());
  ASSERT_EQ(shown.width, 100);
  const RgbColour band{166, 202, 240};
  const RgbColour picture{255, 0, 0};
  struct Probe {
    int y;
    RgbColour expected;
  };
  for (const Probe p : {Probe{0, band}, Probe{24, band}, Probe{25, picture}, Probe{74, picture},
                        Probe{75, band}, Probe{99, band}}) {
    SCOPED_TRACE(p.y);
    for (const int x : {0, 50, 99}) EXPECT_EQ(shown.at(x, p.y), p.expected) << "x " << x;
  }
  // After a resize the picture fills the new area of its own shape: no bands.
  wide->control()->set_size(200, 100);
  const driver::Pixels resized = driver::grab(*wide->control());
  ASSERT_EQ(resized.width, 200);
  EXPECT_EQ(std::count(resized.rgb.begin(), resized.rgb.end(), picture), 200 * 100);
}

}  // namespace
