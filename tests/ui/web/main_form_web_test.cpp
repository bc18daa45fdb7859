// What only the page's windows show of TPLMainForm's fixed border styles: the frame the
// page draws itself, which the user cannot resize, and its caption bar's one button.
#include <emscripten/val.h>

#include <string>

#include "main_form_fixture.hpp"
#include "platform/web/native.hpp"

namespace controls_test {

void expect_native_fixed_border(const TPLMainForm& window, bool minimise_box) {
  using emscripten::val;
  const val element = window.control()->native()->element;
  const val style = val::global("window").call<val>("getComputedStyle", element);
  // No resize handle, and the outer size the page lays out is the window's.
  EXPECT_EQ(style["resize"].as<std::string>(), "none");
  EXPECT_EQ(element["offsetWidth"].as<int>(), 545);
  EXPECT_EQ(element["offsetHeight"].as<int>(), 235);
  // A page has no minimised or maximised windows: the caption bar holds the close box and
  // no other button, whichever border style was asked for (minimise box: `minimise_box`).
  static_cast<void>(minimise_box);
  const val buttons = element.call<val>("querySelectorAll", std::string(".rc-caption button"));
  ASSERT_EQ(buttons["length"].as<int>(), 1);
  EXPECT_EQ(buttons[0]["className"].as<std::string>(), "rc-close");
}

}  // namespace controls_test
