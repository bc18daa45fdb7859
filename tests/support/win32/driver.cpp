// The test driver on the Windows backend, run under Wine: the messages the keyboard and
// the mouse would put in the thread's queue, posted to the real controls and handed out
// by the program's own loop (platform::win32::pump), read back from the controls.
#include "support/driver.hpp"

// <ole2.h> first: <oleacc.h> needs the COM types.
#include <ole2.h>
#include <oleacc.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <string>

#include "platform/application.hpp"
#include "platform/combo_box.hpp"
#include "platform/form.hpp"
#include "platform/win32/native.hpp"

namespace driver {

namespace {

using platform::win32::hwnd;

// A WM_QUIT met by an action's own messages (PeekMessage hands it out whatever range it is
// asked for), kept for the next pump; and one a pump took.
bool g_quit_waiting = false;
bool g_quit = false;

// RC_DRIVER_TRACE=1 prints each key and click the driver sends and the activation messages
// the program's windows get, with the focus, capture and active window at that moment: a
// press the window manager took away shows there (each line costs three round trips to
// Wine's server, so it is off by default).
const bool g_trace = std::getenv("RC_DRIVER_TRACE") != nullptr;
void trace(const char* what, HWND w, UINT_PTR detail = 0) {
  if (!g_trace) return;
  std::fprintf(stderr, "  [%lu ms] %s %p %llx: focus %p capture %p active %p\n", GetTickCount(),
               what, static_cast<void*>(w), static_cast<unsigned long long>(detail),
               static_cast<void*>(GetFocus()), static_cast<void*>(GetCapture()),
               static_cast<void*>(GetActiveWindow()));
}

void handle(MSG& msg) {
  if (msg.message == WM_QUIT) {
    g_quit_waiting = true;
    return;
  }
  if (platform::win32::pre_translate(msg)) return;
  TranslateMessage(&msg);
  DispatchMessageW(&msg);
}

// The program's loop, without its end: a WM_QUIT is noted and dropped, so that one test
// program can hold many runs of the program's windows.
void handle_waiting() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) handle(msg);
  g_quit = g_quit || g_quit_waiting;
  g_quit_waiting = false;
}

// What an action's own input does: the keyboard and mouse messages it put in the queue,
// and the characters TranslateMessage makes of them, handed out as the loop would. The
// program's posted calls (a combo box's notice, an activation, the quit) wait for `pump`,
// as they wait on the other backends for the next turn of the loop.
void handle_input() {
  MSG msg;
  for (;;) {
    if (!PeekMessageW(&msg, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE) &&
        !PeekMessageW(&msg, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE))
      return;
    handle(msg);
  }
}

UINT virtual_key(Key key) {
  switch (key) {
    case Key::kTab:
      return VK_TAB;
    case Key::kEnter:
      return VK_RETURN;
    case Key::kSpace:
      return VK_SPACE;
    case Key::kEscape:
      return VK_ESCAPE;
    case Key::kBackspace:
      return VK_BACK;
    case Key::kDelete:
      return VK_DELETE;
    case Key::kInsert:
      return VK_INSERT;
    case Key::kLeft:
      return VK_LEFT;
    case Key::kRight:
      return VK_RIGHT;
    case Key::kUp:
      return VK_UP;
    case Key::kDown:
      return VK_DOWN;
    case Key::kHome:
      return VK_HOME;
    case Key::kEnd:
      return VK_END;
    case Key::kPageUp:
      return VK_PRIOR;
    case Key::kPageDown:
      return VK_NEXT;
  }
  return 0;
}

bool extended(UINT vk) {
  switch (vk) {
    case VK_DELETE:
    case VK_INSERT:
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
    case VK_HOME:
    case VK_END:
    case VK_PRIOR:
    case VK_NEXT:
      return true;
    default:
      return false;
  }
}

// The modifiers held down for the length of one key: the loop's Tab handling and
// TranslateMessage (Ctrl+V to the edit's ^V) read the thread's keyboard state.
class Held {
 public:
  explicit Held(unsigned modifiers) : modifiers_(modifiers) {
    if (modifiers_ == kNoModifier) return;  // each state call is a round trip to Wine's server
    GetKeyboardState(saved_);
    BYTE keys[256];
    GetKeyboardState(keys);
    if ((modifiers & kShift) != 0) keys[VK_SHIFT] = keys[VK_LSHIFT] = 0x80;
    if ((modifiers & kControl) != 0) keys[VK_CONTROL] = keys[VK_LCONTROL] = 0x80;
    if ((modifiers & kAlt) != 0) keys[VK_MENU] = keys[VK_LMENU] = 0x80;
    SetKeyboardState(keys);
  }
  ~Held() {
    if (modifiers_ != kNoModifier) SetKeyboardState(saved_);
  }
  Held(const Held&) = delete;
  Held& operator=(const Held&) = delete;

