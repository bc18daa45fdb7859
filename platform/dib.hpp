#pragma once
// The shape of a 32-bit device-independent bitmap as the program's resources store it (a
// 40-byte header, no file header, rows bottom first), read the same way by every backend
// before they make their own pictures from it.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace platform {

struct DibShape {
  int width;
  int rows;  // of colour pixels: an icon image's header counts its AND mask too
};

// A bitmap resource: plain 32-bit header, positive height, at most 16384 a side, and all
// its pixels present. None for anything else.
std::optional<DibShape> bitmap_shape(std::span<const uint8_t> dib);
// An icon image resource: plain 32-bit header whose height counts the colour and mask
// halves, at most 256 a side. None for anything else.
std::optional<DibShape> icon_shape(std::span<const uint8_t> image);

// Row `y` of such a bitmap counted from the top: `shape.width` pixels of blue, green, red
// and alpha bytes. The rows are stored bottom first after the 40-byte header.
inline const uint8_t* dib_row(std::span<const uint8_t> dib, DibShape shape, int y) {
  const std::size_t stride = static_cast<std::size_t>(shape.width) * 4;
  return dib.data() + 40 + stride * static_cast<std::size_t>(shape.rows - 1 - y);
}

}  // namespace platform
