// The whole main window on real Windows controls (run under Wine): built as the program
// builds it, driven with window messages as the keyboard and the mouse would send them,
// and read back through the controls themselves.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/cp1251.hpp"
#include "core/dataflow.hpp"
#include "elements/random.hpp"
#include "platform/application.hpp"
#include "platform/edit.hpp"
#include "platform/form.hpp"
#include "platform/win32/native.hpp"
#include "schemas/plChildForm_25A9C30.hpp"
#include "schemas/plMainForm_2538370.hpp"

namespace {

using platform::win32::hwnd;

class Win32MainWindow : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { platform::start_up(); }

  void SetUp() override {
    dataflow().reset();
    random_state().reset();
    schema = std::make_unique<TClassMainForm_2538370>();
  }
  void TearDown() override {
    schema.reset();
    dataflow().reset();
    platform::win32::pump();
  }

  // The program's start step, then the loop until the start-up code is shown.
  void start_and_settle() {
    start_dataflow();
    ASSERT_TRUE(pump_until([&] { return text(*schema->HexEdit) == "555500"; }));
  }

  template <class Done>
  static bool pump_until(Done done, int milliseconds = 5000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      platform::win32::pump();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }

  static std::string text(const TPLEdit& edit) { return edit.edit()->text(); }
  HWND box(int k) const { return hwnd(*schema->JumperBox[k - 1]->control()); }
  HWND main_window() const { return hwnd(*schema->MainWindow->control()); }
  int selected(int k) const { return static_cast<int>(SendMessageW(box(k), CB_GETCURSEL, 0, 0)); }
  TClassChildForm_25A9C30& about() const {
    return *static_cast<TClassChildForm_25A9C30*>(schema->AboutContainer->inner_end()->sub_schema);
  }

  // A key as the loop sees it: posted to the focused control, then the loop's own turn.
  static void press(WPARAM key) {
    HWND focus = GetFocus();
    PostMessageW(focus, WM_KEYDOWN, key, 1);
    PostMessageW(focus, WM_KEYUP, key, static_cast<LPARAM>(0xC0000001u));
    platform::win32::pump();
  }

  // Shift+Tab: the loop reads the Shift key's state, so it must really be down.
  static void press_shift_tab() {
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    keys[VK_SHIFT] = 0x80;
    SetKeyboardState(keys);
    press(VK_TAB);
    keys[VK_SHIFT] = 0;
    SetKeyboardState(keys);
  }

  static RECT rect_in(HWND window, HWND parent) {
    RECT r{};
    GetWindowRect(window, &r);
    MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&r), 2);
    return r;
  }

  std::unique_ptr<TClassMainForm_2538370> schema;
};

TEST_F(Win32MainWindow, StartsHiddenThenSettlesOnTheStartUpCodeWithTheFocusInTheBinaryField) {
  EXPECT_FALSE(IsWindowVisible(main_window()));
  for (int k = 1; k <= 12; ++k) EXPECT_EQ(selected(k), 0) << "box " << k;
  EXPECT_EQ(text(*schema->BinEdit), "Edit");

  start_and_settle();
  EXPECT_TRUE(IsWindowVisible(main_window()));
  for (int k = 1; k <= 12; ++k) EXPECT_EQ(selected(k), k <= 8 ? 1 : 0) << "box " << k;
  EXPECT_EQ(text(*schema->BinEdit), "010101010101010100000000");
  EXPECT_EQ(text(*schema->DecEdit), "5592320");
  EXPECT_EQ(text(*schema->HexEdit), "555500");
  EXPECT_EQ(GetFocus(), hwnd(*schema->BinEdit->control()));
}