 private:
  unsigned modifiers_;
  BYTE saved_[256] = {};
};

// A key down and up on the focused window, handed out by the loop while it is held.
void key_stroke(UINT vk, unsigned modifiers) {
  HWND target = GetFocus();
  if (target == nullptr) target = GetActiveWindow();
  if (target == nullptr) return;
  Held held(modifiers);
  const UINT scan = MapVirtualKeyW(vk, MAPVK_VK_TO_VSC);
  // A key with Alt held comes as a system key, its context bit (29) set.
  const bool alt = (modifiers & kAlt) != 0;
  const LPARAM down =
      1 | (static_cast<LPARAM>(scan) << 16) | (extended(vk) ? 1L << 24 : 0) | (alt ? 1L << 29 : 0);
  const LPARAM up = down | static_cast<LPARAM>(0xC0000000u);
  // The release after the press and its character, as the keyboard's comes.
  trace("key down", target, vk);
  PostMessageW(target, alt ? WM_SYSKEYDOWN : WM_KEYDOWN, vk, down);
  handle_input();
  trace("key up", target, vk);
  PostMessageW(target, alt ? WM_SYSKEYUP : WM_KEYUP, vk, up);
  handle_input();
}

// Waits up to `milliseconds` for a message or an X event that came after the thread last
// looked at its queue, then hands out what input there is: wakes as soon as something
// arrives, where a sleep would wait out its time.
void await_news(int milliseconds) {
  MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(milliseconds), QS_ALLINPUT, 0);
}

// Whether `root` stays the active window for `milliseconds` while the thread's messages
// and the X server's events are handled.
bool stays_active(HWND root, int milliseconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  while (std::chrono::steady_clock::now() < end) {
    await_news(2);
    handle_input();
    if (GetActiveWindow() != root) return false;
  }
  return true;
}

// The program's windows shown since the window manager last gave them the focus. Under a
// window manager Wine's activation is its own: the X focus stays where the manager put it,
// and the manager's word on a window it has just mapped (WM_TAKE_FOCUS, 20 to 40 ms after
// the program showed and activated that window itself, far later on a loaded machine)
// makes that window the active one again. Wine answers the word by sending the window
// WM_MOUSEACTIVATE for a press on its menu bar, which no click of the driver makes.
std::set<HWND> g_awaiting_manager;
// The manager's words so far, the window of the last one, and how many there were when the
// program hid that window (-1: none hidden since the driver last settled it). The manager
// keeps its focus on the window it last gave it to while Wine activates another one itself
// (the driver's activation of the main window while the information window is open moves
// no focus of the manager's). When that window is hidden, the manager gives its focus to a
// window of its choice, and Wine answers that word, for the window it had already
// activated, with WM_CANCELMODE and a deactivation and activation of it, some milliseconds
// later: a button pressed by Space or by the mouse in between loses its press (seed 3 of
// the random run, action 13,200).
long g_manager_words = 0;
HWND g_manager_focus = nullptr;
long g_words_at_hide = -1;
// Each top-level window's own procedure, around which the driver watches for that.
std::map<HWND, WNDPROC> g_top_level_procs;

