// What a screen reader hears on Windows beyond the shared table (schemas/accessibility_test.cpp):
// a name for every control Tab reaches, read through Active Accessibility.
#include <vector>

#include "main_window_fixture.hpp"
#include "platform/win32/native.hpp"

namespace {

using AccessibilityWin32Test = MainWindowTest;

// Every control Tab reaches, in both windows, has a name of its own, not just what it holds
// ("0" in a box, the code in an edit): a control added later without a name fails here
// even if nobody adds it to the shared table.
TEST_F(AccessibilityWin32Test, NoFocusableControlIsNameless) {
  start_and_settle();
  std::vector<const platform::Control*> focusable;
  for (HWND window : {platform::win32::hwnd(*schema->MainWindow->control()),
                      platform::win32::hwnd(*about().AboutWindow->control())}) {
    EnumChildWindows(
        window,
        [](HWND child, LPARAM out) -> BOOL {
          const platform::NativeWindow* record = platform::win32::record_of(child);
          if ((GetWindowLongPtrW(child, GWL_STYLE) & WS_TABSTOP) != 0 && record != nullptr)
            reinterpret_cast<std::vector<const platform::Control*>*>(out)->push_back(
                record->control);
          return TRUE;
        },
        reinterpret_cast<LPARAM>(&focusable));
  }
  for (const platform::Control* control : focusable) {
    wchar_t cls[32] = {};
    GetClassNameW(platform::win32::hwnd(*control), cls, 32);
    SCOPED_TRACE(::testing::PrintToString(std::wstring(cls)));
    const std::u16string name = driver::accessible_name(*control);
    EXPECT_FALSE(name.empty());
    EXPECT_NE(name, driver::accessible_value(*control));
  }
  EXPECT_EQ(focusable.size(), 17u);  // three edits, twelve boxes, two buttons
}

}  // namespace
