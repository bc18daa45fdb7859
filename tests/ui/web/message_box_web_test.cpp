// The page's message box: it cannot block the program, so a second one can come while the
// first is still on show; each keeps its own record and is dismissed by its own keys.
#include <emscripten/val.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/message_box.hpp"
#include "support/driver.hpp"

namespace {

using emscripten::val;

val boxes() {
  return val::global("document").call<val>("querySelectorAll", std::string(".rc-box"));
}

std::string text_of(const val& box) {
  return box.call<val>("querySelector", std::string(".rc-box-text"))["textContent"]
      .as<std::string>();
}

TEST(MessageBoxWeb, TwoBoxesOnShowAreEachDismissedByTheirOwnKeys) {
  platform::message_box("first", "A");
  platform::message_box("second", "B");
  driver::pump();
  ASSERT_EQ(boxes()["length"].as<int>(), 2);
  // The first box's OK given the focus (the second took it on showing), then Enter: the
  // first goes and the second stays.
  boxes()[0].call<val>("querySelector", std::string(".rc-box-ok")).call<void>("focus");
  driver::press(driver::Key::kEnter);
  driver::pump();
  ASSERT_EQ(boxes()["length"].as<int>(), 1);
  EXPECT_EQ(text_of(boxes()[0]), "second");
  boxes()[0].call<val>("querySelector", std::string(".rc-box-ok")).call<void>("focus");
  driver::press(driver::Key::kEscape);
  driver::pump();
  EXPECT_EQ(boxes()["length"].as<int>(), 0);
  // A third box after both: its keys are its own too.
  platform::message_box("third", "C");
  driver::pump();
  driver::press(driver::Key::kEnter);
  driver::pump();
  EXPECT_EQ(boxes()["length"].as<int>(), 0);
}

}  // namespace
