#pragma once
// A schema's layout as data: where each of its windows stands, its size and its background
// colour, in units of a 96-dpi screen, one row per window in the order the windows are made.
// A label that sizes itself to its text starts from its row's width and height.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>
#include <string_view>

struct Place {
  std::string_view name;
  int left, top, width, height;
  std::optional<uint32_t> colour;  // none: the parent window's
};

// Gives a window the place of its name's row in `layout`.
template <class Window>
Window& place(Window& element, std::span<const Place> layout) {
  const auto row = std::find_if(layout.begin(), layout.end(),
                                [&](const Place& p) { return p.name == element.name(); });
  if (row == layout.end()) std::abort();  // every window of a schema has its row
  element.left = row->left;
  element.top = row->top;
  element.width = row->width;
  element.height = row->height;
  if (row->colour) element.colour = *row->colour;
  return element;
}
