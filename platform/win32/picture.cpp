#include "platform/picture.hpp"

#include <cstring>

#include "platform/dib.hpp"
#include "platform/win32/native.hpp"

namespace platform {

NativeImage::~NativeImage() {
  if (bitmap != nullptr) DeleteObject(bitmap);
  if (icon != nullptr) DestroyIcon(icon);
  if (small_icon != nullptr) DestroyIcon(small_icon);
}

// Both are made at once whatever the source: the system keeps its own copy of the pixels.
Bitmap Bitmap::from_dib(std::span<const uint8_t> dib, Source) {
  Bitmap bitmap;
  const auto shape = bitmap_shape(dib);
  if (!shape) return bitmap;
  const int width = shape->width;
  const int height = shape->rows;
  const std::size_t bytes = static_cast<std::size_t>(width) * 4 * static_cast<std::size_t>(height);
  BITMAPINFO info{};
  std::memcpy(&info.bmiHeader, dib.data(), sizeof(BITMAPINFOHEADER));
  void* pixels = nullptr;
  HBITMAP section = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
  if (section == nullptr) return bitmap;
  std::memcpy(pixels, dib.data() + 40, bytes);
  auto native = std::make_shared<NativeImage>();
  native->bitmap = section;
  native->width = width;
  native->height = height;
  bitmap.image_ = std::move(native);
  return bitmap;
}

// The desktop's stores carry every resource: none is awaited.
Bitmap Bitmap::awaited(std::string_view) { return {}; }

int Bitmap::width() const { return image_ ? image_->width : 0; }
int Bitmap::height() const { return image_ ? image_->height : 0; }

Icon Icon::from_icon_image(std::span<const uint8_t> data, Source) {
  Icon icon;
  const auto shape = icon_shape(data);
  if (!shape) return icon;
  // The image resource as it is: the system scales it to its large and small icon sizes.
  auto make = [&](int metric_x, int metric_y) {
    return CreateIconFromResourceEx(const_cast<PBYTE>(data.data()), static_cast<DWORD>(data.size()),
                                    TRUE, 0x00030000, GetSystemMetrics(metric_x),
                                    GetSystemMetrics(metric_y), LR_DEFAULTCOLOR);
  };
  auto native = std::make_shared<NativeImage>();
  native->icon = make(SM_CXICON, SM_CYICON);
  native->small_icon = make(SM_CXSMICON, SM_CYSMICON);
  native->icon_image.assign(data.begin(), data.end());
  native->width = shape->width;
  native->height = shape->rows;
  if (native->icon == nullptr) return icon;
  icon.image_ = std::move(native);
  return icon;
}

}  // namespace platform
