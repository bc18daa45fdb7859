// The backend's own helpers: each program window's record, the standard controls' shared
// procedure, making and adopting native windows, and text conversion between Windows-1251
// and UTF-16.
#include "platform/win32/native.hpp"

#include <memory>
#include <string>
#include <unordered_map>

namespace platform {

NativeWindow::~NativeWindow() {
  if (brush != nullptr) DeleteObject(brush);
  for (HICON icon : icons)
    if (icon != nullptr) DestroyIcon(icon);
}

namespace win32 {

namespace {

// Each program window's record, by handle. Not a window property: under Wine every GetPropW
// is a request to the server, and a form looks its record up for every message it gets.
std::unordered_map<HWND, NativeWindow*>& records() {
  static std::unordered_map<HWND, NativeWindow*> by_window;
  return by_window;
}

// Every standard control gets this in place of its class's procedure: it keeps the
// record's handle honest when the window goes with its parent, and tells the forms where
// the keyboard focus is. Not comctl32's SetWindowSubclass: that finds its data through a
// window property on every message, a request to Wine's server each.
LRESULT CALLBACK control_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  NativeWindow* native = record_of(hwnd);
  if (native == nullptr) return DefWindowProcW(hwnd, message, wparam, lparam);
  const WNDPROC original = native->class_proc;
  switch (message) {
    case WM_SETFOCUS:
      note_focus(hwnd);
      break;
    case WM_KEYDOWN:
      if (native->key_down) native->key_down(wparam);
      break;
    case WM_GETOBJECT:
      if (const LRESULT object = accessible_object(hwnd, wparam, lparam)) return object;
      break;
    case WM_NCDESTROY:
      SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
      records().erase(hwnd);
      if (native->hwnd == hwnd) native->hwnd = nullptr;
      break;
    default:
      break;
  }
  return CallWindowProcW(original, hwnd, message, wparam, lparam);
}

}  // namespace

long long next_creation() {
  static long long created = 0;
  return ++created;
}

std::wstring widen(std::string_view cp1251) {
  if (cp1251.empty()) return {};
  std::wstring wide(cp1251.size(), L'\0');
  const int n = MultiByteToWideChar(1251, 0, cp1251.data(), static_cast<int>(cp1251.size()),
                                    wide.data(), static_cast<int>(wide.size()));
  wide.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
  return wide;
}

std::string narrow(std::wstring_view wide) {
  if (wide.empty()) return {};
  std::string bytes(wide.size() * 2, '\0');
  // No best fit, though the ANSI API (GetWindowTextA) would use it ("é" -> "e"): what
  // Windows-1251 cannot hold is '?', as on the Qt backend; best fit read a typed full-width
  // U+FF11 as the digit '1' of a binary code.
  const int n =
      WideCharToMultiByte(1251, WC_NO_BEST_FIT_CHARS, wide.data(), static_cast<int>(wide.size()),
                          bytes.data(), static_cast<int>(bytes.size()), "?", nullptr);
  bytes.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
  return bytes;
}

std::wstring window_wide_text(HWND hwnd) {
  if (hwnd == nullptr) return {};
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
  text.resize(
      static_cast<std::size_t>(GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()))));
  return text;
}

std::string window_text(HWND hwnd) { return narrow(window_wide_text(hwnd)); }

HINSTANCE instance() { return GetModuleHandleW(nullptr); }

const wchar_t* register_class(const wchar_t* name, WNDPROC proc, UINT style) {
  WNDCLASSW cls{};
  cls.style = style;
  cls.lpfnWndProc = proc;
  cls.hInstance = instance();
  cls.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  cls.lpszClassName = name;
  RegisterClassW(&cls);  // fails only when the class exists, which is as good
  return name;
}

std::unique_ptr<NativeWindow> adopt(HWND hwnd) {
  auto native = std::make_unique<NativeWindow>();
  native->hwnd = hwnd;
  return native;
}

HWND create_child(const wchar_t* cls, DWORD style, DWORD ex_style, const Control* parent) {
  HWND parent_hwnd = hwnd(parent);
  // A control needs a parent window; without one it waits in the message-only area.
  // WS_CLIPSIBLINGS: a control created later lies above the earlier ones (the labels and
  // boxes above the panels), and no sibling below paints over it.
  return CreateWindowExW(ex_style, cls, L"", style | WS_CHILD | WS_CLIPSIBLINGS, 0, 0, 0, 0,
                         parent_hwnd != nullptr ? parent_hwnd : HWND_MESSAGE, nullptr, instance(),
                         nullptr);
}

NativeWindow* record_of(HWND hwnd) {
  const auto found = records().find(hwnd);
  return found != records().end() ? found->second : nullptr;
}

void attach(NativeWindow& native, bool subclass) {
  records()[native.hwnd] = &native;
  if (subclass)
    native.class_proc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(native.hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&control_proc)));
}

std::unique_ptr<NativeWindow> unmade_child(const wchar_t* cls, DWORD style, DWORD ex_style,
                                           const Control* parent, bool subclass) {
  auto native = std::make_unique<NativeWindow>();
  native->unmade = std::make_unique<UnmadeWindow>();
  *native->unmade = {cls, style, ex_style, parent, subclass, 0, 0, 0, 0, {}, nullptr, false, {}};
  return native;
}

HWND make(NativeWindow& native) {
  const std::unique_ptr<UnmadeWindow> u = std::move(native.unmade);
  HWND parent_hwnd = hwnd(u->parent);
  const int dpi = dpi_of(native);
  native.hwnd = CreateWindowExW(
      u->ex_style, u->cls, u->text.c_str(), u->style | WS_CHILD | WS_CLIPSIBLINGS,
      to_pixels(u->left, dpi), to_pixels(u->top, dpi), to_pixels(u->width, dpi),
      to_pixels(u->height, dpi), parent_hwnd != nullptr ? parent_hwnd : HWND_MESSAGE, nullptr,
      instance(), nullptr);
  if (native.hwnd == nullptr) return nullptr;
  const bool own_class = std::wstring_view(u->cls).rfind(L"RemoteCodes", 0) == 0;
  native.keeps_record = u->subclass || own_class;
  attach(native, u->subclass);
  if (u->font != nullptr)
    SendMessageW(native.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(u->font), FALSE);
  if (u->made) u->made(native.hwnd);
  // Wine links a new child window below its siblings: the labels and boxes made after the
  // panels must be raised above them.
  if (u->raised)
    SetWindowPos(native.hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  return native.hwnd;
}

void forget(HWND hwnd) {
  NativeWindow* record = record_of(hwnd);
  records().erase(hwnd);
  if (record != nullptr && record->hwnd == hwnd) record->hwnd = nullptr;
}

void replace_window(NativeWindow& native, HWND fresh) {
  HWND old = native.hwnd;
  SetWindowPos(fresh, old, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  native.hwnd = fresh;
  attach(native, true);
  if (old != nullptr) DestroyWindow(old);
}

WindowRef window_ref(HWND hwnd) {
  return hwnd != nullptr ? WindowRef(std::make_shared<WindowRef::Impl>(WindowRef::Impl{hwnd}))
                         : WindowRef();
}

}  // namespace win32

}  // namespace platform
