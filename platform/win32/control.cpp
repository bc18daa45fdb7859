#include "platform/control.hpp"

#include <map>
#include <tuple>
#include <vector>

#include "platform/label.hpp"
#include "platform/screen.hpp"
#include "platform/win32/native.hpp"

namespace platform {

RgbColour resolve_colour(uint32_t colour_value) {
  if (!is_system_colour(colour_value)) return rgb_of(colour_value);
  const COLORREF c = GetSysColor(system_colour_index(colour_value));
  return {GetRValue(c), GetGValue(c), GetBValue(c)};
}

namespace {

using FontKey = std::tuple<std::string, int, int, int>;
std::map<FontKey, HFONT>& font_cache() {
  static std::map<FontKey, HFONT> by_key;
  return by_key;
}

// Every element asks for the same font: one GDI font for each face, height and style.
HFONT font_for(const FontRecord& record, int dpi) {
  auto& fonts = font_cache();
  const int height = font_char_height(record.size, dpi);
  const auto key = std::make_tuple(record.face, height, static_cast<int>(record.style),
                                   static_cast<int>(record.charset));
  const auto found = fonts.find(key);
  if (found != fonts.end()) return found->second;
  const std::wstring face = win32::widen(record.face);
  HFONT font = CreateFontW(
      height, 0, 0, 0, (record.style & 1) != 0 ? FW_BOLD : FW_NORMAL, (record.style & 2) != 0,
      (record.style & 4) != 0, (record.style & 8) != 0, record.charset, OUT_DEFAULT_PRECIS,
      CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, face.c_str());
  fonts.emplace(key, font);
  return font;
}

enum class Frame { kSame, kChanged };

void change_style(HWND hwnd, int which, DWORD clear, DWORD set, Frame frame) {
  const auto old = static_cast<DWORD>(GetWindowLongPtrW(hwnd, which));
  const DWORD now = (old & ~clear) | set;
  if (now == old) return;
  SetWindowLongPtrW(hwnd, which, static_cast<LONG_PTR>(now));
  // Only border bits need the frame worked out again (a round trip to Wine's server each).
  if (frame == Frame::kChanged)
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

}  // namespace

void win32::release_fonts() {
  for (const auto& [key, font] : font_cache()) DeleteObject(font);
  font_cache().clear();
}

Control::Control(std::unique_ptr<NativeWindow> native) : native_(std::move(native)) {
  native_->control = this;
  native_->creation = win32::next_creation();
  // A control is laid out at its form's dpi, which a form takes from its screen.
  if (native_->unmade) {
    const Control* parent = native_->unmade->parent;
    if (parent != nullptr) native_->dpi = parent->native()->dpi;
    return;  // attached when it is made
  }
  // A form's own comes in Form's constructor.
  if (const NativeWindow* parent = win32::record_of(GetParent(native_->hwnd)))
    native_->dpi = parent->dpi;
  // Forms and panels run window procedures of our own; the standard controls get a subclass.
  wchar_t cls[64] = {};
  GetClassNameW(native_->hwnd, cls, 64);
  const bool own_class = std::wstring_view(cls).rfind(L"RemoteCodes", 0) == 0;
  win32::attach(*native_, !own_class);
}

Control::~Control() {
  if (native_->hwnd != nullptr && native_->keeps_record) {
    DestroyWindow(native_->hwnd);
  } else if (native_->hwnd != nullptr) {
    // No subclass lets go of the record when the window goes: it is let go of here.
    HWND w = native_->hwnd;
    win32::forget(w);
    DestroyWindow(w);
  }
}

void Control::set_colour(uint32_t colour_value) {
  colour_ = colour_value;
  if (native_->hwnd != nullptr || native_->unmade) apply_colour(resolve_colour(colour_value));
}

void Control::create() { win32::hwnd(*this); }

void Control::apply_colour(const RgbColour& colour) {
  native_->background = RGB(colour.red, colour.green, colour.blue);
  if (native_->brush != nullptr) DeleteObject(native_->brush);
  native_->brush = CreateSolidBrush(native_->background);
  native_->paints_background = true;
  if (native_->hwnd != nullptr) InvalidateRect(native_->hwnd, nullptr, TRUE);
}

void Control::set_font(const FontRecord& record) {
  if (native_->hwnd == nullptr && !native_->unmade) return;
  const RgbColour text = resolve_colour(record.colour);
  native_->text_colour_value = record.colour;
  native_->text_colour = RGB(text.red, text.green, text.blue);
  native_->font = std::make_unique<FontRecord>(record);
  HFONT font = font_for(record, win32::dpi_of(*native_));
  if (native_->unmade) {
    native_->unmade->font = font;
    return;
  }
  // A hidden control is drawn when it is shown: no redraw now.
  SendMessageW(native_->hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font),
               IsWindowVisible(native_->hwnd));
}

namespace {

// A child control whose WS_VISIBLE bit is still clear gathers its geometry (see
// NativeWindow); forms and shown controls apply it at once.
bool defers(const NativeWindow& native) {
  return native.form == nullptr && native.hwnd != nullptr &&
         (GetWindowLongPtrW(native.hwnd, GWL_STYLE) & WS_VISIBLE) == 0;
}

RECT rect_in_parent(HWND hwnd) {
  RECT r{};
  GetWindowRect(hwnd, &r);
  MapWindowPoints(HWND_DESKTOP, GetParent(hwnd), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

// The window's outer size in pixels.
SIZE pixel_size(HWND hwnd) {
  RECT r{};
  if (hwnd != nullptr) GetWindowRect(hwnd, &r);
  return {r.right - r.left, r.bottom - r.top};
}

}  // namespace

void win32::flush_geometry(NativeWindow& native, UINT extra) {
  if (native.hwnd == nullptr) return;
  if (!native.pending_move && !native.pending_size && !native.pending_top) {
    if (extra != 0)
      SetWindowPos(native.hwnd, nullptr, 0, 0, 0, 0,
                   extra | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return;
  }
  UINT flags = extra | SWP_NOACTIVATE;
  if (!native.pending_move) flags |= SWP_NOMOVE;
  if (!native.pending_size) flags |= SWP_NOSIZE;
  if (!native.pending_top) flags |= SWP_NOZORDER;
  native.pending_move = native.pending_size = native.pending_top = false;
  const int dpi = dpi_of(native);
  SetWindowPos(native.hwnd, HWND_TOP, to_pixels(native.pending_left, dpi),
               to_pixels(native.pending_top_edge, dpi), to_pixels(native.pending_width, dpi),
               to_pixels(native.pending_height, dpi), flags);
}

void Control::set_position(int left, int top) {
  if (UnmadeWindow* u = native_->unmade.get()) {
    u->left = left;
    u->top = top;
    return;
  }
  if (native_->hwnd == nullptr) return;
  if (defers(*native_)) {
    native_->pending_move = true;
    native_->pending_left = left;
    native_->pending_top_edge = top;
    return;
  }
  const int dpi = win32::dpi_of(*native_);
  SetWindowPos(native_->hwnd, nullptr, win32::to_pixels(left, dpi), win32::to_pixels(top, dpi), 0,
               0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Control::set_size(int width, int height) {
  // 0 keeps the current value.
  if (UnmadeWindow* u = native_->unmade.get()) {
    if (width != 0) u->width = width;
    if (height != 0) u->height = height;
    return;
  }
  if (native_->hwnd == nullptr) return;
  const int dpi = win32::dpi_of(*native_);
  if (defers(*native_)) {
    const SIZE now = pixel_size(native_->hwnd);
    const int current_width =
        native_->pending_size ? native_->pending_width : win32::to_units(now.cx, dpi);
    const int current_height =
        native_->pending_size ? native_->pending_height : win32::to_units(now.cy, dpi);
    native_->pending_size = true;
    native_->pending_width = width != 0 ? width : current_width;
    native_->pending_height = height != 0 ? height : current_height;
    return;
  }
  // 0 keeps the size in pixels as it is, which is read only then.
  const SIZE now = width != 0 && height != 0 ? SIZE{0, 0} : pixel_size(native_->hwnd);
  SetWindowPos(native_->hwnd, nullptr, 0, 0, width != 0 ? win32::to_pixels(width, dpi) : now.cx,
               height != 0 ? win32::to_pixels(height, dpi) : now.cy,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Geometry reads back in units, as it was given.
int Control::left() const {
  if (native_->unmade) return native_->unmade->left;
  win32::flush_geometry(*native_);
  return native_->hwnd != nullptr
             ? win32::to_units(rect_in_parent(native_->hwnd).left, win32::dpi_of(*native_))
             : 0;
}
int Control::top() const {
  if (native_->unmade) return native_->unmade->top;
  win32::flush_geometry(*native_);
  return native_->hwnd != nullptr
             ? win32::to_units(rect_in_parent(native_->hwnd).top, win32::dpi_of(*native_))
             : 0;
}

int Control::width() const {
  if (native_->unmade) return native_->unmade->width;
  win32::flush_geometry(*native_);
  return win32::to_units(pixel_size(native_->hwnd).cx, win32::dpi_of(*native_));
}

int Control::height() const {
  if (native_->unmade) return native_->unmade->height;
  win32::flush_geometry(*native_);
  return win32::to_units(pixel_size(native_->hwnd).cy, win32::dpi_of(*native_));
}

namespace {

// A style bit of a window not made yet.
void set_bit(DWORD& style, DWORD bit, bool on) { style = on ? style | bit : style & ~bit; }

// Whether the program runs under Wine, whose ntdll says its version.
bool under_wine() {
  static const bool wine =
      GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
  return wine;
}

}  // namespace

void Control::set_visible(bool visible) {
  if (native_->unmade) {
    set_bit(native_->unmade->style, WS_VISIBLE, visible);
    return;
  }
  if (native_->hwnd == nullptr) return;
  if (native_->form != nullptr) {
    // A form shown again while it is up comes to the front with the focus. Under Wine the
    // window manager holds the focus, and Wine 8 asks it for none when a window already
    // mapped is activated: the information window stayed behind the main window's focus
    // with a grey caption, and Alt+F4 closed the main window. Mapped anew, it gets the
    // focus from the manager as on its first opening; Windows itself activates it.
    if (visible && IsWindowVisible(native_->hwnd) && !IsIconic(native_->hwnd) &&
        GetForegroundWindow() != native_->hwnd && under_wine())
      ShowWindow(native_->hwnd, SW_HIDE);
    // A form shown becomes the active window, as a window opened by the user does.
    ShowWindow(native_->hwnd, visible ? SW_SHOW : SW_HIDE);
  } else if (visible) {
    win32::flush_geometry(*native_, SWP_SHOWWINDOW);
  } else {
    win32::flush_geometry(*native_);
    ShowWindow(native_->hwnd, SW_HIDE);
  }
}

bool Control::visible() const {
  HWND w = win32::hwnd(*this);
  return w != nullptr && IsWindowVisible(w);
}

void Control::set_enabled(bool enabled) {
  if (native_->unmade) set_bit(native_->unmade->style, WS_DISABLED, !enabled);
  if (native_->hwnd != nullptr) EnableWindow(native_->hwnd, enabled);
}

bool Control::enabled() const {
  if (native_->unmade) return (native_->unmade->style & WS_DISABLED) == 0;
  return native_->hwnd != nullptr && IsWindowEnabled(native_->hwnd);
}

void Control::set_tab_stop(bool tab_stop) {
  if (native_->unmade) set_bit(native_->unmade->style, WS_TABSTOP, tab_stop);
  if (native_->hwnd != nullptr)
    change_style(native_->hwnd, GWL_STYLE, WS_TABSTOP, tab_stop ? WS_TABSTOP : 0, Frame::kSame);
}

bool Control::tab_stop() const {
  if (native_->unmade) return (native_->unmade->style & WS_TABSTOP) != 0;
  return native_->hwnd != nullptr &&
         (GetWindowLongPtrW(native_->hwnd, GWL_STYLE) & WS_TABSTOP) != 0;
}

void Control::set_sunken_edge(bool sunken) {
  if (UnmadeWindow* u = native_->unmade.get()) {
    if (sunken) u->style &= ~WS_BORDER;
    set_bit(u->ex_style, WS_EX_CLIENTEDGE, sunken);
    return;
  }
  if (native_->hwnd == nullptr) return;
  // 3-D look 0: WS_EX_CLIENTEDGE in place of the flat WS_BORDER.
  if (sunken) change_style(native_->hwnd, GWL_STYLE, WS_BORDER, 0, Frame::kChanged);
  change_style(native_->hwnd, GWL_EXSTYLE, WS_EX_CLIENTEDGE, sunken ? WS_EX_CLIENTEDGE : 0,
               Frame::kChanged);
}

void Control::raise() {
  if (native_->unmade) native_->unmade->raised = true;
  if (native_->hwnd == nullptr) return;
  if (defers(*native_)) {
    native_->pending_top = true;
    return;
  }
  SetWindowPos(native_->hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void Control::set_accessible_name(std::string_view cp1251_name) {
  native_->accessible_name = win32::widen(cp1251_name);
}

void win32::change_dpi(NativeWindow& form, int dpi) {
  if (!form.dpi || *form.dpi == dpi || dpi <= 0 || form.hwnd == nullptr) return;
  // Every control of the form keeps its place and size in units: read at the old dpi, laid
  // out again at the new one, with its font made for it.
  struct Placed {
    NativeWindow* record;
    int left, top, width, height;  // units
    const Label* fitted;           // a label sized to its text, sized to it again
  };
  std::vector<Placed> placed;
  const auto collect = [](HWND child, LPARAM data) -> BOOL {
    auto& out = *reinterpret_cast<std::pair<std::vector<Placed>*, const NativeWindow*>*>(data);
    NativeWindow* record = record_of(child);
    if (record == nullptr || record->dpi != out.second->dpi || record->form != nullptr) return TRUE;
    flush_geometry(*record);
    const RECT r = rect_in_parent(child);
    const int old_dpi = *record->dpi;
    Placed placed{record,
                  to_units(r.left, old_dpi),
                  to_units(r.top, old_dpi),
                  to_units(r.right - r.left, old_dpi),
                  to_units(r.bottom - r.top, old_dpi),
                  nullptr};
    // Glyphs do not grow in step with the dpi (the address pins' caption is 3 pixels wider
    // at 120 dpi than 1.25 times its 96-dpi width): a label as large as its text and a
    // pixel each way is made so again.
    if (const auto* label = dynamic_cast<const Label*>(record->control)) {
      const TextExtent extent = label->text_extent();
      if (placed.width == extent.width + 1 && placed.height == extent.height + 1)
        placed.fitted = label;
    }
    out.first->push_back(placed);
    return TRUE;
  };
  std::pair<std::vector<Placed>*, const NativeWindow*> data{&placed, &form};
  EnumChildWindows(form.hwnd, collect, reinterpret_cast<LPARAM>(&data));
  *form.dpi = dpi;
  for (Placed& p : placed) {
    if (p.record->font)
      SendMessageW(p.record->hwnd, WM_SETFONT,
                   reinterpret_cast<WPARAM>(font_for(*p.record->font, dpi)), TRUE);
    if (p.fitted != nullptr) {
      const TextExtent extent = p.fitted->text_extent();
      p.width = extent.width + 1;
      p.height = extent.height + 1;
    }
    SetWindowPos(p.record->hwnd, nullptr, to_pixels(p.left, dpi), to_pixels(p.top, dpi),
                 to_pixels(p.width, dpi), to_pixels(p.height, dpi), SWP_NOZORDER | SWP_NOACTIVATE);
    if (p.record->dpi_changed) p.record->dpi_changed(dpi);
  }
}

}  // namespace platform
