#pragma once
// platform::Label: a static text. An ampersand is shown as it is (no mnemonic). As one line
// it neither wraps nor measures itself; as a multi-line text it starts at the top-left
// corner, breaks at CR LF, wraps long lines at word boundaries and cuts off what falls below
// its bottom edge. It never resizes itself: the element decides its size.

#include <string>
#include <string_view>

#include "platform/control.hpp"
#include "platform/text_align.hpp"

namespace platform {

struct TextExtent {
  int width, height;
};

class Label : public Control {
 public:
  explicit Label(Control* parent_window);

  void set_text(std::string_view cp1251_text);
  std::string text() const;  // Windows-1251
  void set_alignment(TextAlign alignment);
  void set_multi_line(bool multi_line);
  // Extent of the text in the label's font, measured as one line.
  TextExtent text_extent() const;

 private:
  std::string text_;
};

}  // namespace platform
