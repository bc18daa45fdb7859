#include "platform/label.hpp"

#include "platform/win32/native.hpp"

namespace platform {

namespace {

// SS_NOPREFIX: "&" shows as it is. SS_NOTIFY: the label hears clicks, as the element's
// unconnected click events would.
constexpr DWORD kAlignBits = SS_TYPEMASK;

}  // namespace

Label::Label(Control* parent_window)
    : Control(win32::adopt(win32::create_child(
          L"STATIC", SS_LEFTNOWORDWRAP | SS_NOPREFIX | SS_NOTIFY, 0, parent_window))) {}

void Label::set_text(std::string_view cp1251_text) {
  text_ = std::string(cp1251_text);
  if (HWND w = win32::hwnd(*this)) SetWindowTextW(w, win32::widen(cp1251_text).c_str());
}

std::string Label::text() const { return text_; }

namespace {

void set_type(HWND w, DWORD type) {
  const auto style = static_cast<DWORD>(GetWindowLongPtrW(w, GWL_STYLE));
  SetWindowLongPtrW(w, GWL_STYLE, static_cast<LONG_PTR>((style & ~kAlignBits) | type));
  InvalidateRect(w, nullptr, TRUE);
}

}  // namespace

void Label::set_alignment(TextAlign alignment) {
  HWND w = win32::hwnd(*this);
  if (w == nullptr) return;
  const auto type = static_cast<DWORD>(GetWindowLongPtrW(w, GWL_STYLE)) & kAlignBits;
  if (alignment == TextAlign::kRight) {
    set_type(w, SS_RIGHT);
  } else if (alignment == TextAlign::kCentre) {
    set_type(w, SS_CENTER);
  } else {
    // Left keeps whether long lines wrap.
    set_type(w, type == SS_LEFT ? SS_LEFT : SS_LEFTNOWORDWRAP);
  }
}

void Label::set_multi_line(bool multi_line) {
  HWND w = win32::hwnd(*this);
  if (w == nullptr) return;
  const auto type = static_cast<DWORD>(GetWindowLongPtrW(w, GWL_STYLE)) & kAlignBits;
  // A static text breaks at CR LF either way; SS_LEFT also wraps long lines at word
  // boundaries and cuts off what falls below the bottom edge.
  if (type == SS_LEFT || type == SS_LEFTNOWORDWRAP)
    set_type(w, multi_line ? SS_LEFT : SS_LEFTNOWORDWRAP);
}

TextExtent Label::text_extent() const {
  HWND w = win32::hwnd(*this);
  if (w == nullptr) return {0, 0};
  HDC dc = GetDC(w);
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(w, WM_GETFONT, 0, 0)));
  const std::wstring text = win32::widen(text_);
  SIZE size{};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  if (text.empty()) {
    // An empty line is still one line high.
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    size.cy = metrics.tmHeight;
  }
  SelectObject(dc, old);
  ReleaseDC(w, dc);
  return {size.cx, size.cy};
}

}  // namespace platform
