#pragma once
// The driver's pixel reader: what the screen shows of a control, read back the way each
// backend's own screen holds it (Qt: the widget's painted picture; Windows: the window's
// pixels copied out of its device context; the page: a screenshot of the element's box,
// taken by the browser). Logical pixels, one per pixel of the control's geometry: the
// page's tests run at a device pixel ratio of 1.
#include <algorithm>
#include <cstdint>
#include <ostream>
#include <vector>

#include "platform/control.hpp"

namespace platform {
class Control;
// Named colours in failure messages: "rgb(166, 202, 240)" rather than three raw bytes.
inline void PrintTo(const RgbColour& c, std::ostream* os) {
  *os << "rgb(" << int{c.red} << ", " << int{c.green} << ", " << int{c.blue} << ")";
}
}  // namespace platform

namespace driver {

struct Pixels {
  int width = 0, height = 0;
  std::vector<platform::RgbColour> rgb;  // top row first
  const platform::RgbColour& at(int x, int y) const {
    return rgb[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
               static_cast<std::size_t>(x)];
  }
};

// The control's pixels as they are on the screen after everything waiting has been painted;
// a form's client area. The control's window is brought to the front first where another
// window covers it.
Pixels grab(const platform::Control& control);

// 0 (black) .. 255 (white), as the eye weighs the three colours.
inline int grey(const platform::RgbColour& c) {
  return (c.red * 11 + c.green * 16 + c.blue * 5) / 32;
}

// The smallest rectangle holding every pixel, `margin` or more pixels inside the edges, for
// which `ink(colour)` holds; right and bottom exclusive, and right == -1 when none does.
struct Ink {
  int left, top, right, bottom;
  bool none() const { return right < 0; }
};
template <class IsInk>
Ink ink(const Pixels& p, IsInk is_ink, int margin = 0) {
  Ink found{p.width, p.height, -1, -1};
  for (int y = margin; y < p.height - margin; ++y)
    for (int x = margin; x < p.width - margin; ++x)
      if (is_ink(p.at(x, y))) {
        found = {std::min(found.left, x), std::min(found.top, y), std::max(found.right, x + 1),
                 std::max(found.bottom, y + 1)};
      }
  return found;
}

}  // namespace driver