LRESULT CALLBACK watch_top_level(HWND w, UINT message, WPARAM wparam, LPARAM lparam) {
  const auto found = g_top_level_procs.find(w);
  if (found == g_top_level_procs.end()) return DefWindowProcW(w, message, wparam, lparam);
  const WNDPROC inner = found->second;
  if (message == WM_ACTIVATE || message == WM_MOUSEACTIVATE || message == WM_CANCELMODE)
    trace(message == WM_ACTIVATE     ? "WM_ACTIVATE"
          : message == WM_CANCELMODE ? "WM_CANCELMODE"
                                     : "WM_MOUSEACTIVATE",
          w, static_cast<UINT_PTR>(message == WM_MOUSEACTIVATE ? lparam : wparam));
  if (message == WM_WINDOWPOSCHANGED && platform::win32::form_of(w) != nullptr) {
    const UINT flags = reinterpret_cast<const WINDOWPOS*>(lparam)->flags;
    if ((flags & SWP_SHOWWINDOW) != 0) g_awaiting_manager.insert(w);
    if ((flags & SWP_HIDEWINDOW) != 0) {
      g_awaiting_manager.erase(w);
      if (w == g_manager_focus) {
        g_words_at_hide = g_manager_words;
        g_manager_focus = nullptr;
      }
    }
  } else if (message == WM_MOUSEACTIVATE && lparam == MAKELPARAM(HTMENU, WM_LBUTTONDOWN)) {
    ++g_manager_words;
    g_manager_focus = w;
    g_awaiting_manager.erase(w);
  } else if (message == WM_NCDESTROY) {
    g_awaiting_manager.erase(w);
    if (w == g_manager_focus) g_manager_focus = nullptr;
    g_top_level_procs.erase(found);
    SetWindowLongPtrW(w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(inner));
  }
  return CallWindowProcW(inner, w, message, wparam, lparam);
}

// Every top-level window of the thread is watched from its creation on (a hook on every
// message instead made each message a round trip to Wine's server).
LRESULT CALLBACK watch_creation(int code, WPARAM wparam, LPARAM lparam) {
  if (code == HCBT_CREATEWND) {
    const auto* create = reinterpret_cast<const CBT_CREATEWNDW*>(lparam);
    HWND w = reinterpret_cast<HWND>(wparam);
    if ((create->lpcs->style & WS_CHILD) == 0 && create->lpcs->hwndParent != HWND_MESSAGE)
      g_top_level_procs[w] = reinterpret_cast<WNDPROC>(
          SetWindowLongPtrW(w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&watch_top_level)));
  }
  return CallNextHookEx(nullptr, code, wparam, lparam);
}

// After the program hid the window the manager had its focus on: the manager's word on the window
// it gives the focus to (up to 2 s), then until the active window has stayed the same for 60 ms, so
// that Wine's answer to the word is over before the next key or click.
void settle_after_hide() {
  if (g_words_at_hide < 0) return;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while (g_manager_words == g_words_at_hide && std::chrono::steady_clock::now() < end) {
    await_news(2);
    handle_input();
  }
  if (g_manager_words == g_words_at_hide)
    std::fprintf(stderr, "driver: no word from the window manager in 2 s after a hide\n");
  g_words_at_hide = -1;
  HWND active = GetActiveWindow();
  auto quiet_until = std::chrono::steady_clock::now() + std::chrono::milliseconds(60);
  while (std::chrono::steady_clock::now() < quiet_until && std::chrono::steady_clock::now() < end) {
    await_news(2);
    handle_input();
    if (GetActiveWindow() != active) {
      active = GetActiveWindow();
      quiet_until = std::chrono::steady_clock::now() + std::chrono::milliseconds(60);
    }
  }
}

// What a click on its caption does to a window that is not the active one: to the front,
// then active. The window manager's word on every window just shown comes first (the
// manager answers in order: its word on a window it unmapped comes before the one on a
// window it mapped after); after that nothing undoes the activation. Without that word
// (no window manager, or one that keeps the focus where it is) the activation is repeated
// until it holds for 60 ms, as the only other sign that the manager is done.
void bring_forward(HWND root) {
  if (!IsWindowVisible(root)) return;
  settle_after_hide();
  if (GetActiveWindow() == root) return;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while (!g_awaiting_manager.empty() && std::chrono::steady_clock::now() < end) {
    await_news(2);
    handle_input();
  }
  const bool manager_done = g_awaiting_manager.empty();
  for (int attempt = 0; attempt < 20; ++attempt) {
    BringWindowToTop(root);
    SetForegroundWindow(root);
    SetActiveWindow(root);
    handle_input();
    if (GetActiveWindow() == root && (manager_done || stays_active(root, 60))) return;
  }
}

