#pragma once
// Top-level window elements as the schemas make them, with their start step, on the
// backend the test program runs on.
#include <gtest/gtest.h>

#include <memory>

#include "core/dataflow.hpp"
#include "core/link.hpp"
#include "support/driver.hpp"
#include "ui/main_form.hpp"

namespace controls_test {

// What the backend's own window shows of a fixed border style: a close box, a minimise box
// only when asked for, no maximise box, and a size the window system holds. Each backend
// writes it in its folder (tests/ui/qt, tests/ui/win32).
void expect_native_fixed_border(const TPLMainForm& window, bool minimise_box);

class MainFormTest : public ::testing::Test {
 protected:
  void SetUp() override { dataflow().reset(); }
  void TearDown() override {
    // Start actions point at the windows of this test.
    dataflow().reset();
    driver::pump();
    driver::quit_taken();
  }

  static std::unique_ptr<TPLMainForm> make_window(
      platform::Control* parent, int width, int height, bool visible,
      TPLMainForm::BorderStyle border_style = TPLMainForm::BorderStyle::kFixedMinimiseClose) {
    auto window = std::make_unique<TPLMainForm>(parent);
    window->width = width;
    window->height = height;
    window->border_style = border_style;
    window->visible = visible;
    window->placement_rule = &centre_on_screen;
    window->create_window();
    return window;
  }

  // A click on the window's caption, and the loop until the window is the active one.
  static bool activate(const TPLMainForm& window) {
    driver::activate(*window.form());
    return driver::pump_until([&window] { return driver::active(*window.form()); });
  }

  static void show(TPLMainForm& window) {
    TData empty;
    window.set_visible(empty, 0);
  }
};

}  // namespace controls_test
