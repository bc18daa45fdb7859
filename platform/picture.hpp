#pragma once
// Pictures as the window elements hold them: a bitmap (the pulse diagram) and a window
// icon. Small shared handles with a Qt-free face; an empty handle means "none".

#include <cstdint>
#include <memory>
#include <span>

class QImage;

namespace platform {

class Bitmap {
 public:
  Bitmap() = default;
  // A device-independent bitmap as stored in a bitmap resource (40-byte header, no file
  // header): 32 bits per pixel, blue-green-red-x, bottom row first. Anything else gives
  // an empty bitmap.
  static Bitmap from_dib(std::span<const uint8_t> dib);

  bool empty() const { return !image_; }
  int width() const;
  int height() const;
  const QImage* image() const { return image_.get(); }

 private:
  std::shared_ptr<const QImage> image_;
};

class Icon {
 public:
  Icon() = default;
  // An icon image resource: 40-byte header (height counts colour and mask halves), 32-bit
  // blue-green-red-alpha rows bottom first, then the 1-bit AND mask.
  static Icon from_icon_image(std::span<const uint8_t> image);

  bool empty() const { return !image_; }
  const QImage* image() const { return image_.get(); }

 private:
  std::shared_ptr<const QImage> image_;
};

}  // namespace platform
