#pragma once
// platform::Button: a push button. A caption too long for one line wraps inside it. It is
// pressed by a mouse click or by Space while it has the focus; Enter presses only a default
// button.

#include <functional>
#include <string>
#include <string_view>

#include "platform/control.hpp"

namespace platform {

class Button : public Control {
 public:
  explicit Button(Control* parent_window);

  void set_caption(std::string_view cp1251_text);
  std::string caption() const;  // Windows-1251
  void set_default(bool is_default);
  void set_flat(bool flat);

  std::function<void()> clicked;
};

}  // namespace platform
