// What only the Windows backend's main window shows: its style bits, owner and taskbar
// entry, the classic frame, labels wide enough for the text they draw, the opened list's height,
// the font, the session's end, the combo box's posted notice, the fixed frame's refusals, and
// the icons.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ink.hpp"
#include "main_window_fixture.hpp"
#include "platform/application.hpp"
#include "platform/win32/native.hpp"

namespace {

using platform::win32::hwnd;

class Win32MainWindow : public MainWindowTest {
 protected:
  HWND box_window(int k) const { return hwnd(*schema->JumperBox[k - 1]->control()); }
  HWND main_hwnd() const { return hwnd(*schema->MainWindow->control()); }
  static RECT rect_in(HWND window, HWND parent) {
    RECT r{};
    GetWindowRect(window, &r);
    MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&r), 2);
    return r;
  }
};

TEST_F(Win32MainWindow, WindowHasTheFixedFrameAndTheTaskbarEntryAndTheBarBelowTheLayout) {
  start_and_settle();
  HWND w = main_hwnd();
  // Border style 1 from the default 0x16CF0000: caption, system menu and minimise box, no
  // sizing frame or maximise box; visible, clipping its siblings and children.
  EXPECT_EQ(static_cast<DWORD>(GetWindowLongPtrW(w, GWL_STYLE)), 0x16CA0000u);
  // WS_EX_WINDOWEDGE is left out: Windows adds it to every window with a caption. Owned by
  // the hidden application window, yet the one window on the taskbar (WS_EX_APPWINDOW).
  EXPECT_EQ(GetWindowLongPtrW(w, GWL_EXSTYLE) & ~WS_EX_WINDOWEDGE, WS_EX_APPWINDOW);
  EXPECT_EQ(GetWindow(w, GW_OWNER), platform::win32::application_window());

  RECT outer{}, client{};
  GetWindowRect(w, &outer);
  GetClientRect(w, &client);
  // The fixed frame as the system draws it at the screen's dpi: at 96 dpi the classic
  // 3 px borders and 19 px caption. The bar lies in the client area, below the 210 units
  // the layout uses.
  EXPECT_EQ((outer.right - outer.left) - client.right, 2 * GetSystemMetrics(SM_CXFIXEDFRAME));
  EXPECT_EQ((outer.bottom - outer.top) - client.bottom,
            2 * GetSystemMetrics(SM_CYFIXEDFRAME) + GetSystemMetrics(SM_CYCAPTION));
  if (platform::logical_dpi() == 96) {
    EXPECT_EQ((outer.right - outer.left) - client.right, 6);
    EXPECT_EQ((outer.bottom - outer.top) - client.bottom, 25);
  }
  EXPECT_EQ(rect_in(FindWindowExW(w, nullptr, STATUSCLASSNAMEW, nullptr), w).top, on_screen(210));
  // Centred in units: within a unit's pixels at other dpis (the frame's 3 pixels are 2
  // units at 144 dpi).
  const int slack = platform::logical_dpi() == 96 ? 0 : (platform::logical_dpi() + 95) / 96;
  EXPECT_NEAR(outer.left, (GetSystemMetrics(SM_CXSCREEN) - (outer.right - outer.left)) / 2, slack);
  EXPECT_NEAR(outer.top, (GetSystemMetrics(SM_CYSCREEN) - (outer.bottom - outer.top)) / 2, slack);
}