// A left click at client point `at` of `w`, the press and the release as the mouse sends
// them (the control captures the mouse on the press).
void click_at(HWND w, POINT at) {
  // A click into a window that is not the active one activates it first (the system's
  // WM_MOUSEACTIVATE), before the control sees the press.
  bring_forward(GetAncestor(w, GA_ROOT));
  // The pointer goes where the press is, as a mouse's would. Left elsewhere it can lie over
  // a list the press drops down, and Wine's list follows the pointer: seed 3 of the random
  // run, action 35,133, ended with JumperBox7 showing "F" after "0 steps down, Enter" in its
  // opened list, and the code still that of "0".
  POINT screen = at;
  ClientToScreen(w, &screen);
  SetCursorPos(screen.x, screen.y);
  const LPARAM where = MAKELPARAM(at.x, at.y);
  trace("press", w);
  PostMessageW(w, WM_LBUTTONDOWN, MK_LBUTTON, where);
  handle_input();
  trace("release", w);
  // While a control holds the capture, the release goes to it, as the mouse's would.
  HWND capture = GetCapture();
  HWND receiver = capture != nullptr ? capture : w;
  POINT p = at;
  MapWindowPoints(w, receiver, &p, 1);
  PostMessageW(receiver, WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
  handle_input();
}

POINT centre(HWND w) {
  RECT r{};
  GetClientRect(w, &r);
  return {(r.right - r.left) / 2, (r.bottom - r.top) / 2};
}

HWND combo(const platform::ComboBox& box) { return hwnd(box); }

bool dropped(HWND box) { return SendMessageW(box, CB_GETDROPPEDSTATE, 0, 0) != 0; }

}  // namespace

void start() {
  platform::start_up();
  SetWindowsHookExW(WH_CBT, watch_creation, nullptr, GetCurrentThreadId());
}

void pump() { handle_waiting(); }

bool quit_taken() {
  const bool taken = g_quit;
  g_quit = false;
  return taken;
}

bool pump_until(const std::function<bool()>& done, int milliseconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    handle_waiting();
    await_news(2);
  }
  return true;
}

void press(Key key, unsigned modifiers, int count) {
  for (int i = 0; i < count; ++i) key_stroke(virtual_key(key), modifiers);
}

void press_letter(char letter, unsigned modifiers) {
  const char upper =
      letter >= 'a' && letter <= 'z' ? static_cast<char>(letter - 'a' + 'A') : letter;
  key_stroke(static_cast<UINT>(upper), modifiers);
}

void type(std::u32string_view characters) {
  // The characters queue up as a typist's keys do while the loop is busy, and are handed
  // out in order: no character an edit gets moves the focus, and each look at the focus
  // and at an empty queue is a round trip to Wine's server (three of the 31 a character).
  HWND target = GetFocus();
  if (target == nullptr) return;
  for (const char32_t cp : characters) {
    // What TranslateMessage makes of a key that gives the character: WM_CHAR, twice (the
    // two halves in order) for a character outside the BMP.
    if (cp < 0x10000) {
      PostMessageW(target, WM_CHAR, static_cast<WPARAM>(cp), 1);
    } else {
      const char32_t v = cp - 0x10000;
      PostMessageW(target, WM_CHAR, static_cast<WPARAM>(0xD800 + (v >> 10)), 1);
      PostMessageW(target, WM_CHAR, static_cast<WPARAM>(0xDC00 + (v & 0x3FF)), 1);
    }
  }
  handle_input();
}

void paste(std::u32string_view text, bool shift_insert) {
  std::wstring wide;
  for (const char32_t cp : text) {
    if (cp < 0x10000) {
      wide += static_cast<wchar_t>(cp);
    } else {
      const char32_t v = cp - 0x10000;
      wide += static_cast<wchar_t>(0xD800 + (v >> 10));
      wide += static_cast<wchar_t>(0xDC00 + (v & 0x3FF));
    }
  }
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (wide.size() + 1) * sizeof(wchar_t));
  if (memory == nullptr) return;
  auto* bytes = static_cast<wchar_t*>(GlobalLock(memory));
  std::copy(wide.begin(), wide.end(), bytes);
  bytes[wide.size()] = L'\0';
  GlobalUnlock(memory);
  if (!OpenClipboard(nullptr)) {
    GlobalFree(memory);
    return;
  }
  EmptyClipboard();
  if (SetClipboardData(CF_UNICODETEXT, memory) == nullptr) GlobalFree(memory);
  CloseClipboard();
  if (shift_insert) {
    press(Key::kInsert, kShift);
  } else {
    press_letter('v', kControl);
  }
}

void click(const platform::Control& control) { click_at(hwnd(control), centre(hwnd(control))); }

void focus(const platform::Control& control) {
  // As a click into it would, the control's window becomes the active one first.
  bring_forward(GetAncestor(hwnd(control), GA_ROOT));
  SetFocus(hwnd(control));
  handle_input();
}

