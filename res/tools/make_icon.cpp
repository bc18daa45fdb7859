// Draws the program icon, a small wireless device (translucent box, blue radio-wave arcs
// above it, dark base with a green light), 64 x 64 with straight alpha, and writes the
// icon image resource and the two one-entry icon group directories that point at images
// 1 and 2.
//   make_icon <image.bin> <group0.bin> <group1.bin>

#include <array>
#include <cstdio>
#include <functional>
#include <vector>

#include "res/tools/raster.hpp"

namespace {

using raster::Vec;

constexpr int kSize = 64;
constexpr int kSamples = 8;  // 8 x 8 samples per pixel

struct Rgba {
  double r, g, b, a;  // a in 0..1, colour not premultiplied
};

// Premultiplied canvas; shapes are laid on with "over".
class Canvas {
 public:
  Canvas() : px_(kSize * kSize, Rgba{0, 0, 0, 0}) {}

  // coverage_at gives the covered share of a pixel, colour_at the paint at the pixel centre.
  void paint(const std::function<double(int, int)>& coverage_at,
             const std::function<Rgba(Vec)>& colour_at) {
    for (int y = 0; y < kSize; ++y) {
      for (int x = 0; x < kSize; ++x) {
        const double c = coverage_at(x, y);
        if (c <= 0) continue;
        const Rgba s = colour_at(Vec{x + 0.5, y + 0.5});
        const double a = s.a * c;
        Rgba& d = px_[y * kSize + x];
        d = {s.r * a + d.r * (1 - a), s.g * a + d.g * (1 - a), s.b * a + d.b * (1 - a),
             a + d.a * (1 - a)};
      }
    }
  }

  // Straight (not premultiplied) colour, as the icon format stores it.
  Rgba straight(int x, int y) const {
    const Rgba& p = px_[y * kSize + x];
    if (p.a <= 0) return {0, 0, 0, 0};
    return {p.r / p.a, p.g / p.a, p.b / p.a, p.a};
  }