// Each label's text, drawn as its STATIC control draws it but unclipped, inks no pixel
// beyond its client rectangle, at whatever dpi the screen has.
TEST_F(Win32MainWindow, EveryLabelsDrawnTextFitsItsClientArea) {
  struct Row {
    const char* name;
    std::function<const TPLLabel&(const TClassMainForm_2538370&)> label;
  };
  const std::vector<Row> table = {
      {"JumpersLabel", [](const auto& s) -> const TPLLabel& { return *s.JumpersLabel; }},
      {"BinLabel", [](const auto& s) -> const TPLLabel& { return *s.BinLabel; }},
      {"DecLabel", [](const auto& s) -> const TPLLabel& { return *s.DecLabel; }},
      {"HexLabel", [](const auto& s) -> const TPLLabel& { return *s.HexLabel; }},
      {"AddressLabel", [](const auto& s) -> const TPLLabel& { return *s.AddressLabel; }},
      {"ButtonCodeLabel", [](const auto& s) -> const TPLLabel& { return *s.ButtonCodeLabel; }},
      {"AddressPinsLabel", [](const auto& s) -> const TPLLabel& { return *s.AddressPinsLabel; }},
      {"DataPinsLabel", [](const auto& s) -> const TPLLabel& { return *s.DataPinsLabel; }},
  };
  start_and_settle();
  int statics = 0;
  EnumChildWindows(
      main_hwnd(),
      [](HWND child, LPARAM count) -> BOOL {
        wchar_t cls[16] = {};
        GetClassNameW(child, cls, 16);
        if (lstrcmpiW(cls, L"Static") == 0) ++*reinterpret_cast<int*>(count);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&statics));
  EXPECT_EQ(statics, static_cast<int>(table.size())) << "a label of the window is not in the table";

  for (const Row& row : table) {
    SCOPED_TRACE(row.name);
    HWND label = hwnd(*row.label(*schema).control());
    ASSERT_GT(GetWindowTextLengthW(label), 0);
    RECT client{};
    GetClientRect(label, &client);
    const SIZE ink = drawn_ink(label, static_format(label));
    EXPECT_GT(ink.cx, 0) << "no ink";
    EXPECT_LE(ink.cx, client.right);
    EXPECT_LE(ink.cy, client.bottom);
  }
}

// Each control made later lies above the ones made before: the boxes above their panel.
TEST_F(Win32MainWindow, TheBoxesLieAboveThePanelsMadeBeforeThem) {
  HWND panel = hwnd(*schema->AddressPanel->control());
  for (int k : {1, 8}) {
    bool panel_below = false;
    for (HWND w = GetWindow(box_window(k), GW_HWNDNEXT); w != nullptr;
         w = GetWindow(w, GW_HWNDNEXT))
      panel_below = panel_below || w == panel;
    EXPECT_TRUE(panel_below) << "box " << k;
  }
}