TEST_F(Win32MainWindow, WindowHasTheFixedFrameIsTallerByTheBarAndCentredWithItsRealFrame) {
  start_and_settle();
  HWND w = main_window();
  const auto style = static_cast<DWORD>(GetWindowLongPtrW(w, GWL_STYLE));
  EXPECT_EQ(style & (WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX),
            WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX);
  EXPECT_EQ(style & (WS_THICKFRAME | WS_MAXIMIZEBOX), 0u);
  // WS_EX_WINDOWEDGE is not checked: Windows adds it to every window with a caption.
  const auto ex = static_cast<DWORD>(GetWindowLongPtrW(w, GWL_EXSTYLE));
  EXPECT_EQ(ex & (WS_EX_DLGMODALFRAME | WS_EX_TOOLWINDOW), 0u);
  // Owned by the hidden application window, yet the one window on the taskbar.
  EXPECT_EQ(GetWindow(w, GW_OWNER), platform::win32::application_window());
  EXPECT_NE(ex & WS_EX_APPWINDOW, 0u);

  RECT outer{}, client{};
  GetWindowRect(w, &outer);
  GetClientRect(w, &client);
  const RECT bar_rect = rect_in(FindWindowExW(w, nullptr, STATUSCLASSNAMEW, nullptr), w);
  const int bar = bar_rect.bottom - bar_rect.top;
  EXPECT_GT(bar, 10);
  EXPECT_EQ(outer.right - outer.left, 545);
  EXPECT_EQ(outer.bottom - outer.top, 235 + bar);
  // The classic fixed frame, as Windows draws it at 96 dpi: 3 px borders, 19 px caption;
  // the bar lies in the client area, below the 210 px the layout uses.
  EXPECT_EQ((outer.right - outer.left) - client.right, 6);
  EXPECT_EQ((outer.bottom - outer.top) - client.bottom, 25);
  EXPECT_EQ(bar_rect.top, 210);
  EXPECT_EQ(outer.left, (GetSystemMetrics(SM_CXSCREEN) - 545) / 2);
  EXPECT_EQ(outer.top, (GetSystemMetrics(SM_CYSCREEN) - (235 + bar)) / 2);
}

TEST_F(Win32MainWindow, ControlsStandWhereTheLayoutPutsThemAndLabelsFitTheirText) {
  struct Row {
    const char* name;
    const TPLWin* element;
    int left, top, width, height;  // height 0: not checked (a combo box's own)
  };
  const Row rows[] = {
      {"address_panel", schema->AddressPanel.get(), 10, 35, 325, 70},
      {"button_panel", schema->ButtonPanel.get(), 340, 35, 185, 70},
      {"bin_edit", schema->BinEdit.get(), 10, 145, 160, 20},
      {"dec_edit", schema->DecEdit.get(), 210, 145, 140, 20},
      {"hex_edit", schema->HexEdit.get(), 385, 145, 140, 20},
      {"about_button", schema->AboutButton.get(), 445, 180, 80, 20},
      {"random_button", schema->RandomButton.get(), 10, 180, 230, 20},
      {"jumper_box_1", schema->JumperBox[0].get(), 15, 60, 35, 0},
      {"jumper_box_9", schema->JumperBox[8].get(), 346, 60, 35, 0},
      {"jumper_box_12", schema->JumperBox[11].get(), 481, 60, 35, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const RECT r = rect_in(hwnd(*row.element->control()), main_window());
    EXPECT_EQ(r.left, row.left);
    EXPECT_EQ(r.top, row.top);
    EXPECT_EQ(r.right - r.left, row.width);
    if (row.height != 0) {
      EXPECT_EQ(r.bottom - r.top, row.height);
    }
  }

  const TPLLabel* labels[] = {schema->JumpersLabel.get(), schema->BinLabel.get(),
                              schema->AddressPinsLabel.get(), schema->DataPinsLabel.get()};
  for (const TPLLabel* label : labels) {
    SCOPED_TRACE(label->text);
    HWND w = hwnd(*label->control());
    // What the static control itself would need for its text, in its own font.
    HDC dc = GetDC(w);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(w, WM_GETFONT, 0, 0)));
    const std::wstring wide = platform::win32::widen(label->text);
    RECT need{0, 0, 0, 0};
    DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), &need,
              DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, old);
    ReleaseDC(w, dc);
    const RECT r = rect_in(w, main_window());
    EXPECT_EQ(r.left, label->left);
    EXPECT_EQ(r.top, label->top);
    EXPECT_EQ(r.right - r.left, need.right + 1);
    EXPECT_EQ(r.bottom - r.top, need.bottom + 1);
  }
}