void pick_by_mouse(const platform::ComboBox& box, int index) {
  HWND b = combo(box);
  if (!dropped(b)) click(box);
  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  if (!GetComboBoxInfo(b, &info) || info.hwndList == nullptr) return;
  RECT item{};
  SendMessageW(info.hwndList, LB_GETITEMRECT, static_cast<WPARAM>(index),
               reinterpret_cast<LPARAM>(&item));
  click_at(info.hwndList, {(item.left + item.right) / 2, (item.top + item.bottom) / 2});
}

void pick_by_keys(const platform::ComboBox& box, int index) {
  HWND b = combo(box);
  focus(box);
  while (static_cast<int>(SendMessageW(b, CB_GETCURSEL, 0, 0)) < index) press(Key::kDown);
  while (static_cast<int>(SendMessageW(b, CB_GETCURSEL, 0, 0)) > index) press(Key::kUp);
}

void pick_in_opened_list(const platform::ComboBox& box, int steps, bool take) {
  click(box);
  for (int i = 0; i < (steps < 0 ? -steps : steps); ++i) press(steps < 0 ? Key::kUp : Key::kDown);
  press(take ? Key::kEnter : Key::kEscape);
}

void hover_in_opened_list(const platform::ComboBox& box, int index) {
  HWND b = combo(box);
  if (!dropped(b)) click(box);
  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  if (!GetComboBoxInfo(b, &info) || info.hwndList == nullptr) return;
  RECT item{};
  SendMessageW(info.hwndList, LB_GETITEMRECT, static_cast<WPARAM>(index),
               reinterpret_cast<LPARAM>(&item));
  const POINT at{(item.left + item.right) / 2, (item.top + item.bottom) / 2};
  POINT screen = at;
  ClientToScreen(info.hwndList, &screen);
  SetCursorPos(screen.x, screen.y);
  // The move goes to the window holding the capture (the opened list's), as the mouse's.
  HWND capture = GetCapture();
  HWND receiver = capture != nullptr ? capture : info.hwndList;
  POINT p = at;
  MapWindowPoints(info.hwndList, receiver, &p, 1);
  trace("move", receiver);
  PostMessageW(receiver, WM_MOUSEMOVE, 0, MAKELPARAM(p.x, p.y));
  handle_input();
}

void wheel(const platform::ComboBox& box, bool up) {
  HWND b = combo(box);
  POINT at = centre(b);
  ClientToScreen(b, &at);
  PostMessageW(b, WM_MOUSEWHEEL, MAKEWPARAM(0, up ? WHEEL_DELTA : -WHEEL_DELTA),
               MAKELPARAM(at.x, at.y));
  handle_input();
}

bool wheel_steps_closed_box() { return true; }

int selected(const platform::ComboBox& box) {
  return static_cast<int>(SendMessageW(combo(box), CB_GETCURSEL, 0, 0));
}

std::u16string text(const platform::Control& control) {
  HWND w = hwnd(control);
  if (w == nullptr) return {};
  std::wstring wide(static_cast<std::size_t>(GetWindowTextLengthW(w)) + 1, L'\0');
  wide.resize(
      static_cast<std::size_t>(GetWindowTextW(w, wide.data(), static_cast<int>(wide.size()))));
  return std::u16string(wide.begin(), wide.end());
}

namespace {

// Reads one text of the control's client object as a screen reader in another program
// does: the object the window hands out for WM_GETOBJECT, or the system's own.
using AccessibleText = HRESULT (STDMETHODCALLTYPE IAccessible::*)(VARIANT, BSTR*);
std::u16string accessible_text(const platform::Control& control, AccessibleText read) {
  const HRESULT com = CoInitialize(nullptr);
  std::u16string result = u"<no object>";
  IAccessible* object = nullptr;
  if (SUCCEEDED(AccessibleObjectFromWindow(hwnd(control), static_cast<DWORD>(OBJID_CLIENT),
                                           __uuidof(IAccessible),
                                           reinterpret_cast<void**>(&object)))) {
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR text = nullptr;
    const HRESULT hr = (object->*read)(self, &text);
    result = hr == S_OK && text != nullptr ? std::u16string(text, text + SysStringLen(text))
                                           : std::u16string();
    SysFreeString(text);
    object->Release();
  }
  if (SUCCEEDED(com)) CoUninitialize();
  return result;
}

}  // namespace

