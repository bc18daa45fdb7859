#pragma once
// A message box with a single OK button, no icon and no owner window. It returns once the
// user has dismissed it (OK, Enter, Escape or the close box).

#include <string_view>

namespace platform {

void message_box(std::string_view cp1251_text, std::string_view cp1251_caption);

}  // namespace platform