TEST_F(Win32MainWindow, OpenedBoxShowsAllThreeItemsWhicheverCommonControlsVersionWasRead) {
  // Wine's common controls 6 report version 5.81, so there the boxes take the path of the
  // older versions and size the list themselves each time it drops down.
  const int major = platform::win32::common_controls_major();
  EXPECT_GE(major, 5);
  start_and_settle();
  HWND b = box(3);
  SetFocus(b);
  SendMessageW(b, CB_SHOWDROPDOWN, TRUE, 0);
  platform::win32::pump();
  ASSERT_TRUE(SendMessageW(b, CB_GETDROPPEDSTATE, 0, 0));
  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  ASSERT_TRUE(GetComboBoxInfo(b, &info));
  RECT list{};
  GetClientRect(info.hwndList, &list);
  const auto item_height = SendMessageW(b, CB_GETITEMHEIGHT, 0, 0);
  EXPECT_GE(list.bottom, 3 * item_height) << "version " << major;
  SendMessageW(b, CB_SHOWDROPDOWN, FALSE, 0);
  EXPECT_EQ(selected(3), 1) << "opening and closing the list changes nothing";
}

TEST_F(Win32MainWindow, FontsHaveTheCharacterHeightOfEightPointsAtTheScreensDpi) {
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  LOGFONTW font{};
  GetObjectW(
      reinterpret_cast<HFONT>(SendMessageW(hwnd(*schema->BinEdit->control()), WM_GETFONT, 0, 0)),
      sizeof font, &font);
  EXPECT_EQ(font.lfHeight, -((8 * dpi + 36) / 72));
  if (dpi == 96) {
    EXPECT_EQ(font.lfHeight, -11);
  }
  EXPECT_STREQ(font.lfFaceName, L"MS Sans Serif");
}

TEST_F(Win32MainWindow, TabVisitsEditsBoxesAndButtonsInCreationOrderAndWrapsBothWays) {
  start_and_settle();
  std::vector<HWND> expected = {hwnd(*schema->BinEdit->control()),
                                hwnd(*schema->DecEdit->control()),
                                hwnd(*schema->HexEdit->control())};
  for (int k = 1; k <= 12; ++k) expected.push_back(box(k));
  expected.push_back(hwnd(*schema->AboutButton->control()));
  expected.push_back(hwnd(*schema->RandomButton->control()));

  ASSERT_EQ(GetFocus(), expected[0]);
  for (std::size_t i = 1; i <= expected.size(); ++i) {
    press(VK_TAB);
    EXPECT_EQ(GetFocus(), expected[i % expected.size()]) << "after " << i << " Tab presses";
  }
  press_shift_tab();
  EXPECT_EQ(GetFocus(), expected.back()) << "Shift+Tab from the first control wraps to the last";
  press_shift_tab();
  EXPECT_EQ(GetFocus(), expected[expected.size() - 2]);
}

TEST_F(Win32MainWindow, ABoxPickedWithTheKeyboardTellsItsChangeFromTheLoopOnce) {
  start_and_settle();
  SetFocus(box(9));
  // The combo box handles the key at once and only posts its notice.
  SendMessageW(box(9), WM_KEYDOWN, VK_DOWN, 1);
  EXPECT_EQ(selected(9), 1);
  EXPECT_EQ(text(*schema->BinEdit), "010101010101010100000000");
  platform::win32::pump();
  EXPECT_EQ(text(*schema->BinEdit), "010101010101010101000000");
  EXPECT_EQ(text(*schema->DecEdit), "5592384");
  EXPECT_EQ(text(*schema->HexEdit), "555540");

  // A selection made by the program raises nothing.
  SendMessageW(box(10), CB_SETCURSEL, 2, 0);
  platform::win32::pump();
  EXPECT_EQ(text(*schema->HexEdit), "555540");
}

TEST_F(Win32MainWindow, TypingIntoTheBinaryFieldStopsAtTwentyFourAndTheOtherFieldsFollow) {
  start_and_settle();
  HWND bin = hwnd(*schema->BinEdit->control());
  SetFocus(bin);
  SendMessageW(bin, EM_SETSEL, 0, -1);
  for (int i = 0; i < 25; ++i) SendMessageW(bin, WM_CHAR, '1', 1);
  EXPECT_EQ(text(*schema->BinEdit), std::string(24, '1'));
  EXPECT_EQ(text(*schema->DecEdit), "16777215");
  EXPECT_EQ(text(*schema->HexEdit), "FFFFFF");

  // Read-only fields take no typing, though the program writes them.
  HWND dec = hwnd(*schema->DecEdit->control());
  SendMessageW(dec, WM_CHAR, '7', 1);
  EXPECT_EQ(text(*schema->DecEdit), "16777215");
}

