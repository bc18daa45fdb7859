#include "platform/picture.hpp"

#include <QImage>
#include <cstring>

#include "platform/dib.hpp"
#include "platform/qt/native.hpp"

namespace platform {

namespace {

// `rows` bottom-up rows of 32-bit pixels follow the 40-byte header.
std::shared_ptr<const NativeImage> picture_of(std::span<const uint8_t> data, int width, int rows,
                                              bool alpha, Source source) {
  const std::size_t stride = static_cast<std::size_t>(width) * 4;
  if (data.size() < 40 + stride * static_cast<std::size_t>(rows)) return nullptr;
  auto native = std::make_shared<NativeImage>();
  native->width = width;
  native->rows = rows;
  native->alpha = alpha;
  native->source = data;
  // A resource's rows can wait for the first paint; the caller's may go once we return.
  if (source == Source::kCallerBytes) native->get();
  return native;
}

}  // namespace

const QImage& NativeImage::get() const {
  if (source.empty()) return image;
  const std::size_t stride = static_cast<std::size_t>(width) * 4;
  image = QImage(width, rows, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
  for (int y = 0; y < rows; ++y) {
    const uint8_t* src = source.data() + 40 + stride * static_cast<std::size_t>(rows - 1 - y);
    auto* dst = reinterpret_cast<uint32_t*>(image.scanLine(y));
    for (int x = 0; x < width; ++x) {
      const uint8_t* p = src + 4 * x;
      const uint32_t a = alpha ? p[3] : 0xFFu;
      dst[x] = (a << 24) | (static_cast<uint32_t>(p[2]) << 16) |
               (static_cast<uint32_t>(p[1]) << 8) | p[0];
    }
  }
  source = {};
  return image;
}

Bitmap Bitmap::from_dib(std::span<const uint8_t> dib, Source source) {
  Bitmap bitmap;
  if (const auto shape = bitmap_shape(dib))
    bitmap.image_ = picture_of(dib, shape->width, shape->rows, false, source);
  return bitmap;
}

int Bitmap::width() const { return image_ ? image_->width : 0; }
int Bitmap::height() const { return image_ ? image_->rows : 0; }

Icon Icon::from_icon_image(std::span<const uint8_t> data, Source source) {
  Icon icon;
  if (const auto shape = icon_shape(data))
    icon.image_ = picture_of(data, shape->width, shape->rows, true, source);
  return icon;
}

}  // namespace platform
