#pragma once
// platform::Image: a rectangle that paints itself. Without a picture it fills its client
// area with its colour on every paint; with one it draws the picture stretched into the
// largest centred rectangle of the picture's shape and fills the bands left over with its
// colour. The stretched picture is made once per size and kept.

#include "platform/control.hpp"
#include "platform/picture.hpp"

namespace platform {

// Left, top, right, bottom of the area the picture is stretched into.
struct PictureRect {
  int left, top, right, bottom;
  friend bool operator==(const PictureRect&, const PictureRect&) = default;
};
// Client W x H, picture w x h, r = h / w. If H >= W * r: bands of t = (H - W * r) / 2 at top
// and bottom, else bands of l = (W - H / r) / 2 left and right; t and l go to the nearest
// integer, ties to even.
PictureRect picture_rect(int client_width, int client_height, int picture_width,
                         int picture_height);

class Image : public Control {
 public:
  explicit Image(Control* parent_window);

  void set_picture(const Bitmap& picture);
  void set_smooth_stretching(bool smooth);

 protected:
  void apply_colour(const RgbColour& colour) override;
};

}  // namespace platform
