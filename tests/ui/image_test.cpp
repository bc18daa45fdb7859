// TPLImage's letterbox arithmetic: a picture is stretched into the centred rectangle of its
// own shape with bands of colour around it; and an image takes no focus.
#include "ui/image.hpp"

#include <memory>
#include <string>

#include "controls_fixture.hpp"
#include "platform/image.hpp"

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

}  // namespace
