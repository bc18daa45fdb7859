#pragma once
// platform::StatusBar: a bar docked to the bottom of a top-level window's client area for
// good, as wide as the client area whatever its later size. Docking takes the bar's height
// out of nothing: the window grows by that height, so the client area above the bar and
// every control in it stay where they were.

#include <string>
#include <string_view>

#include "platform/control.hpp"

namespace platform {

class StatusBar : public Control {
 public:
  explicit StatusBar(Control* parent_window);

  void set_size_grip(bool size_grip);
  // Simple mode: text before the first tab goes left, after it centred, after a second tab
  // right; so one leading tab centres the text.
  void set_text(std::string_view cp1251_text);
  std::string text() const;  // Windows-1251, tabs included
  int bar_height() const;
  // Puts the bar under the parent's current client area and makes the parent taller by the
  // bar's height (through the parent's own outer-size operations).
  void dock_to_bottom();

 private:
  Control* parent_;
};

}  // namespace platform
