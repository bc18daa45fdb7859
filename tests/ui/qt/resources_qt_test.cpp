// The platform lookups of the embedded resources: the pictures come out the right size and
// the right way up, both window icons are one picture, and missing names give nothing.

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include "platform/qt/native.hpp"
#include "platform/resources.hpp"

namespace {

TEST(PlatformResources, BothWindowIconsAreTheSameUprightPicture) {
  const platform::Icon main_icon = platform::load_icon("ICON0");
  const platform::Icon about_icon = platform::load_icon("icon1");
  ASSERT_FALSE(main_icon.empty());
  ASSERT_FALSE(about_icon.empty());
  const QImage& image = *platform::qt::image(main_icon);
  EXPECT_EQ(image.size(), QSize(64, 64));
  EXPECT_EQ(image, *platform::qt::image(about_icon));

  // Stored bottom row first: the green light must land near the bottom, the waves on top.
  const QColor light = image.pixelColor(49, 54);
  EXPECT_GT(light.green(), 200);
  EXPECT_LT(light.red(), 200);
  int blue_on_top = 0, partial = 0;
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      const QColor c = image.pixelColor(x, y);
      if (y < 20 && c.alpha() > 200 && c.blue() > c.red() + 120) ++blue_on_top;
      if (c.alpha() > 0 && c.alpha() < 255) ++partial;
    }
  }
  EXPECT_GT(blue_on_top, 60);
  EXPECT_GT(partial, 400);
}

TEST(PlatformResources, DiagramIsUprightAndOpaque) {
  const platform::Bitmap diagram = platform::load_bitmap("Bitmap0");
  ASSERT_FALSE(diagram.empty());
  EXPECT_EQ(diagram.width(), 1115);
  EXPECT_EQ(diagram.height(), 231);
  const QImage& image = *platform::qt::image(diagram);
  EXPECT_FALSE(image.hasAlphaChannel());
  EXPECT_EQ(image.pixelColor(500, 117), QColor(Qt::white));  // separator
  EXPECT_EQ(image.pixelColor(39, 60), QColor(Qt::white));    // preamble's rising edge
  EXPECT_EQ(image.pixelColor(45, 16), QColor(Qt::white));    // preamble's high level
  EXPECT_NE(image.pixelColor(45, 101), QColor(Qt::white));
  EXPECT_EQ(image.pixelColor(1065, 135), QColor(Qt::white));  // terminating pulse
  EXPECT_LT(image.pixelColor(20, 60).lightness(), 60);        // dark ground
}

TEST(PlatformResources, ProtocolTextIsFoundWhateverTheCase) {
#if RC_RES_WITH_TEXT
  const auto text = platform::load_text_resource("Str1");
  ASSERT_TRUE(text.has_value());
  EXPECT_EQ(text->size(), 602u);
  EXPECT_EQ(platform::load_text_resource("STR1"), text);
#else
  EXPECT_FALSE(platform::load_text_resource("Str1").has_value());
#endif
}

TEST(PlatformResources, MissingNamesGiveEmptyResults) {
  EXPECT_TRUE(platform::load_icon("ICON2").empty());
  EXPECT_TRUE(platform::load_icon("BITMAP0").empty());  // a bitmap is no icon group
  EXPECT_TRUE(platform::load_bitmap("BITMAP1").empty());
  EXPECT_TRUE(platform::load_bitmap("ICON0").empty());
  EXPECT_FALSE(platform::load_text_resource("Str2").has_value());
}

}  // namespace
