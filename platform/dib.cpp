/*
 * Reads the header of a bitmap or icon held in memory and returns its pixel dimensions, or
 * nothing. Both readers share one header test, which must pass before they read any size field.
 */
#include "platform/dib.hpp"

#include <cstddef>

namespace platform {

namespace {

int32_t le32(std::span<const uint8_t> b, std::size_t at) {
  return static_cast<int32_t>(
      static_cast<uint32_t>(b[at]) | (static_cast<uint32_t>(b[at + 1]) << 8) |
      (static_cast<uint32_t>(b[at + 2]) << 16) | (static_cast<uint32_t>(b[at + 3]) << 24));
}
uint16_t le16(std::span<const uint8_t> b, std::size_t at) {
  return static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
}

bool plain_32bit_header(std::span<const uint8_t> data) {
  // The length test runs first, so a short span is refused before any byte is read.
  return data.size() >= 40 && le32(data, 0) == 40 && le16(data, 12) == 1 && le16(data, 14) == 32 &&
         le32(data, 16) == 0;
}

}  // namespace

std::optional<DibShape> bitmap_shape(std::span<const uint8_t> dib) {
  if (!plain_32bit_header(dib)) return std::nullopt;
  const int32_t width = le32(dib, 4);
  const int32_t height = le32(dib, 8);
  // Positive heights only: this program's bitmaps are stored bottom row first.
  if (width <= 0 || height <= 0 || width > 16384 || height > 16384) return std::nullopt;
  // At most 16384 * 4 * 16384 = 1 GiB, so adding the header cannot overflow.
  const std::size_t bytes = static_cast<std::size_t>(width) * 4 * static_cast<std::size_t>(height);
  if (dib.size() < 40 + bytes) return std::nullopt;
  return DibShape{width, height};
}

std::optional<DibShape> icon_shape(std::span<const uint8_t> image) {
  if (!plain_32bit_header(image)) return std::nullopt;
  const int32_t width = le32(image, 4);
  // A stored height of 64 gives 32 rows; 1 gives 0 and is refused.
  const int32_t rows = le32(image, 8) / 2;  // colour half; the AND mask follows it
  if (width <= 0 || rows <= 0 || width > 256 || rows > 256) return std::nullopt;
  return DibShape{width, rows};
}

}  // namespace platform
