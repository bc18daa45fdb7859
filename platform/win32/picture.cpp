#include "platform/picture.hpp"

#include <cstring>

#include "platform/win32/native.hpp"

namespace platform {

NativeImage::~NativeImage() {
  if (bitmap != nullptr) DeleteObject(bitmap);
  if (icon != nullptr) DestroyIcon(icon);
  if (small_icon != nullptr) DestroyIcon(small_icon);
}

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
  return data.size() >= 40 && le32(data, 0) == 40 && le16(data, 12) == 1 && le16(data, 14) == 32 &&
         le32(data, 16) == 0;
}

}  // namespace

Bitmap Bitmap::from_dib(std::span<const uint8_t> dib) {
  Bitmap bitmap;
  if (!plain_32bit_header(dib)) return bitmap;
  const int32_t width = le32(dib, 4);
  const int32_t height = le32(dib, 8);
  // Positive heights only: this program's bitmaps are stored bottom row first.
  if (width <= 0 || height <= 0 || width > 16384 || height > 16384) return bitmap;
  const std::size_t bytes = static_cast<std::size_t>(width) * 4 * static_cast<std::size_t>(height);
  if (dib.size() < 40 + bytes) return bitmap;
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

int Bitmap::width() const { return image_ ? image_->width : 0; }
int Bitmap::height() const { return image_ ? image_->height : 0; }

Icon Icon::from_icon_image(std::span<const uint8_t> data) {
  Icon icon;
  if (!plain_32bit_header(data)) return icon;
  const int32_t width = le32(data, 4);
  const int32_t rows = le32(data, 8) / 2;  // colour half; the AND mask follows it
  if (width <= 0 || rows <= 0 || width > 256 || rows > 256) return icon;
  // The image resource as it is: the system scales it to its large and small icon sizes.
  auto make = [&](int metric_x, int metric_y) {
    return CreateIconFromResourceEx(const_cast<PBYTE>(data.data()), static_cast<DWORD>(data.size()),
                                    TRUE, 0x00030000, GetSystemMetrics(metric_x),
                                    GetSystemMetrics(metric_y), LR_DEFAULTCOLOR);
  };
  auto native = std::make_shared<NativeImage>();
  native->icon = make(SM_CXICON, SM_CYICON);
  native->small_icon = make(SM_CXSMICON, SM_CYSMICON);
  native->width = width;
  native->height = rows;
  if (native->icon == nullptr) return icon;
  icon.image_ = std::move(native);
  return icon;
}

}  // namespace platform
