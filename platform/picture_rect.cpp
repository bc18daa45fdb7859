// The arithmetic of where a picture goes in an image control: plain numbers, shared by the
// backends.
#include "core/convert.hpp"
#include "platform/image.hpp"

namespace platform {

PictureRect picture_rect(int client_width, int client_height, int picture_width,
                         int picture_height) {
  const double w = client_width;
  const double h = client_height;
  const double r = static_cast<double>(picture_height) / picture_width;
  if (h >= w * r) {
    const int t = round_to_integer((h - w * r) / 2);
    return {0, t, client_width, client_height - t};
  }
  const int l = round_to_integer((w - h / r) / 2);
  return {l, 0, client_width - l, client_height};
}

}  // namespace platform
