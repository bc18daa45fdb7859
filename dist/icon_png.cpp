// Writes the program icon (the "ICON0" group's image, the one the windows show) as a PNG
// for the desktop's icon theme, so menus and the window carry the same picture.
//   rc_icon_png <out.png>
// The embedded image is an icon resource: a 40-byte header, 64 x 64 straight-alpha BGRA
// rows stored bottom-up, then the AND mask, which PNG has no use for (alpha says it all).

#include <QImage>
#include <cstdint>
#include <cstdio>
#include <span>

#include "res/resources.hpp"

namespace {

uint32_t le32(std::span<const uint8_t> b, std::size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

uint16_t le16(std::span<const uint8_t> b, std::size_t at) {
  return static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
}

// Only the layout the resource generator writes is accepted: anything else means the
// generator changed and this converter must learn it, not guess.
QImage decode(std::span<const uint8_t> image) {
  constexpr std::size_t kHeader = 40;
  if (image.size() < kHeader || le32(image, 0) != kHeader) return {};
  const int width = static_cast<int>(le32(image, 4));
  const int height = static_cast<int>(le32(image, 8)) / 2;  // colour and mask halves
  if (width <= 0 || width > 256 || height != width || le16(image, 14) != 32 || le32(image, 16) != 0)
    return {};
  const std::size_t row_bytes = static_cast<std::size_t>(width) * 4;
  if (image.size() < kHeader + row_bytes * height) return {};

  QImage out(width, height, QImage::Format_ARGB32);
  for (int y = 0; y < height; ++y) {
    const auto row = image.subspan(kHeader + row_bytes * (height - 1 - y), row_bytes);
    auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < width; ++x) {
      const auto p = row.subspan(static_cast<std::size_t>(x) * 4, 4);
      line[x] = qRgba(p[2], p[1], p[0], p[3]);
    }
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: rc_icon_png <out.png>\n");
    return 2;
  }
  const auto bytes = res::find_icon_image("ICON0");
  const QImage icon = bytes ? decode(*bytes) : QImage();
  if (icon.isNull()) {
    std::fprintf(stderr, "rc_icon_png: no readable ICON0 image\n");
    return 1;
  }
  if (!icon.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
    std::fprintf(stderr, "rc_icon_png: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
