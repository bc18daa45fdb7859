#include "platform/control.hpp"

#include <map>
#include <tuple>
#include <unordered_map>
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

NativeWindow::~NativeWindow() {
  if (brush != nullptr) DeleteObject(brush);
}

namespace win32 {

namespace {

// Each program window's record, by handle. Not a window property: under Wine every GetPropW
// is a request to the server, and a form looks its record up for every message it gets
// (182 requests a jumper change, 2,203 while the main schema is built).
std::unordered_map<HWND, NativeWindow*>& records() {
  static std::unordered_map<HWND, NativeWindow*> by_window;
  return by_window;
}

// Every standard control gets this in place of its class's procedure: it keeps the
// record's handle honest when the window goes with its parent, and tells the forms where
// the keyboard focus is. Not comctl32's SetWindowSubclass: that finds its data through a
// window property on every message, a request to Wine's server each (159 a jumper change).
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

long long g_created = 0;

}  // namespace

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
  native_->creation = ++win32::g_created;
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
  }
}

}  // namespace platform
