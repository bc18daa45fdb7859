#pragma once
// Small drawing kit of the resource generators: centre-line strokes (lines, elliptic arcs,
// cubic curves flattened to segments), antialiasing by sampling each pixel on a fixed grid,
// and little-endian file writing. Plain arithmetic only, so every machine makes the same
// bytes.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace raster {

inline constexpr double kPi = 3.14159265358979323846;

struct Vec {
  double x = 0;
  double y = 0;
};

inline Vec lerp(Vec a, Vec b, double t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

inline double distance_to_segment(Vec p, Vec a, Vec b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double len2 = dx * dx + dy * dy;
  double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0.0;
  t = std::clamp(t, 0.0, 1.0);
  const double ex = a.x + dx * t - p.x, ey = a.y + dy * t - p.y;
  return std::sqrt(ex * ex + ey * ey);
}

// A centre line made of straight pieces; inked where a point lies within the pen's radius
// of it, which gives round caps and joins.
class Path {
 public:
  void line(Vec a, Vec b) { segments_.push_back({a, b}); }

  // Elliptic arc in y-down coordinates: angles in degrees, counter-clockwise as seen on
  // screen (90 is straight up).
  void arc(Vec centre, double rx, double ry, double from_deg, double to_deg) {
    const int steps = 48;
    Vec prev{};
    for (int i = 0; i <= steps; ++i) {
      const double t = (from_deg + (to_deg - from_deg) * i / steps) * kPi / 180.0;
      const Vec p{centre.x + rx * std::cos(t), centre.y - ry * std::sin(t)};
      if (i > 0) line(prev, p);
      prev = p;
    }
  }

  void cubic(Vec p0, Vec p1, Vec p2, Vec p3) {
    const int steps = 32;
    Vec prev = p0;
    for (int i = 1; i <= steps; ++i) {
      const double t = static_cast<double>(i) / steps;
      const Vec a = lerp(lerp(p0, p1, t), lerp(p1, p2, t), t);
      const Vec b = lerp(lerp(p1, p2, t), lerp(p2, p3, t), t);
      const Vec p = lerp(a, b, t);
      line(prev, p);
      prev = p;
    }
  }

  double distance(Vec p) const {
    double best = 1e300;
    for (const auto& s : segments_) best = std::min(best, distance_to_segment(p, s.a, s.b));
    return best;
  }

  // Maps every point through f (used to place unit-size glyph outlines on the canvas).
  template <class F>
  Path mapped(F f) const {
    Path out;
    for (const auto& s : segments_) out.line(f(s.a), f(s.b));
    return out;
  }

  void append(const Path& other) {
    segments_.insert(segments_.end(), other.segments_.begin(), other.segments_.end());
  }

  // Bounding box of the centre line: min x, min y, max x, max y.
  void bounds(double& x0, double& y0, double& x1, double& y1) const {
    x0 = y0 = 1e300;
    x1 = y1 = -1e300;
    for (const auto& s : segments_) {
      for (const Vec& p : {s.a, s.b}) {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
      }
    }
  }

 private:
  struct Segment {
    Vec a, b;
  };
  std::vector<Segment> segments_;
};

// Share of an n x n grid of sample points inside pixel (px, py) for which inside() holds.
template <class Inside>
double coverage(int px, int py, int n, Inside inside) {
  int hits = 0;
  for (int j = 0; j < n; ++j) {
    for (int i = 0; i < n; ++i) {
      if (inside(Vec{px + (i + 0.5) / n, py + (j + 0.5) / n})) ++hits;
    }
  }
  return static_cast<double>(hits) / (n * n);
}

// Signed distance to a rounded rectangle [x0, x1] x [y0, y1] with corner radius r:
// negative inside.
inline double rounded_rect_distance(Vec p, double x0, double y0, double x1, double y1, double r) {
  const double cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
  const double hx = (x1 - x0) / 2 - r, hy = (y1 - y0) / 2 - r;
  const double qx = std::abs(p.x - cx) - hx, qy = std::abs(p.y - cy) - hy;
  const double ox = std::max(qx, 0.0), oy = std::max(qy, 0.0);
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0) - r;
}

// Deterministic generator (xorshift32): the same texture on every machine and compiler,
// which the standard distributions do not promise.
class Random {
 public:
  explicit Random(uint32_t seed) : state_(seed ? seed : 1u) {}
  uint32_t next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }

 private:
  uint32_t state_;
};

class Writer {
 public:
  void u8(uint32_t v) { bytes.push_back(static_cast<uint8_t>(v)); }
  void u16(uint32_t v) {
    u8(v & 0xFF);
    u8((v >> 8) & 0xFF);
  }
  void u32(uint32_t v) {
    u16(v & 0xFFFF);
    u16(v >> 16);
  }
  std::vector<uint8_t> bytes;
};

inline bool write_file(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return std::fclose(f) == 0 && ok;
}

inline uint8_t to_byte(double v) {
  return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0, 255.0)));
}

}  // namespace raster
