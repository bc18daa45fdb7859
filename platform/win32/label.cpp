#include "platform/label.hpp"

#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/win32/native.hpp"

namespace platform {

namespace {

// SS_NOPREFIX: "&" shows as it is. SS_NOTIFY: the label hears clicks, as the element's
// unconnected click events would.
constexpr DWORD kAlignBits = SS_TYPEMASK;

}  // namespace

// A label takes no focus and the program follows none of its messages: no subclass (its
// clicks reach the form as WM_COMMAND).
Label::Label(Control* parent_window)
    : Control(win32::unmade_child(L"STATIC", SS_LEFTNOWORDWRAP | SS_NOPREFIX | SS_NOTIFY, 0,
                                  parent_window, false)) {}

void Label::set_text(std::string_view cp1251_text) {
  text_ = std::string(cp1251_text);
  if (native()->unmade) {
    native()->unmade->text = win32::widen(cp1251_text);
    return;
  }
  if (HWND w = win32::hwnd(*this)) SetWindowTextW(w, win32::widen(cp1251_text).c_str());
}

std::string Label::text() const { return text_; }

namespace {

// The label's style: the one its window will be made with, or its window's.
DWORD style_of(const NativeWindow& native) {
  return native.unmade ? native.unmade->style
                       : static_cast<DWORD>(GetWindowLongPtrW(native.hwnd, GWL_STYLE));
}

void set_type(NativeWindow& native, DWORD type) {
  const DWORD style = (style_of(native) & ~kAlignBits) | type;
  if (native.unmade) {
    native.unmade->style = style;
    return;
  }
  if (style == static_cast<DWORD>(GetWindowLongPtrW(native.hwnd, GWL_STYLE))) return;
  SetWindowLongPtrW(native.hwnd, GWL_STYLE, static_cast<LONG_PTR>(style));
  InvalidateRect(native.hwnd, nullptr, TRUE);
}

}  // namespace

void Label::set_alignment(TextAlign alignment) {
  NativeWindow& native = *this->native();
  if (native.hwnd == nullptr && !native.unmade) return;
  const DWORD type = style_of(native) & kAlignBits;
  if (alignment == TextAlign::kRight) {
    set_type(native, SS_RIGHT);
  } else if (alignment == TextAlign::kCentre) {
    set_type(native, SS_CENTER);
  } else {
    // Left keeps whether long lines wrap.
    set_type(native, type == SS_LEFT ? SS_LEFT : SS_LEFTNOWORDWRAP);
  }
}

void Label::set_multi_line(bool multi_line) {
  NativeWindow& native = *this->native();
  if (native.hwnd == nullptr && !native.unmade) return;
  const DWORD type = style_of(native) & kAlignBits;
  // A static text breaks at CR LF either way; SS_LEFT also wraps long lines at word
  // boundaries and cuts off what falls below the bottom edge.
  if (type == SS_LEFT || type == SS_LEFTNOWORDWRAP)
    set_type(native, multi_line ? SS_LEFT : SS_LEFTNOWORDWRAP);
}

namespace {

// How far right DrawTextW inks `text` in `format`, measured by drawing it black on white
// into a bitmap wider than `measured`; 0 for no ink.
int inked_width(HDC dc, const std::wstring& text, UINT format, SIZE measured) {
  const int width = measured.cx + measured.cx / 4 + 2 * measured.cy;
  const int height = measured.cy + 2;
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (bitmap == nullptr) return 0;
  HDC canvas = CreateCompatibleDC(dc);
  HGDIOBJ old_bitmap = SelectObject(canvas, bitmap);
  HGDIOBJ old_font = SelectObject(canvas, GetCurrentObject(dc, OBJ_FONT));
  RECT all{0, 0, width, height};
  FillRect(canvas, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  SetTextColor(canvas, RGB(0, 0, 0));
  SetBkMode(canvas, TRANSPARENT);
  DrawTextW(canvas, text.c_str(), static_cast<int>(text.size()), &all, format);
  GdiFlush();
  const auto* pixels = static_cast<const uint32_t*>(bits);
  int inked = 0;
  for (int y = 0; y < height; ++y)
    for (int x = width - 1; x >= inked; --x)
      if ((pixels[y * width + x] & 0xFFFFFFu) != 0xFFFFFFu) {
        inked = x + 1;
        break;
      }
  SelectObject(canvas, old_font);
  SelectObject(canvas, old_bitmap);
  DeleteDC(canvas);
  DeleteObject(bitmap);
  return inked;
}

}  // namespace

TextExtent Label::text_extent() const {
  const NativeWindow& native = *this->native();
  if (native.hwnd == nullptr && !native.unmade) return {0, 0};
  // Measured on a memory DC like the screen's, made once, in the font the label has or
  // will be made with (a label's own DC would be one more request to Wine's server). No
  // font: the system font, which a static text without WM_SETFONT draws with.
  static HDC const dc = CreateCompatibleDC(nullptr);
  HFONT font = native.unmade ? native.unmade->font
                             : reinterpret_cast<HFONT>(SendMessageW(native.hwnd, WM_GETFONT, 0, 0));
  HGDIOBJ old =
      SelectObject(dc, font != nullptr ? static_cast<HGDIOBJ>(font) : GetStockObject(SYSTEM_FONT));
  const std::wstring text = win32::widen(text_);
  // One line as the STATIC control draws it: DrawTextW, tabs expanded, no "&" prefix.
  const UINT format = DT_LEFT | DT_EXPANDTABS | DT_NOPREFIX | DT_SINGLELINE;
  RECT need{0, 0, 0, 0};
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &need, format | DT_CALCRECT);
  SIZE size{need.right, need.bottom};
  if (text.empty()) {
    // An empty line is still one line high.
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    size.cy = metrics.tmHeight;
  } else {
    // Wine 8 draws wider than it measures: DT_CALCRECT gives 293 px for the address pins'
    // caption, the same as GetTextExtentPoint32W, and DrawTextW inks it 299 px wide (8 px
    // for an "A" that measures 7), which cut "А7" to "А". The label takes the wider.
    size.cx = std::max<LONG>(size.cx, inked_width(dc, text, format, size));
  }
  SelectObject(dc, old);
  // In units, rounded up: the label sized from it holds every pixel of the text.
  const int dpi = win32::dpi_of(native);
  const auto units = [dpi](LONG pixels) {
    return static_cast<int>((static_cast<long long>(pixels) * 96 + dpi - 1) / dpi);
  };
  return {units(size.cx), units(size.cy)};
}

}  // namespace platform