TEST_F(Win32MainWindow, RandomButtonGivesTheSameThreeCodesByClickAndSpace) {
  start_and_settle();
  HWND random = hwnd(*schema->RandomButton->control());
  SendMessageW(random, BM_CLICK, 0, 0);
  EXPECT_EQ(text(*schema->BinEdit), "010110111001000001010000");
  EXPECT_EQ(text(*schema->HexEdit), "5B9050");
  SendMessageW(random, BM_CLICK, 0, 0);
  EXPECT_EQ(text(*schema->DecEdit), "16758192");
  // Space on the focused button presses it; Enter does not.
  SetFocus(random);
  press(VK_RETURN);
  EXPECT_EQ(text(*schema->HexEdit), "FFB5B0");
  press(VK_SPACE);
  EXPECT_EQ(text(*schema->BinEdit), "101001001000010010110000");
  EXPECT_EQ(text(*schema->HexEdit), "A484B0");
  for (int k = 1; k <= 12; ++k) EXPECT_EQ(selected(k), k <= 8 ? 1 : 0) << "box " << k;
}

TEST_F(Win32MainWindow, InformationWindowShowsCentredHidesAndShowsAgainWhereItWasLeft) {
  start_and_settle();
  HWND info = hwnd(*about().AboutWindow->control());
  EXPECT_FALSE(IsWindowVisible(info));
  EXPECT_EQ(GetWindow(info, GW_OWNER), main_window());
  const auto style = static_cast<DWORD>(GetWindowLongPtrW(info, GWL_STYLE));
  EXPECT_EQ(style & (WS_THICKFRAME | WS_MAXIMIZEBOX | WS_MINIMIZEBOX), 0u);
  EXPECT_NE(GetWindowLongPtrW(info, GWL_EXSTYLE) & WS_EX_WINDOWEDGE, 0);

  HWND about_button = hwnd(*schema->AboutButton->control());
  SendMessageW(about_button, BM_CLICK, 0, 0);
  platform::win32::pump();
  ASSERT_TRUE(IsWindowVisible(info));
  RECT r{};
  GetWindowRect(info, &r);
  EXPECT_EQ(r.right - r.left, 585);
  EXPECT_EQ(r.bottom - r.top, 375);
  EXPECT_EQ(r.left, (GetSystemMetrics(SM_CXSCREEN) - 585) / 2);
  EXPECT_EQ(r.top, (GetSystemMetrics(SM_CYSCREEN) - 375) / 2);
  EXPECT_EQ(GetAncestor(GetFocus(), GA_ROOT), info);

  // The close box hides it and hands the activation back to the main window.
  SendMessageW(info, WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindowVisible(info));
  EXPECT_TRUE(IsWindow(info));
  EXPECT_TRUE(pump_until([&] { return GetAncestor(GetFocus(), GA_ROOT) == main_window(); }));

  SendMessageW(about_button, BM_CLICK, 0, 0);
  SetWindowPos(info, nullptr, 30, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  SendMessageW(info, WM_CLOSE, 0, 0);
  SendMessageW(about_button, BM_CLICK, 0, 0);
  platform::win32::pump();
  GetWindowRect(info, &r);
  EXPECT_TRUE(IsWindowVisible(info));
  EXPECT_EQ(r.left, 30);
  EXPECT_EQ(r.top, 40);
  EXPECT_EQ(hwnd(*about().AboutWindow->control()), info) << "no second window is made";

  // Closing the main window hides the information window first.
  SendMessageW(main_window(), WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindowVisible(info));
  EXPECT_FALSE(IsWindowVisible(main_window()));
}

TEST_F(Win32MainWindow, ShutdownIsNeverRefusedAndTheSessionsEndEndsTheProcessWithZero) {
  start_and_settle();
  int queries = 0;
  platform::Application::instance()->shutdown_query = [&queries] { ++queries; };
  // The system asks every top-level window of the program: the hook still runs once.
  std::vector<HWND> windows;
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND w, LPARAM out) -> BOOL {
        reinterpret_cast<std::vector<HWND>*>(out)->push_back(w);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&windows));
  ASSERT_GE(windows.size(), 3u) << "application window, main window, information window";
  for (HWND w : windows) EXPECT_TRUE(SendMessageW(w, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF));
  EXPECT_EQ(queries, 1);
  // A session end that does not happen after all changes nothing.
  SendMessageW(main_window(), WM_ENDSESSION, FALSE, 0);
  EXPECT_TRUE(IsWindowVisible(main_window()));
  EXPECT_EXIT(SendMessageW(main_window(), WM_ENDSESSION, TRUE, 0), ::testing::ExitedWithCode(0),
              "");
}

