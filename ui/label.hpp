#pragma once
// TPLLabel: a static text. With autosize on, every time its text is set the label takes the
// extent of that text as one line, plus 1 pixel each way, keeping its left and top. With
// autosize off its text flows from the top-left corner, wrapping inside the label's fixed
// size. Labels take no focus and raise nothing this program listens to.

#include <cstdint>
#include <string>

#include "ui/win.hpp"

namespace platform {
class Label;
}

class TPLLabel : public TPLWin {
 public:
  // Creates the native label at once; the window-creation step puts in text and size.
  explicit TPLLabel(platform::Control* parent_window);
  ~TPLLabel() override;

  // Properties, set before the window-creation step.
  std::string text;
  Alignment alignment = Alignment::kLeft;  // has no visible effect with autosize on
  bool autosize = true;

  void create_window() override;
  // Changes the text of a created label, autosizing it again.
  void set_caption(std::string new_text);

  platform::Label* label() const;

 private:
  void apply_text();
};
