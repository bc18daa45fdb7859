#pragma once
// Pictures as the window elements hold them: a bitmap (the pulse diagram) and a window
// icon. Small shared handles over the backend's own image (`NativeImage`, defined by the
// backend); an empty handle means "none".

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

namespace platform {

struct NativeImage;

// Where a picture's bytes come from. The program's own resources last as long as the
// program, so a backend may read them when the picture is first drawn (the Qt backend
// leaves the diagram's 1 MB unread until its window paints); a caller's bytes may go as
// soon as the factory returns and are read at once.
enum class Source { kCallerBytes, kProgramResource };

class Bitmap {
 public:
  Bitmap() = default;
  // A device-independent bitmap as stored in a bitmap resource (40-byte header, no file
  // header): 32 bits per pixel, blue-green-red-x, bottom row first. Anything else gives
  // an empty bitmap.
  static Bitmap from_dib(std::span<const uint8_t> dib, Source source = Source::kCallerBytes);
  // Bitmap resource `name`, which the program's store is still to be given (res::awaits):
  // no size and drawn as nothing until its bytes come, then that resource. Only the page's
  // store awaits any.
  static Bitmap awaited(std::string_view name);

  bool empty() const { return !image_; }
  int width() const;
  int height() const;
  const NativeImage* native() const { return image_.get(); }

 private:
  std::shared_ptr<const NativeImage> image_;
};

class Icon {
 public:
  Icon() = default;
  // An icon image resource: 40-byte header (height counts colour and mask halves), 32-bit
  // blue-green-red-alpha rows bottom first, then the 1-bit AND mask.
  static Icon from_icon_image(std::span<const uint8_t> image, Source source = Source::kCallerBytes);

  bool empty() const { return !image_; }
  const NativeImage* native() const { return image_.get(); }

 private:
  std::shared_ptr<const NativeImage> image_;
};

}  // namespace platform
