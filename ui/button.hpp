#pragma once
// TPLButton: a push button. A press (mouse click, or Space while it has the focus) sends a
// copy of `data` on `click`; with `data` never set that is an empty record. Enter presses
// only a default button.

#include <string>

#include "core/data.hpp"
#include "core/link.hpp"
#include "ui/win.hpp"

namespace platform {
class Button;
}

class TPLButton : public TPLWin {
 public:
  explicit TPLButton(platform::Control* parent_window);
  ~TPLButton() override;

  // Properties, set before the window-creation step.
  std::string caption;
  TData data;  // the record `click` sends
  bool default_button = false;
  bool flat = false;

  void create_window() override;

  Link click;  // output event

  platform::Button* button() const;

 protected:
  bool has_tab_stop() const override { return true; }
};