std::u16string accessible_name(const platform::Control& control) {
  return accessible_text(control, &IAccessible::get_accName);
}

std::u16string accessible_value(const platform::Control& control) {
  return accessible_text(control, &IAccessible::get_accValue);
}

Selection selection(const platform::Control& edit) {
  DWORD start = 0, end = 0;
  SendMessageW(hwnd(edit), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
               reinterpret_cast<LPARAM>(&end));
  return {static_cast<int>(start), static_cast<int>(end)};
}

bool has_focus(const platform::Control& control) {
  return GetFocus() != nullptr && GetFocus() == hwnd(control);
}

bool focus_in(const platform::Form& form) {
  HWND focused = GetFocus();
  return focused != nullptr && GetAncestor(focused, GA_ROOT) == hwnd(form);
}

bool shown(const platform::Control& control) { return IsWindowVisible(hwnd(control)) != 0; }

Rect rect(const platform::Control& control) {
  HWND w = hwnd(control);
  RECT r{};
  GetWindowRect(w, &r);
  HWND root = GetAncestor(w, GA_ROOT);
  if (root != w) MapWindowPoints(HWND_DESKTOP, root, reinterpret_cast<POINT*>(&r), 2);
  return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

Size text_extent(const platform::Control& control) {
  // Measured here, apart from the program's own measure: the window's text in the font the
  // window holds (WM_GETFONT), one line as a STATIC control draws it (DrawTextW, tabs
  // expanded, no "&" prefix). Wine 8 inks wider than DT_CALCRECT reports (an "A" of 7 px
  // drawn 8 px wide), so the extent reaches to the last inked column where that is further.
  HWND w = hwnd(control);
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(w)) + 1, L'\0');
  text.resize(
      static_cast<std::size_t>(GetWindowTextW(w, text.data(), static_cast<int>(text.size()))));
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  ReleaseDC(nullptr, screen);
  const auto font = reinterpret_cast<HFONT>(SendMessageW(w, WM_GETFONT, 0, 0));
  HGDIOBJ old_font =
      SelectObject(dc, font != nullptr ? static_cast<HGDIOBJ>(font) : GetStockObject(SYSTEM_FONT));
  const UINT format = DT_LEFT | DT_EXPANDTABS | DT_NOPREFIX | DT_SINGLELINE;
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  RECT need{0, 0, 0, 0};
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &need, format | DT_CALCRECT);
  Size extent{need.right, text.empty() ? metrics.tmHeight : need.bottom};
  // Black on white into a canvas with room to spare on the right.
  const int width = extent.width * 2 + 4 * metrics.tmHeight, height = extent.height + 2;
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (bitmap != nullptr && !text.empty()) {
    HGDIOBJ old_bitmap = SelectObject(dc, bitmap);
    RECT all{0, 0, width, height};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkMode(dc, TRANSPARENT);
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &all, format);
    GdiFlush();
    const auto* pixels = static_cast<const uint32_t*>(bits);
    for (int y = 0; y < height; ++y)
      for (int x = width - 1; x >= extent.width; --x)
        if ((pixels[y * width + x] & 0xFFFFFFu) != 0xFFFFFFu) {
          extent.width = x + 1;
          break;
        }
    SelectObject(dc, old_bitmap);
  }
  if (bitmap != nullptr) DeleteObject(bitmap);
  SelectObject(dc, old_font);
  DeleteDC(dc);
  // In units of a 96-dpi screen, as the layout gives every size: a part of a unit counts
  // whole, so 200 px at 120 dpi are 160 units.
  HDC screen_dc = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen_dc, LOGPIXELSY);
  ReleaseDC(nullptr, screen_dc);
  const auto units = [dpi](int pixels) { return (pixels * 96 + dpi - 1) / dpi; };
  return {units(extent.width), units(extent.height)};
}

