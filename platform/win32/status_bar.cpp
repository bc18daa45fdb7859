#include "platform/status_bar.hpp"

#include <memory>

#include "platform/win32/native.hpp"

namespace platform {

namespace {

// Docked to the bottom edge for good (CCS_BOTTOM); the bar places itself on WM_SIZE.
constexpr DWORD kBarStyle = WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | CCS_BOTTOM;

}  // namespace

StatusBar::StatusBar(Control* parent_window)
    : Control(win32::adopt(win32::create_child(STATUSCLASSNAMEW, kBarStyle, 0, parent_window))),
      parent_(parent_window) {
  HWND bar = win32::hwnd(*this);
  SendMessageW(bar, SB_SIMPLE, TRUE, 0);
  native()->parent_resized = [bar] { SendMessageW(bar, WM_SIZE, 0, 0); };
  // The bar makes its font from the system's status font at the system's dpi; at another
  // dpi it gets that font as the system sets it there, and takes its height from it.
  native()->dpi_changed = [bar, font = std::shared_ptr<HFONT__>()](int dpi) mutable {
    const LOGFONTW wanted = win32::status_font(dpi);
    std::shared_ptr<HFONT__> made(CreateFontIndirectW(&wanted), [](HFONT f) {
      if (f != nullptr) DeleteObject(f);
    });
    if (!made) return;
    SendMessageW(bar, WM_SETFONT, reinterpret_cast<WPARAM>(made.get()), TRUE);
    font = std::move(made);
    SendMessageW(bar, WM_SIZE, 0, 0);
  };
}

void StatusBar::set_size_grip(bool size_grip) {
  HWND w = win32::hwnd(*this);
  if (w == nullptr) return;
  const auto style = static_cast<DWORD>(GetWindowLongPtrW(w, GWL_STYLE));
  SetWindowLongPtrW(
      w, GWL_STYLE,
      static_cast<LONG_PTR>(size_grip ? style | SBARS_SIZEGRIP : style & ~SBARS_SIZEGRIP));
  SendMessageW(w, WM_SIZE, 0, 0);
}

void StatusBar::set_text(std::string_view cp1251_text) {
  HWND w = win32::hwnd(*this);
  if (w == nullptr) return;
  // Simple mode's part; the bar itself puts text after a tab in the centre.
  SendMessageW(w, SB_SETTEXTW, SB_SIMPLEID,
               reinterpret_cast<LPARAM>(win32::widen(cp1251_text).c_str()));
}

std::string StatusBar::text() const {
  HWND w = win32::hwnd(*this);
  if (w == nullptr) return {};
  // The simple part is SB_SIMPLEID when set; Wine's bar answers SB_GETTEXT* for it only as
  // part 0 (it checks the index against the parts first, and there is one), so both are
  // asked.
  WPARAM part = SB_SIMPLEID;
  auto length = LOWORD(SendMessageW(w, SB_GETTEXTLENGTHW, part, 0));
  if (length == 0) {
    part = 0;
    length = LOWORD(SendMessageW(w, SB_GETTEXTLENGTHW, part, 0));
  }
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  SendMessageW(w, SB_GETTEXTW, part, reinterpret_cast<LPARAM>(text.data()));
  text.resize(length);
  return win32::narrow(text);
}

// The span between the bar's edges read in units, as the client area's height is read: the
// layout above and the bar then add up to the client area at any dpi. At 120 dpi a layout of
// 210 units takes 263 pixels (210.4 units) and a bar of 24 pixels is 19.2 units: read alone it
// would be 19, a unit short of the 230 the client area's 287 pixels read as.
int StatusBar::bar_height() const {
  HWND w = win32::hwnd(*this);
  HWND parent = w != nullptr ? GetParent(w) : nullptr;
  if (parent == nullptr) return height();
  RECT r{};
  GetWindowRect(w, &r);
  MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&r), 2);
  const int dpi = win32::dpi_of(*native());
  return win32::to_units(r.bottom, dpi) - win32::to_units(r.top, dpi);
}

void StatusBar::dock_to_bottom() {
  HWND w = win32::hwnd(*this);
  if (w == nullptr || parent_ == nullptr || win32::hwnd(parent_) == nullptr) return;
  // The bar takes its height from its font on its first WM_SIZE. Growing the window's
  // outer size by the bar's height grows the client area by the same amount, and the bar
  // takes the new bottom: in pixels, so the layout above keeps its height exactly at any
  // dpi (units rounded twice could take a pixel from it).
  SendMessageW(w, WM_SIZE, 0, 0);
  HWND parent = win32::hwnd(parent_);
  RECT outer{}, bar{};
  GetWindowRect(parent, &outer);
  GetWindowRect(w, &bar);
  SetWindowPos(parent, nullptr, 0, 0, outer.right - outer.left,
               outer.bottom - outer.top + (bar.bottom - bar.top),
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  SendMessageW(w, WM_SIZE, 0, 0);
  raise();
}

}  // namespace platform
