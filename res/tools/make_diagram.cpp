// Draws the pulse diagram of the information window and writes it as a bitmap resource
// body: 40-byte header, no file header, 1115 x 231 pixels of blue-green-red-0, bottom row
// first. Upper panel: an SC1527 frame (preamble pulse, then 24 bit cells); lower panel: a
// PT2262 frame (the same cells, then a terminating pulse). The traces are one pixel wide
// and pure white on a dark ground, so they stay visible when the window halves the picture.
//   make_diagram <output.bin>

#include <array>
#include <cstdio>
#include <vector>

#include "res/tools/raster.hpp"

namespace {

using raster::Path;
using raster::Vec;

constexpr int kWidth = 1115;
constexpr int kHeight = 231;

struct Rgb {
  double r, g, b;
};

class Image {
 public:
  Image() : pixels_(static_cast<std::size_t>(kWidth) * kHeight) {}
  Rgb& at(int x, int y) { return pixels_[static_cast<std::size_t>(y) * kWidth + x]; }
  const Rgb& at(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * kWidth + x]; }

 private:
  std::vector<Rgb> pixels_;
};

// The bits both frames carry, first bit leftmost.
constexpr std::array<int, 24> kBits = {0, 0, 0, 1, 0, 1, 1, 1, 0, 1, 0, 0,
                                       0, 1, 1, 1, 0, 0, 1, 1, 0, 0, 0, 0};
constexpr int kFirstCell = 247;
constexpr int kCellWidth = 34;  // the last cell is one pixel shorter and ends at 1062
constexpr int kShortHigh = 9;   // a 0: short pulse, long pause
constexpr int kLongHigh = 26;   // a 1: long pulse, short pause

struct Trace {
  int high_row;
  int low_row;
  std::vector<int> edges;  // x of each edge, alternating rising and falling, starting low
};

std::vector<int> data_edges() {
  std::vector<int> edges;
  for (std::size_t i = 0; i < kBits.size(); ++i) {
    const int rise = kFirstCell + kCellWidth * static_cast<int>(i);
    edges.push_back(rise);
    edges.push_back(rise + (kBits[i] ? kLongHigh : kShortHigh));
  }
  return edges;
}

void draw_trace(Image& img, const Trace& t) {
  const Rgb white{255, 255, 255};
  bool high = false;
  int from = 0;
  auto level = [&](int x0, int x1) {
    for (int x = x0; x <= x1; ++x) img.at(x, high ? t.high_row : t.low_row) = white;
  };
  for (int edge : t.edges) {
    level(from, edge);
    for (int y = t.high_row; y <= t.low_row; ++y) img.at(edge, y) = white;
    high = !high;
    from = edge;
  }
  level(from, kWidth - 1);
}

// Digit outlines in a unit cell: height 1 (y down), ink about 0.64 wide. Simple geometric
// sans-serif strokes, drawn with a round pen.
Path digit(char c) {
  Path p;
  switch (c) {
    case '1':
      p.line({0.10, 0.24}, {0.40, 0.0});
      p.line({0.40, 0.0}, {0.40, 1.0});
      break;
    case '2':
      p.arc({0.32, 0.28}, 0.29, 0.28, 168, -28);
      p.cubic({0.32 + 0.29 * 0.8829, 0.28 + 0.28 * 0.4695}, {0.52, 0.58}, {0.14, 0.78},
              {0.01, 1.0});
      p.line({0.01, 1.0}, {0.64, 1.0});
      break;
    case '5':
      p.line({0.60, 0.0}, {0.12, 0.0});
      p.line({0.12, 0.0}, {0.06, 0.47});
      p.cubic({0.06, 0.47}, {0.18, 0.36}, {0.30, 0.35}, {0.34, 0.35});
      p.arc({0.33, 0.665}, 0.31, 0.315, 90, -90);
      p.cubic({0.33, 0.98}, {0.18, 0.98}, {0.05, 0.92}, {0.01, 0.80});
      break;
    case '6':
      p.arc({0.33, 0.67}, 0.30, 0.31, 0, 360);
      p.cubic({0.03, 0.67}, {0.0, 0.16}, {0.26, -0.04}, {0.40, 0.0});
      p.cubic({0.40, 0.0}, {0.50, 0.01}, {0.58, 0.08}, {0.61, 0.20});
      break;
    case '7':
      p.line({0.0, 0.0}, {0.64, 0.0});
      p.cubic({0.64, 0.0}, {0.42, 0.28}, {0.26, 0.62}, {0.22, 1.0});
      break;
    default:
      break;
  }
  return p;
}