void close(const platform::Form& form) {
  SendMessageW(hwnd(form), WM_SYSCOMMAND, SC_CLOSE, 0);
  handle_input();
}
void minimise(const platform::Form& form) {
  SendMessageW(hwnd(form), WM_SYSCOMMAND, SC_MINIMIZE, 0);
  handle_input();
  // The window manager iconifies the window in its own time and tells Wine so, which
  // minimises it again if it was restored meanwhile: the driver lets 200 ms pass with the
  // X server's events handled, as a person's next click would.
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
  while (std::chrono::steady_clock::now() < end) {
    await_news(2);
    handle_input();
  }
}
void restore(const platform::Form& form) {
  HWND w = hwnd(form);
  const bool iconic = IsIconic(w) != 0;
  const long words = g_manager_words;
  // As a taskbar click under a window manager does it: the manager's focus comes first, and
  // Wine activates the window while it is still minimised; the restore follows.
  if (iconic) {
    SetForegroundWindow(w);
    SetActiveWindow(w);
    handle_input();
  }
  SendMessageW(w, WM_SYSCOMMAND, SC_RESTORE, 0);
  handle_input();
  // The manager maps the window again and gives it its focus: its word, and Wine's answer
  // to it, end the restore as they end a taskbar click.
  if (iconic) {
    g_words_at_hide = words;
    settle_after_hide();
  }
}
void activate(const platform::Form& form) { bring_forward(hwnd(form)); }
bool minimised(const platform::Form& form) { return IsIconic(hwnd(form)) != 0; }
void drag(const platform::Form& form, int dx, int dy) {
  // Under a window manager the caption bar is the manager's: a drag ends in the window
  // placed anew, as SetWindowPos places it, which the window learns as WM_WINDOWPOSCHANGED.
  HWND w = hwnd(form);
  RECT r{};
  GetWindowRect(w, &r);
  SetWindowPos(w, nullptr, r.left + dx, r.top + dy, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  handle_input();
}
bool active(const platform::Form& form) { return GetActiveWindow() == hwnd(form); }

namespace {

// The role and the two texts of a window's client object, as accessible_text reads them.
Spoken spoken_window(HWND window) {
  Spoken spoken{{}, {}, Role::kNone};
  if (window == nullptr) return spoken;
  const HRESULT com = CoInitialize(nullptr);
  IAccessible* object = nullptr;
  if (SUCCEEDED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT),
                                           __uuidof(IAccessible),
                                           reinterpret_cast<void**>(&object)))) {
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    const auto read = [&](AccessibleText method) {
      BSTR text = nullptr;
      const HRESULT hr = (object->*method)(self, &text);
      std::u16string result = hr == S_OK && text != nullptr
                                  ? std::u16string(text, text + SysStringLen(text))
                                  : std::u16string();
      SysFreeString(text);
      return result;
    };
    spoken.name = read(&IAccessible::get_accName);
    spoken.value = read(&IAccessible::get_accValue);
    VARIANT role{};
    spoken.role = Role::kOther;
    if (object->get_accRole(self, &role) == S_OK && role.vt == VT_I4) {
      if (role.lVal == ROLE_SYSTEM_TEXT) spoken.role = Role::kEdit;
      if (role.lVal == ROLE_SYSTEM_COMBOBOX) spoken.role = Role::kComboBox;
      if (role.lVal == ROLE_SYSTEM_PUSHBUTTON) spoken.role = Role::kButton;
    }
    VariantClear(&role);
    object->Release();
  }
  if (SUCCEEDED(com)) CoUninitialize();
  return spoken;
}

}  // namespace

Role accessible_role(const platform::Control& control) { return spoken_window(hwnd(control)).role; }

Spoken spoken_focus() { return spoken_window(GetFocus()); }

void commit_text(std::u32string_view text) {
  // What an input method posts to the focused window once the text is chosen: WM_IME_CHAR
  // for each UTF-16 unit, which the window's procedure takes as a typed character.
  HWND target = GetFocus();
  if (target == nullptr) return;
  for (const char32_t cp : text) {
    if (cp < 0x10000) {
      PostMessageW(target, WM_IME_CHAR, static_cast<WPARAM>(cp), 1);
    } else {
      const char32_t v = cp - 0x10000;
      PostMessageW(target, WM_IME_CHAR, static_cast<WPARAM>(0xD800 + (v >> 10)), 1);
      PostMessageW(target, WM_IME_CHAR, static_cast<WPARAM>(0xDC00 + (v & 0x3FF)), 1);
    }
  }
  MSG msg;
  while (PeekMessageW(&msg, nullptr, WM_IME_CHAR, WM_IME_CHAR, PM_REMOVE)) handle(msg);
}

bool drops_text() { return false; }

void drop_text(const platform::Control&, std::u32string_view) {
  // A table asks drops_text() first: no drop is given where none can land.
  std::fputs("drop_text: the standard edit of Windows takes no drop of text\n", stderr);
  std::abort();
}

}  // namespace driver
