#pragma once
// TPLStatusBar: the status bar of a top-level window, one line of text in simple mode (no
// panels: nothing here defines any). Not a window element of its own: `build` attaches the
// bar to its parent window, which grows by the bar's height so that its client area above
// the bar and every control in it stay put.

#include <cstdint>
#include <memory>
#include <string>

#include "core/element.hpp"

namespace platform {
class Control;
class StatusBar;
}  // namespace platform

class TPLStatusBar : public TPLElement {
 public:
  TPLStatusBar();
  ~TPLStatusBar() override;

  // Properties, set before `build`.
  platform::Control* parent_window = nullptr;  // a top-level form's control
  bool size_grip = false;
  std::string text;
  int32_t leading_tabs = 0;  // tabs put before the text: 1 centres it
  bool visible = true;

  // Run once, right after the properties are set.
  void build();

  platform::StatusBar* bar() const { return bar_.get(); }

 private:
  std::unique_ptr<platform::StatusBar> bar_;
};
