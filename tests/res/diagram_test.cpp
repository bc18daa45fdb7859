// The pulse diagram: its header, the panel layout, both traces edge by edge and the two
// labels, read back from the stored bitmap.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "res/resources.hpp"

namespace {

constexpr int kWidth = 1115;
constexpr int kHeight = 231;

uint32_t le32(std::span<const uint8_t> b, std::size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

class Diagram : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto found = res::find(res::type::bitmap, "BITMAP0");
    ASSERT_TRUE(found.has_value());
    ASSERT_EQ(found->size(), 1030300u);
    dib = *found;
  }
  // Blue, green, red, fourth byte of pixel (x, y), y from the top.
  const uint8_t* pixel(int x, int y) const {
    return dib.data() + 40 + (static_cast<std::size_t>(kHeight - 1 - y) * kWidth + x) * 4;
  }
  bool white(int x, int y) const {
    const uint8_t* p = pixel(x, y);
    return p[0] == 255 && p[1] == 255 && p[2] == 255;
  }
  bool whitish(int x, int y) const {
    const uint8_t* p = pixel(x, y);
    return p[0] > 160 && p[1] > 160 && p[2] > 160;
  }
  std::span<const uint8_t> dib;
};

TEST_F(Diagram, HeaderIsAPlainBottomUp32BitDib) {
  const std::array<uint32_t, 4> head = {le32(dib, 0), le32(dib, 4), le32(dib, 8), le32(dib, 12)};
  EXPECT_EQ(head[0], 40u);
  EXPECT_EQ(head[1], 1115u);
  EXPECT_EQ(head[2], 231u);
  EXPECT_EQ(head[3], (32u << 16) | 1u);  // planes 1, 32 bits per pixel
  EXPECT_EQ(le32(dib, 16), 0u);
  EXPECT_EQ(le32(dib, 20), 1030260u);
  for (std::size_t at : {24u, 28u, 32u, 36u}) EXPECT_EQ(le32(dib, at), 0u) << "offset " << at;
}

TEST_F(Diagram, FourthByteIsZeroEverywhere) {
  std::size_t nonzero = 0;
  for (std::size_t at = 40 + 3; at < dib.size(); at += 4) nonzero += dib[at] != 0;
  EXPECT_EQ(nonzero, 0u);
}

TEST_F(Diagram, PanelsSeparatorStripsAndGrainyGround) {
  for (int x = 0; x < kWidth; ++x) {
    ASSERT_TRUE(white(x, 117) && white(x, 118)) << "separator at x " << x;
  }
  // Strips: grey, lighter than the ground, never white.
  for (int y : {6, 7, 8, 9, 112, 113, 114, 115, 116, 125, 126, 127, 128}) {
    SCOPED_TRACE("strip row " + std::to_string(y));
    for (int x : {0, 300, 700, 1114}) {
      const uint8_t* p = pixel(x, y);
      EXPECT_GT(p[2], 60);
      EXPECT_LT(p[2], 200);
      EXPECT_LE(std::abs(p[0] - p[2]), 12);
    }
  }
  // Ground: about (30, 33, 40) on average, with a fine grain rather than a flat fill.
  for (int y0 : {20, 140}) {
    SCOPED_TRACE("ground below row " + std::to_string(y0));
    long sum[3] = {0, 0, 0};
    int distinct_red = 0;
    std::array<bool, 256> seen{};
    int n = 0;
    for (int y = y0; y < y0 + 60; ++y) {
      for (int x = 300; x < 340; ++x) {
        const uint8_t* p = pixel(x, y);
        if (p[0] > 100) continue;  // a trace
        for (int c = 0; c < 3; ++c) sum[c] += p[c];
        if (!seen[p[2]]) ++distinct_red;
        seen[p[2]] = true;
        ++n;
      }
    }
    ASSERT_GT(n, 1000);
    EXPECT_NEAR(static_cast<double>(sum[2]) / n, 30, 3);
    EXPECT_NEAR(static_cast<double>(sum[1]) / n, 33, 3);
    EXPECT_NEAR(static_cast<double>(sum[0]) / n, 40, 3);
    EXPECT_GE(distinct_red, 5);
  }
}

struct Edge {
  int x;
  bool rising;
};

