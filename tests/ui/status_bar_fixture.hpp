#pragma once
// A status bar of the main window's text, not built yet, and an edit above it, in the
// control tests' window.
#include <memory>

#include "controls_fixture.hpp"
#include "platform/status_bar.hpp"
#include "ui/edit.hpp"
#include "ui/status_bar.hpp"

namespace controls_test {

class StatusBarTest : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    bin = std::make_unique<TPLEdit>(&form);
    bin->left = 10;
    bin->top = 145;
    bin->width = 160;
    bin->height = 20;
    bin->create_window();
    status = std::make_unique<TPLStatusBar>();
    status->parent_window = &form;
    status->size_grip = false;
    status->text = "remote-codes";
    status->leading_tabs = 1;
    status->visible = true;
  }

  std::unique_ptr<TPLEdit> bin;
  std::unique_ptr<TPLStatusBar> status;
};

}  // namespace controls_test
