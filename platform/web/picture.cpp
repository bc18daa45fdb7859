/*
 * Turns bitmap and icon data into canvas elements for the page, leaving the pixel work until the
 * element is first asked for. A picture starts from bytes given at once or waits under a resource
 * name. ready() looks that name up and fills in size and source; get() converts the source once
 * and then hands out the kept canvas. So an awaited picture needs a true ready() before get() has
 * pixels to draw.
 */
#include "platform/picture.hpp"

#include <optional>
#include <string>
#include <vector>

#include "platform/dib.hpp"
#include "platform/lazy_picture.hpp"
#include "platform/web/native.hpp"
#include "res/resources.hpp"

using emscripten::val;

namespace platform {

bool NativeImage::ready() const {
  if (awaited.empty()) return true;
  const auto dib = res::find(res::type::bitmap, awaited);
  // A malformed file (a short one, another format) leaves the plain panel.
  const auto shape = dib ? bitmap_shape(*dib) : std::nullopt;
  // The name stays set, so the next call looks again.
  if (!shape) return false;
  width = shape->width;
  rows = shape->rows;
  source = *dib;
  awaited.clear();
  return true;
}

const val& NativeImage::get() const {
  if (source.empty()) return canvas;
  // Top row first, red-green-blue-alpha, as the page's image data wants it.
  const std::size_t stride = static_cast<std::size_t>(width) * 4;
  std::vector<uint8_t> rgba(stride * static_cast<std::size_t>(rows));
  for (int y = 0; y < rows; ++y) {
    const uint8_t* src = dib_row(source, {width, rows}, y);
    uint8_t* dst = rgba.data() + stride * static_cast<std::size_t>(y);
    for (int x = 0; x < width; ++x, src += 4, dst += 4) {
      // A DIB pixel is stored blue first, so bytes 0 and 2 change places.
      dst[0] = src[2];
      dst[1] = src[1];
      dst[2] = src[0];
      dst[3] = alpha ? src[3] : 0xFF;
    }
  }
  // The view points into the module's own memory; the array built from it is a copy, which
  // outlives rgba.
  const val pixels = val::global("Uint8ClampedArray")
                         .new_(emscripten::typed_memory_view(rgba.size(), rgba.data()));
  const val image_data = val::global("ImageData").new_(pixels, width, rows);
  canvas = web::make_element("canvas", "", val::undefined());
  canvas.set("width", width);
  canvas.set("height", rows);
  canvas.call<val>("getContext", std::string("2d")).call<void>("putImageData", image_data, 0, 0);
  // An empty source marks the conversion as done.
  source = {};
  return canvas;
}

Bitmap Bitmap::from_dib(std::span<const uint8_t> dib, Source source) {
  Bitmap bitmap;
  if (const auto shape = bitmap_shape(dib))
    bitmap.image_ = lazy_picture<NativeImage>(dib, shape->width, shape->rows, false, source);
  return bitmap;
}

Bitmap Bitmap::awaited(std::string_view name) {
  Bitmap bitmap;
  auto native = std::make_shared<NativeImage>();
  native->awaited = std::string(name);
  bitmap.image_ = std::move(native);
  return bitmap;
}

// Asking for a size also tries a pending lookup; 0 means no image yet.
int Bitmap::width() const { return image_ && image_->ready() ? image_->width : 0; }
int Bitmap::height() const { return image_ && image_->ready() ? image_->rows : 0; }

Icon Icon::from_icon_image(std::span<const uint8_t> data, Source source) {
  Icon icon;
  if (const auto shape = icon_shape(data))
    icon.image_ = lazy_picture<NativeImage>(data, shape->width, shape->rows, true, source);
  return icon;
}

}  // namespace platform