TEST_F(Win32MainWindow, OpenedBoxShowsAllThreeItemsWhicheverCommonControlsVersionWasRead) {
  // Wine's common controls 6 report version 5.81, so there the boxes take the path of the
  // older versions and size the list themselves each time it drops down.
  const int major = platform::win32::common_controls_major();
  EXPECT_GE(major, 5);
  start_and_settle();
  HWND b = box_window(3);
  SetFocus(b);
  SendMessageW(b, CB_SHOWDROPDOWN, TRUE, 0);
  pump();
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

TEST_F(Win32MainWindow, ABoxPickedWithTheKeyboardTellsItsChangeFromTheLoopOnce) {
  start_and_settle();
  SetFocus(box_window(9));
  // The combo box handles the key at once and only posts its notice.
  SendMessageW(box_window(9), WM_KEYDOWN, VK_DOWN, 1);
  EXPECT_EQ(selected(9), 1);
  EXPECT_EQ(text(*schema->BinEdit), "010101010101010100000000");
  pump();
  EXPECT_EQ(text(*schema->BinEdit), "010101010101010101000000");
  EXPECT_EQ(text(*schema->DecEdit), "5592384");
  EXPECT_EQ(text(*schema->HexEdit), "555540");

  // A selection made by the program raises nothing.
  SendMessageW(box_window(10), CB_SETCURSEL, 2, 0);
  pump();
  EXPECT_EQ(text(*schema->HexEdit), "555540");
}

TEST_F(Win32MainWindow, InformationWindowIsOwnedFixedAndRaised) {
  start_and_settle();
  HWND info = hwnd(*about().AboutWindow->control());
  EXPECT_EQ(GetWindow(info, GW_OWNER), main_hwnd());
  // Border style 3: caption and system menu with its close box only; a pop-up (WS_POPUP,
  // 0x80000000) from its creation, as an owned window; hidden until the button shows it.
  EXPECT_EQ(static_cast<DWORD>(GetWindowLongPtrW(info, GWL_STYLE)), 0x86C80000u);
  driver::click(*schema->AboutButton->control());
  ASSERT_TRUE(pump_until([&] { return IsWindowVisible(info) != 0; }));
  EXPECT_EQ(static_cast<DWORD>(GetWindowLongPtrW(info, GWL_STYLE)), 0x96C80000u);
  EXPECT_EQ(GetWindowLongPtrW(info, GWL_EXSTYLE), WS_EX_WINDOWEDGE);
}

// The brushes of the window and its controls follow a change of the desktop's colours.
TEST_F(Win32MainWindow, AChangeOfTheSystemColoursReachesTheWindowsBrushes) {
  start_and_settle();
  const int element = COLOR_BTNFACE;
  const COLORREF before = GetSysColor(element);
  const COLORREF changed = RGB(1, 2, 3);
  struct Restore {
    COLORREF colour;
    ~Restore() {
      const int e = COLOR_BTNFACE;
      SetSysColors(1, &e, &colour);
    }
  } restore{before};
  ASSERT_TRUE(SetSysColors(1, &element, &changed));
  // Wine sends WM_SYSCOLORCHANGE to the top-level windows from SetSysColors; a window the
  // system left out would be sent it by Windows just the same.
  SendMessageW(main_hwnd(), WM_SYSCOLORCHANGE, 0, 0);
  pump();
  HWND label = hwnd(*schema->BinLabel->control());
  HDC dc = GetDC(label);
  const auto brush = reinterpret_cast<HBRUSH>(SendMessageW(main_hwnd(), WM_CTLCOLORSTATIC,
                                                           reinterpret_cast<WPARAM>(dc),
                                                           reinterpret_cast<LPARAM>(label)));
  ReleaseDC(label, dc);
  LOGBRUSH seen{};
  ASSERT_NE(brush, nullptr);
  ASSERT_EQ(GetObjectW(brush, sizeof seen, &seen), static_cast<int>(sizeof seen));
  EXPECT_EQ(seen.lbColor, changed);
}

// The main window destroyed by any other path than the program's close still ends the loop.
TEST_F(Win32MainWindow, TheMainWindowDestroyedFromOutsideEndsTheLoop) {
  start_and_settle();
  MSG quit{};
  ASSERT_FALSE(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE));
  DestroyWindow(main_hwnd());
  EXPECT_TRUE(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(schema->MainWindow->control()->native()->hwnd, nullptr);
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
  SendMessageW(main_hwnd(), WM_ENDSESSION, FALSE, 0);
  EXPECT_TRUE(IsWindowVisible(main_hwnd()));
  EXPECT_EXIT(SendMessageW(main_hwnd(), WM_ENDSESSION, TRUE, 0), ::testing::ExitedWithCode(0), "");
}

TEST_F(Win32MainWindow, TheFixedFrameRefusesMaximisingAndTheInformationWindowMinimising) {
  start_and_settle();
  HWND info = hwnd(*about().AboutWindow->control());
  driver::click(*schema->AboutButton->control());
  ASSERT_TRUE(pump_until([&] { return IsWindowVisible(info) != 0; }));
  // No maximising and no sizing: the fixed frame refuses both commands. The information
  // window has no minimise box and refuses a minimise sent from outside too.
  SendMessageW(main_hwnd(), WM_SYSCOMMAND, SC_MAXIMIZE, 0);
  SendMessageW(info, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  pump();
  EXPECT_FALSE(IsZoomed(main_hwnd()));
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
  pump();
  EXPECT_EQ(closes, 1);
}

// A state asked for while the window is hidden, or from the first-shown hook (which runs
// before the window is visible), takes effect once it is visible.
TEST_F(Win32MainWindow, AWindowStateAskedBeforeTheWindowIsVisibleIsAppliedOnceItIs) {
  struct Row {
    const char* name;
    platform::Form::WindowState state;
    bool from_first_shown;
    bool iconic, zoomed;
  };
  using State = platform::Form::WindowState;
  for (const Row& row : {Row{"minimised_while_hidden", State::kMinimised, false, true, false},
                         Row{"maximised_from_first_shown", State::kMaximised, true, false, true}}) {
    SCOPED_TRACE(row.name);
    platform::Form form(nullptr);
    if (row.from_first_shown) {
      form.first_shown = [&] { form.set_window_state(row.state); };
    } else {
      form.set_window_state(row.state);
    }
    form.set_visible(true);
    HWND w = hwnd(form);
    // Under a window manager the state is the manager's to grant, some turns of the loop
    // later.
    pump_until(
        [&] { return (IsIconic(w) != 0) == row.iconic && (IsZoomed(w) != 0) == row.zoomed; });
    EXPECT_TRUE(IsWindowVisible(w));
    EXPECT_EQ(IsIconic(w) != 0, row.iconic);
    EXPECT_EQ(IsZoomed(w) != 0, row.zoomed);
  }
}

TEST_F(Win32MainWindow, BothWindowsCarryTheIcon) {
  EXPECT_NE(SendMessageW(hwnd(*about().AboutWindow->control()), WM_GETICON, ICON_BIG, 0), 0);
  EXPECT_NE(SendMessageW(main_hwnd(), WM_GETICON, ICON_BIG, 0), 0);
}

}  // namespace
