#pragma once
// TPLImage: a picture, or with no picture a plain panel filled with its colour. A picture is
// stretched into the largest centred area of its own shape; its colour fills the bands left
// over. It takes no focus and raises nothing this program listens to.

#include "platform/picture.hpp"
#include "ui/win.hpp"

namespace platform {
class Image;
}

class TPLImage : public TPLWin {
 public:
  explicit TPLImage(platform::Control* parent_window);
  ~TPLImage() override;

  // Properties, set before the window-creation step.
  platform::Bitmap picture;  // empty: a panel
  bool smooth_stretching = false;
  bool autosize = false;  // on: the element takes the picture's size

  void create_window() override;

  platform::Image* image() const;
};