 private:
  std::vector<Rgba> px_;
};

std::function<double(int, int)> sampled(std::function<bool(Vec)> inside) {
  return [inside](int x, int y) { return raster::coverage(x, y, kSamples, inside); };
}

std::function<Rgba(Vec)> solid(Rgba c) {
  return [c](Vec) { return c; };
}

// Vertical blend from `top` at y0 to `bottom` at y1.
std::function<Rgba(Vec)> vertical(Rgba top, Rgba bottom, double y0, double y1) {
  return [=](Vec p) {
    const double t = std::clamp((p.y - y0) / (y1 - y0), 0.0, 1.0);
    return Rgba{top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t,
                top.b + (bottom.b - top.b) * t, top.a + (bottom.a - top.a) * t};
  };
}

void draw(Canvas& c) {
  // Soft shadow under the base.
  c.paint(
      [](int x, int y) {
        const double dx = (x + 0.5 - 32) / 29, dy = (y + 0.5 - 60.5) / 3.2;
        const double d = dx * dx + dy * dy;
        return d < 1 ? (1 - d) * 0.45 : 0.0;
      },
      solid({0, 0, 0, 1}));

  // Base: dark slab with a lighter top edge.
  const auto base = [](Vec p) { return raster::rounded_rect_distance(p, 5, 47, 59, 60, 4) <= 0; };
  c.paint(sampled(base), vertical({78, 84, 98, 1}, {30, 33, 40, 1}, 47, 60));
  c.paint(sampled([&](Vec p) { return base(p) && p.y < 48.6; }), solid({150, 158, 175, 0.8}));
  // Vent slots on the base.
  for (double x0 : {11.0, 16.0, 21.0, 26.0}) {
    c.paint(sampled([x0](Vec p) {
              return raster::rounded_rect_distance(p, x0, 51.5, x0 + 2.4, 56.5, 1.1) <= 0;
            }),
            solid({14, 16, 20, 0.9}));
  }
  // Green light with a glow.
  c.paint(
      [](int x, int y) {
        const double dx = x + 0.5 - 49.5, dy = y + 0.5 - 54;
        const double d = std::sqrt(dx * dx + dy * dy);
        return d < 6.5 ? 0.55 * (1 - d / 6.5) * (1 - d / 6.5) : 0.0;
      },
      solid({70, 255, 110, 1}));
  c.paint(sampled([](Vec p) { return std::hypot(p.x - 49.5, p.y - 54) <= 2.7; }), [](Vec p) {
    const double d = std::hypot(p.x - 48.8, p.y - 53.2) / 3.2;
    return Rgba{90 + 130 * (1 - d), 235, 100 + 100 * (1 - d), 1};
  });

  // The box: translucent body, something inside it, a gloss and a bright rim.
  const auto box = [](Vec p) {
    return raster::rounded_rect_distance(p, 13, 24, 51, 48.5, 4.5) <= 0;
  };
  c.paint(sampled(box), vertical({215, 232, 255, 0.42}, {165, 195, 235, 0.62}, 24, 48.5));
  c.paint(sampled([](Vec p) { return raster::rounded_rect_distance(p, 20, 32, 44, 43, 1.5) <= 0; }),
          solid({30, 90, 170, 0.55}));
  c.paint(sampled([](Vec p) { return raster::rounded_rect_distance(p, 27, 35, 37, 40, 1) <= 0; }),
          solid({20, 30, 45, 0.7}));
  c.paint(sampled([&](Vec p) { return box(p) && p.x + p.y < 50 && p.y < 31; }),
          solid({255, 255, 255, 0.35}));
  c.paint(sampled([](Vec p) {
            const double d = raster::rounded_rect_distance(p, 13, 24, 51, 48.5, 4.5);
            return d <= 0 && d > -1.4;
          }),
          solid({240, 248, 255, 0.95}));

  // Antenna stub and the waves rising from its tip.
  const Vec tip{32, 18.5};
  raster::Path antenna;
  antenna.line({32, 24}, tip);
  c.paint(sampled([&](Vec p) { return antenna.distance(p) <= 1.3; }), solid({205, 215, 232, 1}));
  c.paint(sampled([&](Vec p) { return std::hypot(p.x - tip.x, p.y - tip.y) <= 2.4; }),
          solid({40, 130, 245, 1}));
  const std::array<double, 3> radii = {6.2, 11.0, 15.8};
  const std::array<double, 3> alpha = {1.0, 0.92, 0.8};
  for (std::size_t i = 0; i < radii.size(); ++i) {
    raster::Path wave;
    wave.arc(tip, radii[i], radii[i], 38, 142);
    const double pen = 1.6;
    c.paint(
        sampled([&](Vec p) { return wave.distance(p) <= pen; }),
        vertical({70, 160, 255, alpha[i]}, {25, 105, 225, alpha[i]}, tip.y - radii[i] - 2, tip.y));
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: make_icon <image.bin> <group0.bin> <group1.bin>\n");
    return 2;
  }
  Canvas canvas;
  draw(canvas);

  constexpr uint32_t kColourBytes = kSize * kSize * 4;  // 16384
  constexpr uint32_t kMaskRowBytes = kSize / 8;         // 8, already a multiple of 4
  raster::Writer image;
  image.u32(40);
  image.u32(kSize);
  image.u32(kSize * 2);  // colour and mask halves together
  image.u16(1);
  image.u16(32);
  image.u32(0);
  image.u32(kColourBytes);
  image.u32(2834);  // 72 dots per inch
  image.u32(2834);
  image.u32(0);
  image.u32(0);
  for (int y = kSize - 1; y >= 0; --y) {
    for (int x = 0; x < kSize; ++x) {
      const Rgba p = canvas.straight(x, y);
      image.u8(raster::to_byte(p.b));
      image.u8(raster::to_byte(p.g));
      image.u8(raster::to_byte(p.r));
      image.u8(raster::to_byte(p.a * 255));
    }
  }
  // AND mask: a set bit marks a fully transparent pixel, for readers that ignore alpha.
  for (int y = kSize - 1; y >= 0; --y) {
    for (uint32_t byte = 0; byte < kMaskRowBytes; ++byte) {
      uint32_t bits = 0;
      for (int bit = 0; bit < 8; ++bit) {
        const int x = static_cast<int>(byte) * 8 + bit;
        if (raster::to_byte(canvas.straight(x, y).a * 255) == 0) bits |= 0x80u >> bit;
      }
      image.u8(bits);
    }
  }

  const auto group = [&](uint16_t image_id) {
    raster::Writer g;
    g.u16(0);  // reserved
    g.u16(1);  // icon
    g.u16(1);  // one entry
    g.u8(kSize);
    g.u8(kSize);
    g.u8(0);  // colour count: none, true colour
    g.u8(0);
    g.u16(1);   // planes
    g.u16(32);  // bits per pixel
    g.u32(static_cast<uint32_t>(image.bytes.size()));
    g.u16(image_id);
    return g.bytes;
  };

  if (!raster::write_file(argv[1], image.bytes) || !raster::write_file(argv[2], group(1)) ||
      !raster::write_file(argv[3], group(2))) {
    std::fprintf(stderr, "make_icon: cannot write the output files\n");
    return 1;
  }
  return 0;
}
