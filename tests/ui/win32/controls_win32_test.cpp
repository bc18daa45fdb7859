// What only the Windows backend's windows show to the control tests: a fixed border's
// style bits and the system commands it refuses, and a control whose window the system
// destroyed first.
#include <memory>

#include "controls_fixture.hpp"
#include "main_form_fixture.hpp"
#include "platform/edit.hpp"
#include "platform/win32/native.hpp"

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

}  // namespace
