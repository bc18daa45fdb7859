// What only the Windows backend's windows show to the control tests: a fixed border's
// style bits and the system commands it refuses, a control whose window the system
// destroyed first, and the edit control's own Delete chords.
#include <memory>

#include "controls_fixture.hpp"
#include "main_form_fixture.hpp"
#include "platform/edit.hpp"
#include "platform/win32/native.hpp"
#include "ui/edit.hpp"

namespace controls_test {

void expect_native_fixed_border(const TPLMainForm& window, bool minimise_box) {
  HWND w = platform::win32::hwnd(*window.control());
  const auto style = static_cast<DWORD>(GetWindowLongPtrW(w, GWL_STYLE));
  EXPECT_EQ(style & (WS_CAPTION | WS_SYSMENU), static_cast<DWORD>(WS_CAPTION | WS_SYSMENU));
  EXPECT_EQ((style & WS_MINIMIZEBOX) != 0, minimise_box);
  EXPECT_EQ(style & (WS_MAXIMIZEBOX | WS_THICKFRAME), 0u);
  // The system's own size command finds nothing to resize.
  RECT before{}, after{};
  GetWindowRect(w, &before);
  SendMessageW(w, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
  driver::pump();
  GetWindowRect(w, &after);
  EXPECT_TRUE(EqualRect(&before, &after));
}

}  // namespace controls_test

namespace {

using Win32ControlTest = controls_test::ControlTest;

TEST_F(Win32ControlTest, AWindowDestroyedFirstIsNotReleasedAgain) {
  platform::Edit edit(&form);
  edit.set_visible(true);
  ASSERT_TRUE(edit.visible());
  DestroyWindow(platform::win32::hwnd(edit));
  EXPECT_EQ(platform::win32::hwnd(edit), nullptr);
  EXPECT_FALSE(edit.visible());
}

// The Windows edit's Delete chords with nothing selected: Shift+Delete deletes the
// character before the caret, Ctrl+Delete everything after it. A character outside the
// BMP goes whole, and Ctrl+Delete still takes the rest of the line, not just that character.
TEST_F(Win32ControlTest, DeleteChordsTakeACharacterOutsideTheBmpWhole) {
  struct Row {
    const char* name;
    int homes_right;  // Right presses after Home, from "a\U0001F600b"
    unsigned modifiers;
    std::u16string shown;  // after typing "x"
  };
  const Row rows[] = {
      {"shift_delete_after_it", 2, driver::kShift, u"axb"},
      {"ctrl_delete_before_it", 1, driver::kControl, u"ax"},
  };
  TPLEdit e(&form);
  e.left = 10;
  e.top = 145;
  e.width = 160;
  e.height = 20;
  e.create_window();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    driver::focus(*e.control());
    driver::press(driver::Key::kHome);
    driver::press(driver::Key::kEnd, driver::kShift);
    driver::type(U"a\U0001F600b");
    driver::press(driver::Key::kHome);
    for (int i = 0; i < row.homes_right; ++i) driver::press(driver::Key::kRight);
    driver::press(driver::Key::kDelete, row.modifiers);
    driver::type(U"x");
    EXPECT_EQ(driver::text(*e.control()), row.shown);
  }
}

}  // namespace