TEST_F(Win32MainWindow, MinimisingTheMainWindowHidesTheInformationWindowUntilItIsRestored) {
  start_and_settle();
  HWND info = hwnd(*about().AboutWindow->control());
  SendMessageW(hwnd(*schema->AboutButton->control()), BM_CLICK, 0, 0);
  platform::win32::pump();
  ASSERT_TRUE(IsWindowVisible(info));
  SendMessageW(main_window(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
  EXPECT_TRUE(pump_until([&] { return IsIconic(main_window()) != 0; }));
  EXPECT_FALSE(IsWindowVisible(info));
  SendMessageW(main_window(), WM_SYSCOMMAND, SC_RESTORE, 0);
  EXPECT_TRUE(pump_until([&] { return !IsIconic(main_window()) && IsWindowVisible(info); }));
  // No maximising and no sizing: the fixed frame refuses both commands. The information
  // window has no minimise box and refuses a minimise sent from outside too.
  SendMessageW(main_window(), WM_SYSCOMMAND, SC_MAXIMIZE, 0);
  SendMessageW(info, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  platform::win32::pump();
  EXPECT_FALSE(IsZoomed(main_window()));
  EXPECT_TRUE(IsWindowVisible(info));
  EXPECT_FALSE(IsIconic(info));
}

// The taskbar entry's close (a close of the application window) is the main window's close.
TEST_F(Win32MainWindow, ClosingTheApplicationWindowAsksTheMainWindowToClose) {
  start_and_settle();
  int closes = 0;
  schema->MainWindow->form()->close_requested = [&closes](bool) { ++closes; };
  SendMessageW(platform::win32::application_window(), WM_CLOSE, 0, 0);
  EXPECT_TRUE(pump_until([&] { return closes == 1; }));
  platform::win32::pump();
  EXPECT_EQ(closes, 1);
}

// A state asked for while the window is hidden, or from the first-shown hook (which runs
// before the window is visible), takes effect once it is visible.
TEST_F(Win32MainWindow, AWindowStateAskedBeforeTheWindowIsVisibleIsAppliedOnceItIs) {
  struct Row {
    const char* name;
    int state;
    bool from_first_shown;
    bool iconic, zoomed;
  };
  for (const Row& row : {Row{"minimised_while_hidden", 1, false, true, false},
                         Row{"maximised_from_first_shown", 2, true, false, true}}) {
    SCOPED_TRACE(row.name);
    platform::Form form(nullptr);
    if (row.from_first_shown) {
      form.first_shown = [&] { form.set_window_state(row.state); };
    } else {
      form.set_window_state(row.state);
    }
    form.set_visible(true);
    platform::win32::pump();
    HWND w = hwnd(form);
    EXPECT_TRUE(IsWindowVisible(w));
    EXPECT_EQ(IsIconic(w) != 0, row.iconic);
    EXPECT_EQ(IsZoomed(w) != 0, row.zoomed);
  }
}

TEST_F(Win32MainWindow, InformationWindowCarriesTheProtocolTextAndTheIcon) {
  HWND text = hwnd(*about().ProtocolText->control());
  const int length = GetWindowTextLengthW(text);
  std::wstring shown(static_cast<std::size_t>(length) + 1, L'\0');
  GetWindowTextW(text, shown.data(), length + 1);
  shown.resize(static_cast<std::size_t>(length));
  // 602 bytes of Windows-1251 are 602 UTF-16 characters, all shown through the wide API.
  EXPECT_EQ(length, 602);
  EXPECT_EQ(platform::win32::narrow(shown), about().ProtocolText->text);
  EXPECT_NE(shown.find(L"\u041A\u043E\u0434\u0435\u0440 SC1527:"),
            std::wstring::npos);  // "Кодер SC1527:"
  EXPECT_NE(SendMessageW(hwnd(*about().AboutWindow->control()), WM_GETICON, ICON_BIG, 0), 0);
  EXPECT_NE(SendMessageW(main_window(), WM_GETICON, ICON_BIG, 0), 0);
}

}  // namespace