// Draws `text` so that its ink fills exactly the pixel box [x0, x1] x [y0, y1] (inclusive):
// the centre lines are scaled into the box shrunk by the pen radius.
void draw_label(Image& img, const char* text, int x0, int y0, int x1, int y1) {
  constexpr double kAdvance = 0.88;
  constexpr double kPen = 3.3;  // px; about a seventh of the height, bold enough at half size
  Path unit;
  double pen_x = 0;
  for (const char* c = text; *c; ++c, pen_x += kAdvance) {
    const double dx = pen_x;
    unit.append(digit(*c).mapped([dx](Vec v) { return Vec{v.x + dx, v.y}; }));
  }
  double ux0, uy0, ux1, uy1;
  unit.bounds(ux0, uy0, ux1, uy1);
  const double r = kPen / 2;
  const double bx0 = x0 + r, by0 = y0 + r, bx1 = x1 + 1 - r, by1 = y1 + 1 - r;
  const Path placed = unit.mapped([&](Vec v) {
    return Vec{bx0 + (v.x - ux0) / (ux1 - ux0) * (bx1 - bx0),
               by0 + (v.y - uy0) / (uy1 - uy0) * (by1 - by0)};
  });
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      const double a = raster::coverage(x, y, 6, [&](Vec p) { return placed.distance(p) <= r; });
      Rgb& px = img.at(x, y);
      px = {px.r + (255 - px.r) * a, px.g + (255 - px.g) * a, px.b + (255 - px.b) * a};
    }
  }
}

// A grey strip that brightens towards `bright_row`.
void draw_strip(Image& img, int first_row, int last_row, int bright_row) {
  const int span = last_row - first_row;
  for (int y = first_row; y <= last_row; ++y) {
    const double t = 1.0 - static_cast<double>(std::abs(y - bright_row)) / (span > 0 ? span : 1);
    const double grey = 78 + 92 * t;
    for (int x = 0; x < kWidth; ++x) {
      // Fades slightly towards both ends so the strip reads as a raised rail, not a border.
      const double fx = static_cast<double>(x) / (kWidth - 1);
      const double shade = 0.85 + 0.15 * std::sin(fx * raster::kPi);
      img.at(x, y) = {grey * shade, grey * shade, (grey + 6) * shade};
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_diagram <output.bin>\n");
    return 2;
  }
  Image img;

  // Dark blue-grey ground with a fine grain.
  raster::Random random(0x15272262u);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const double n = static_cast<double>(random.next() % 9) - 4.0;
      img.at(x, y) = {30 + n, 33 + n, 40 + n};
    }
  }

  draw_strip(img, 6, 9, 6);
  draw_strip(img, 112, 116, 116);
  draw_strip(img, 125, 128, 125);
  for (int y = 117; y <= 118; ++y) {
    for (int x = 0; x < kWidth; ++x) img.at(x, y) = {255, 255, 255};
  }

  Trace upper{16, 101, {39, 50}};
  for (int e : data_edges()) upper.edges.push_back(e);
  Trace lower{135, 220, data_edges()};
  lower.edges.push_back(1062);
  lower.edges.push_back(1071);
  draw_trace(img, upper);
  draw_trace(img, lower);

  draw_label(img, "1527", 90, 43, 156, 65);
  draw_label(img, "2262", 85, 162, 153, 184);

  const uint32_t row_bytes = kWidth * 4;
  raster::Writer w;
  w.u32(40);
  w.u32(kWidth);
  w.u32(kHeight);
  w.u16(1);
  w.u16(32);
  w.u32(0);
  w.u32(row_bytes * kHeight);
  w.u32(0);
  w.u32(0);
  w.u32(0);
  w.u32(0);
  for (int y = kHeight - 1; y >= 0; --y) {
    for (int x = 0; x < kWidth; ++x) {
      const Rgb& p = img.at(x, y);
      w.u8(raster::to_byte(p.b));
      w.u8(raster::to_byte(p.g));
      w.u8(raster::to_byte(p.r));
      w.u8(0);
    }
  }
  if (!raster::write_file(argv[1], w.bytes)) {
    std::fprintf(stderr, "make_diagram: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
