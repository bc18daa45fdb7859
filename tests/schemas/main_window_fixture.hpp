#pragma once
// The whole main window, built as the program builds it, on real controls of the backend
// the test program runs on, with helpers to act on it as a person would (keys on the
// boxes, typing, button presses) through the test driver, and to read it.

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "core/cp1251.hpp"
#include "core/dataflow.hpp"
#include "elements/random.hpp"
#include "platform/button.hpp"
#include "platform/combo_box.hpp"
#include "platform/edit.hpp"
#include "platform/form.hpp"
#include "platform/screen.hpp"
#include "schemas/plChildForm_25A9C30.hpp"
#include "schemas/plMainForm_2538370.hpp"
#include "support/backend.hpp"
#include "support/driver.hpp"

// Whether a combo box's closed height is the one the layout gives: the Windows control sets
// it itself, from its font.
inline constexpr bool kComboHeightIsLaidOut = driver::kBackend != driver::Backend::kWindows;

// The pixels on the screen for a length of the layout, which is in units of a 96-dpi
// screen: the Windows backend lays the window out at the screen's dpi itself (1.5 pixels a
// unit at 144 dpi, rounded to the nearest); the toolkits of the others scale on their own
// and report units.
inline int on_screen(int units) {
  if (driver::kBackend != driver::Backend::kWindows) return units;
  return (units * platform::logical_dpi() + 48) / 96;
}

// What a control shows for a Windows-1251 text.
inline std::u16string shown_as(std::string_view cp1251) {
  std::u16string shown;
  for (const char byte : cp1251)
    shown += static_cast<char16_t>(cp1251::to_unicode(static_cast<unsigned char>(byte)));
  return shown;
}

class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dataflow().reset();
    random_state().reset();
    schema = std::make_unique<TClassMainForm_2538370>();
  }
  void TearDown() override {
    schema.reset();
    dataflow().reset();
    driver::pump();
  }

  // The program's start step, then the loop until the start-up code is shown.
  void start_and_settle() {
    start_dataflow();
    ASSERT_TRUE(pump_until([&] { return text(*schema->HexEdit) == "555500"; }));
  }

  template <class Done>
  static bool pump_until(Done done, int milliseconds = 5000) {
    return driver::pump_until(done, milliseconds);
  }
  static void pump() { driver::pump(); }

  static std::string text(const TPLEdit& edit) { return edit.edit()->text(); }
  const platform::ComboBox& box(int k) const { return *schema->JumperBox[k - 1]->box(); }
  int selected(int k) const { return driver::selected(box(k)); }
  const platform::Form& main_window() const { return *schema->MainWindow->form(); }
  TClassChildForm_25A9C30& about() const {
    return *static_cast<TClassChildForm_25A9C30*>(schema->AboutContainer->inner_end()->sub_schema);
  }
  const platform::Form& info_window() const { return *about().AboutWindow->form(); }

  // Moves JumperBox k to `index` with the arrow keys, as a person would, and lets the loop
  // deliver the box's selection notice.
  void pick(int k, int index) {
    driver::pick_by_keys(box(k), index);
    pump();
  }

  // Sets all twelve boxes (indexes "0" = 0, "F" = 1, "1" = 2), A0 first.
  void set_boxes(const std::string& items) {
    for (int k = 1; k <= 12; ++k) pick(k, items[k - 1] == '0' ? 0 : items[k - 1] == 'F' ? 1 : 2);
  }

  // The three fields show the code of the items the twelve boxes show, worked out here
  // ("0" 00, "F" 01, "1" 11 per pin, A0 first); waits up to 2 s for it.
  void expect_fields_follow_the_boxes() {
    std::string bin;
    for (int k = 1; k <= 12; ++k) bin += selected(k) == 0 ? "00" : selected(k) == 1 ? "01" : "11";
    const unsigned long value = std::stoul(bin, nullptr, 2);
    char hex[8];
    std::snprintf(hex, sizeof hex, "%06lX", value);
    pump_until([&] { return text(*schema->BinEdit) == bin && text(*schema->HexEdit) == hex; },
               2000);
    EXPECT_EQ(text(*schema->BinEdit), bin);
    EXPECT_EQ(text(*schema->DecEdit), std::to_string(value));
    EXPECT_EQ(text(*schema->HexEdit), hex);
  }

  // Clears the binary field and types `typed` into it.
  void type_into_bin(std::string_view typed) {
    driver::focus(*schema->BinEdit->control());
    driver::press(driver::Key::kHome);
    driver::press(driver::Key::kEnd, driver::kShift);
    driver::press(driver::Key::kBackspace);
    driver::type(std::u32string(typed.begin(), typed.end()));
    pump();
  }

  // Presses a button with the mouse, or with Space while it has the focus.
  static void press_button(const TPLButton& button, bool by_space) {
    if (by_space) {
      driver::focus(*button.control());
      driver::press(driver::Key::kSpace);
    } else {
      driver::click(*button.control());
    }
    pump();
  }

  std::unique_ptr<TClassMainForm_2538370> schema;
};