// The edges of the trace between `high` and `low`, read from the pixels: a column that is
// white all the way down, with the level before it telling rising from falling. Also
// checks that the level is drawn without gaps and on one row at a time.
std::vector<Edge> read_trace(int high, int low, const std::function<bool(int, int)>& white) {
  std::vector<Edge> edges;
  bool level_high = false;
  for (int x = 0; x < kWidth; ++x) {
    bool column = true;
    for (int y = high; y <= low; ++y) column = column && white(x, y);
    if (column) {
      const bool rising = !level_high;
      edges.push_back({x, rising});
      level_high = rising;
      continue;
    }
    EXPECT_EQ(white(x, high), level_high) << "high row at x " << x;
    EXPECT_EQ(white(x, low), !level_high) << "low row at x " << x;
  }
  return edges;
}

constexpr std::array<int, 24> kBits = {0, 0, 0, 1, 0, 1, 1, 1, 0, 1, 0, 0,
                                       0, 1, 1, 1, 0, 0, 1, 1, 0, 0, 0, 0};

void expect_cells(const std::vector<Edge>& edges, std::size_t first) {
  ASSERT_GE(edges.size(), first + 48);
  for (std::size_t i = 0; i < kBits.size(); ++i) {
    SCOPED_TRACE("bit cell " + std::to_string(i));
    const Edge rise = edges[first + 2 * i], fall = edges[first + 2 * i + 1];
    EXPECT_EQ(rise.x, 247 + 34 * static_cast<int>(i));
    EXPECT_TRUE(rise.rising);
    EXPECT_FALSE(fall.rising);
    const int high = fall.x - rise.x;
    if (kBits[i]) {
      EXPECT_TRUE(high == 26 || high == 27) << "high for " << high;
    } else {
      EXPECT_TRUE(high >= 8 && high <= 11) << "high for " << high;
    }
  }
}

TEST_F(Diagram, UpperTraceIsPreambleThenTheBits) {
  const auto edges = read_trace(16, 101, [&](int x, int y) { return white(x, y); });
  ASSERT_EQ(edges.size(), 2u + 48u);
  EXPECT_EQ(edges[0].x, 39);
  EXPECT_TRUE(edges[0].rising);
  EXPECT_EQ(edges[1].x, 50);
  EXPECT_FALSE(edges[1].rising);
  expect_cells(edges, 2);
}

TEST_F(Diagram, LowerTraceIsTheBitsThenATerminatingPulse) {
  const auto edges = read_trace(135, 220, [&](int x, int y) { return white(x, y); });
  ASSERT_EQ(edges.size(), 48u + 2u);
  expect_cells(edges, 0);
  EXPECT_EQ(edges[48].x, 1062);
  EXPECT_TRUE(edges[48].rising);
  EXPECT_EQ(edges[49].x, 1071);
  EXPECT_FALSE(edges[49].rising);
}

TEST_F(Diagram, LabelsFillTheirBoxesAndNothingElseLightsTheirArea) {
  struct Label {
    const char* text;
    int x0, y0, x1, y1;                      // the label's box, inclusive
    int area_x0, area_y0, area_x1, area_y1;  // the panel area around it, clear of the trace
  };
  for (const Label& l : {Label{"1527", 90, 43, 156, 65, 52, 18, 240, 99},
                         Label{"2262", 85, 162, 153, 184, 0, 137, 240, 218}}) {
    SCOPED_TRACE(l.text);
    int bx0 = kWidth, by0 = kHeight, bx1 = -1, by1 = -1, inside = 0, outside = 0;
    for (int y = l.area_y0; y <= l.area_y1; ++y) {
      for (int x = l.area_x0; x <= l.area_x1; ++x) {
        const uint8_t* p = pixel(x, y);
        const bool lit = p[0] > 60 || p[1] > 60 || p[2] > 60;  // any ink at all
        const bool in_box = x >= l.x0 && x <= l.x1 && y >= l.y0 && y <= l.y1;
        if (!lit) continue;
        (in_box ? inside : outside)++;
        if (whitish(x, y)) {
          bx0 = std::min(bx0, x);
          by0 = std::min(by0, y);
          bx1 = std::max(bx1, x);
          by1 = std::max(by1, y);
        }
      }
    }
    EXPECT_EQ(outside, 0);
    EXPECT_GT(inside, 200);  // four bold digits
    // The white core reaches each side of the box, give or take the antialiased rim.
    EXPECT_LE(bx0 - l.x0, 1);
    EXPECT_LE(by0 - l.y0, 1);
    EXPECT_LE(l.x1 - bx1, 1);
    EXPECT_LE(l.y1 - by1, 1);
  }
}

}  // namespace
