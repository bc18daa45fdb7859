#pragma once
// The program's own resources as the window elements use them: window icons, the diagram
// picture and the protocol text. A missing resource gives an empty Icon or Bitmap and no
// text; callers pick their fallback (parent's icon, background colour, empty label).

#include <optional>
#include <string>
#include <string_view>

#include "platform/picture.hpp"

namespace platform {

// The image of icon group `name` ("ICON0"), at its stored 64 x 64; the window system scales it to
// whatever size the window system wants.
Icon load_icon(std::string_view name);

// Bitmap resource `name` ("BITMAP0").
Bitmap load_bitmap(std::string_view name);

// Text resource `name` ("Str1"; case is ignored) up to its first zero byte, Windows-1251.
std::optional<std::string> load_text_resource(std::string_view name);

}  // namespace platform
