// Bitmap resources made in a test: a 40-byte BITMAPINFOHEADER and 32-bit rows, bottom first,
// as the program's own bitmap resources are stored.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/picture.hpp"

namespace controls_test {

// `pixel(x, y)` gives each pixel as 0xRRGGBB.
template <typename Pixel>
platform::Bitmap dib32(int width, int height, Pixel pixel) {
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
    for (int x = 0; x < width; ++x)
      put32(40 + static_cast<std::size_t>(y * width + x) * 4, pixel(x, y) & 0xFFFFFFu);
  return platform::Bitmap::from_dib(dib);
}

}  // namespace controls_test
