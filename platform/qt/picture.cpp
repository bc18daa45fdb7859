/*
 * Turns 32-bit DIB rows into a QImage. The factories check the data's shape and return an empty
 * picture when it has none; get() converts the rows once, and later calls reuse the image.
 */
#include "platform/picture.hpp"

#include <QImage>
#include <cstring>

#include "platform/dib.hpp"
#include "platform/lazy_picture.hpp"
#include "platform/qt/native.hpp"

namespace platform {

const QImage& NativeImage::get() const {
  if (source.empty()) return image;
  image = QImage(width, rows, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
  for (int y = 0; y < rows; ++y) {
    const uint8_t* src = dib_row(source, {width, rows}, y);
    auto* dst = reinterpret_cast<uint32_t*>(image.scanLine(y));
    for (int x = 0; x < width; ++x) {
      const uint8_t* p = src + 4 * x;
      // Bytes lie blue, green, red, alpha: 10 20 30 80 (hex) becomes 0x80302010 with alpha and
      // 0xFF302010 without, where the fourth byte is ignored.
      const uint32_t a = alpha ? p[3] : 0xFFu;
      dst[x] = (a << 24) | (static_cast<uint32_t>(p[2]) << 16) |
               (static_cast<uint32_t>(p[1]) << 8) | p[0];
    }
  }
  // The empty span marks the rows as read; until then the bytes it views must stay alive.
  source = {};
  return image;
}

Bitmap Bitmap::from_dib(std::span<const uint8_t> dib, Source source) {
  Bitmap bitmap;
  if (const auto shape = bitmap_shape(dib))
    bitmap.image_ = lazy_picture<NativeImage>(dib, shape->width, shape->rows, false, source);
  return bitmap;
}

// The desktop's stores carry every resource: none is awaited.
Bitmap Bitmap::awaited(std::string_view) { return {}; }

int Bitmap::width() const { return image_ ? image_->width : 0; }
int Bitmap::height() const { return image_ ? image_->rows : 0; }

Icon Icon::from_icon_image(std::span<const uint8_t> data, Source source) {
  Icon icon;
  if (const auto shape = icon_shape(data))
    icon.image_ = lazy_picture<NativeImage>(data, shape->width, shape->rows, true, source);
  return icon;
}

}  // namespace platform
