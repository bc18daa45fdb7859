#include "platform/form.hpp"

#include <algorithm>
#include <vector>

#include "platform/application.hpp"
#include "platform/loop.hpp"
#include "platform/picture.hpp"
#include "platform/win32/native.hpp"

namespace platform {

bool WindowRef::empty() const { return win32::hwnd(*this) == nullptr; }

bool operator==(const WindowRef& a, const WindowRef& b) { return win32::hwnd(a) == win32::hwnd(b); }

WindowRef WindowRef::of(const Control& control) { return win32::window_ref(win32::hwnd(control)); }

void WindowRef::post_activate() const {
  if (!impl_) return;
  post([impl = impl_] {
    HWND hwnd = impl->hwnd;
    if (!IsWindow(hwnd)) return;
    HWND root = GetAncestor(hwnd, GA_ROOT);
    if (!IsWindowVisible(root)) return;
    SetForegroundWindow(root);
    SetActiveWindow(root);
    SetFocus(hwnd);
  });
}

namespace {

// The program control (not a form) that holds `hwnd`, or nullptr.
HWND control_of(HWND hwnd) {
  for (; hwnd != nullptr; hwnd = GetParent(hwnd)) {
    const NativeWindow* record = win32::record_of(hwnd);
    if (record != nullptr) return record->form == nullptr ? hwnd : nullptr;
    if ((GetWindowLongPtrW(hwnd, GWL_STYLE) & WS_CHILD) == 0) return nullptr;
  }
  return nullptr;
}

// Style bits of a top-level window before a border style is applied: WS_OVERLAPPEDWINDOW
// with WS_CLIPSIBLINGS and WS_CLIPCHILDREN (0x16CF0000 less WS_VISIBLE).
constexpr DWORD kDefaultStyle = WS_OVERLAPPEDWINDOW | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
constexpr DWORD kFrameBits =
    0x00C70000;  // WS_CAPTION, WS_THICKFRAME, WS_MINIMIZEBOX, WS_MAXIMIZEBOX
constexpr DWORD kFrameExBits =
    0x00000181;  // WS_EX_DLGMODALFRAME, WS_EX_TOOLWINDOW, WS_EX_WINDOWEDGE

LRESULT CALLBACK form_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);

HWND create_form_window(const Form* owner) {
  static const wchar_t* const cls =
      win32::register_class(L"RemoteCodesForm", form_proc, CS_DBLCLKS);
  HWND owner_hwnd = owner != nullptr ? win32::hwnd(owner) : win32::application_window();
  // The main form, owned by the hidden application window, still carries the program's one
  // taskbar entry itself (WS_EX_APPWINDOW): an application window shown with no size would
  // be a second, one-pixel window on an X server under Wine.
  const DWORD ex_style = owner == nullptr && owner_hwnd != nullptr ? WS_EX_APPWINDOW : 0;
  // A form owned by another form is a pop-up from its creation (WS_POPUP cannot be added
  // later): the same frame on Windows, and a dialog to the X window manager under Wine,
  // which then gives it the focus when it opens (openbox left it unfocused without).
  const DWORD style = kDefaultStyle | (owner != nullptr ? WS_POPUP : 0);
  return CreateWindowExW(ex_style, cls, L"", style, 0, 0, 320, 240, owner_hwnd, nullptr,
                         win32::instance(), nullptr);
}

}  // namespace

// The window procedure's way into the form's private handlers.
struct FormEvents {
  static void navigate(Form& form, bool forward) { form.navigate(forward); }
  static void focus_arrived(Form& form) { form.focus_arrived(); }
  static void restore_focus(Form& form) {
    if (form.keyboard_navigation()) form.restore_focus();
  }
  static void handle_show(Form& form) { form.handle_show(); }
  static void focus_moved(HWND window, Form* form, HWND control) {
    Form::focus_moved(win32::window_ref(window), form, win32::window_ref(control));
  }
  static bool drag_by_client_area(const Form& form) { return form.drag_by_client_area_; }
};

namespace win32 {

Form* form_of(HWND hwnd) {
  if (hwnd == nullptr) return nullptr;
  NativeWindow* record = record_of(GetAncestor(hwnd, GA_ROOT));
  return record != nullptr ? record->form : nullptr;
}

void note_focus(HWND hwnd) {
  HWND control = control_of(hwnd);
  FormEvents::focus_moved(hwnd, control != nullptr ? form_of(control) : nullptr, control);
}

bool pre_translate(const MSG& msg) {
  if (msg.message != WM_KEYDOWN || (msg.wParam != VK_TAB && msg.wParam != VK_RETURN)) return false;
  if ((GetKeyState(VK_MENU) & 0x8000) != 0) return false;
  Form* form = form_of(msg.hwnd);
  if (form == nullptr || !form->keyboard_navigation()) return false;
  // An opened list takes its keys itself.
  wchar_t cls[32] = {};
  GetClassNameW(msg.hwnd, cls, 32);
  if (std::wstring_view(cls) == L"ComboBox" &&
      SendMessageW(msg.hwnd, CB_GETDROPPEDSTATE, 0, 0) != 0)
    return false;
  if (msg.wParam == VK_TAB) {
    FormEvents::navigate(*form, (GetKeyState(VK_SHIFT) & 0x8000) == 0);
    return true;
  }
  // Enter presses the default button only; without one it goes to the control.
  HWND default_button = nullptr;
  EnumChildWindows(
      hwnd(*form),
      [](HWND child, LPARAM data) -> BOOL {
        wchar_t name[16] = {};
        GetClassNameW(child, name, 16);
        if (std::wstring_view(name) == L"Button" &&
            (GetWindowLongPtrW(child, GWL_STYLE) & 0x0F) == BS_DEFPUSHBUTTON &&
            IsWindowVisible(child) && IsWindowEnabled(child)) {
          *reinterpret_cast<HWND*>(data) = child;
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&default_button));
  if (default_button == nullptr) return false;
  SendMessageW(default_button, BM_CLICK, 0, 0);
  return true;
}

}  // namespace win32

namespace {

LRESULT colour_child(HDC dc, HWND child) {
  const NativeWindow* record = win32::record_of(child);
  if (record == nullptr || !record->paints_background) return 0;
  SetTextColor(dc, record->text_colour);
  SetBkColor(dc, record->background);
  return reinterpret_cast<LRESULT>(record->brush);
}

// The brushes and text colours made from system colours are made again from the new ones,
// for the form and its controls; the common controls hear of the change from their parent.
void follow_system_colours(HWND form) {
  const auto refresh = [](HWND w, LPARAM top) -> BOOL {
    NativeWindow* record = win32::record_of(w);
    if (record != nullptr && record->control != nullptr) {
      if (record->paints_background && is_system_colour(record->control->colour()))
        record->control->set_colour(record->control->colour());
      if (is_system_colour(record->text_colour_value)) {
        const RgbColour text = resolve_colour(record->text_colour_value);
        record->text_colour = RGB(text.red, text.green, text.blue);
        InvalidateRect(w, nullptr, TRUE);
      }
    }
    if (w != reinterpret_cast<HWND>(top)) SendMessageW(w, WM_SYSCOLORCHANGE, 0, 0);
    return TRUE;
  };
  const auto top = reinterpret_cast<LPARAM>(form);
  refresh(form, top);
  EnumChildWindows(form, refresh, top);
}

// The form's icons made from its icon image at the big and small sizes of its dpi, in
// place of the ones it had.
void make_icons(NativeWindow& form) {
  if (form.icon_image.empty() || form.hwnd == nullptr) return;
  const int dpi = win32::dpi_of(form);
  const int sizes[2][2] = {{SM_CXICON, SM_CYICON}, {SM_CXSMICON, SM_CYSMICON}};
  const WPARAM kinds[2] = {ICON_BIG, ICON_SMALL};
  for (int i = 0; i < 2; ++i) {
    HICON made =
        CreateIconFromResourceEx(form.icon_image.data(), static_cast<DWORD>(form.icon_image.size()),
                                 TRUE, 0x00030000, win32::system_metric(sizes[i][0], dpi),
                                 win32::system_metric(sizes[i][1], dpi), LR_DEFAULTCOLOR);
    if (made == nullptr) continue;
    SendMessageW(form.hwnd, WM_SETICON, kinds[i], reinterpret_cast<LPARAM>(made));
    if (form.icons[i] != nullptr) DestroyIcon(form.icons[i]);
    form.icons[i] = made;
  }
}

LRESULT CALLBACK form_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  NativeWindow* record = win32::record_of(hwnd);
  if (message == WM_NCDESTROY) win32::forget(hwnd);  // gone with its owner, say
  if (message == WM_DESTROY) {
    // The controls without a subclass (labels) go with the form: their records let go now.
    EnumChildWindows(
        hwnd,
        [](HWND child, LPARAM) -> BOOL {
          const NativeWindow* r = win32::record_of(child);
          if (r != nullptr && !r->keeps_record) win32::forget(child);
          return TRUE;
        },
        0);
  }
  Form* form = record != nullptr ? record->form : nullptr;
  if (form == nullptr || message == WM_NCDESTROY)
    return DefWindowProcW(hwnd, message, wparam, lparam);
  switch (message) {
    case WM_CLOSE:
      form->close(lparam == 1);  // lParam 1: forced by the owner
      return 0;
    case WM_SHOWWINDOW:
      // Sent before the window appears; lParam 0 means ShowWindow, not an owner's restore.
      if (wparam != 0 && lparam == 0) FormEvents::handle_show(*form);
      break;
    case WM_WINDOWPOSCHANGED:
      win32::follow_main_form(hwnd);
      // Now visible: a window state asked for before is applied.
      if ((reinterpret_cast<const WINDOWPOS*>(lparam)->flags & SWP_SHOWWINDOW) != 0 &&
          record->pending_state)
        form->set_window_state(*record->pending_state);
      break;
    case WM_SETFOCUS:
      win32::note_focus(hwnd);
      FormEvents::focus_arrived(*form);
      return 0;
    case WM_ACTIVATE:
    case WM_SIZE:
      // Wine sends a window restored from the taskbar its only WM_SETFOCUS while it is still
      // minimised, where focusing a control fails, and no other once it is back: activated,
      // or restored while active, the window gives the remembered control the focus again
      // whatever order the system used.
      if ((message == WM_ACTIVATE ? LOWORD(wparam) != WA_INACTIVE && HIWORD(wparam) == 0
                                  : wparam == SIZE_RESTORED && GetActiveWindow() == hwnd) &&
          !IsIconic(hwnd)) {
        HWND focused = GetFocus();
        if (focused == nullptr || focused == hwnd || GetAncestor(focused, GA_ROOT) != hwnd)
          FormEvents::restore_focus(*form);
      }
      if (message == WM_SIZE) {
        EnumChildWindows(
            hwnd,
            [](HWND child, LPARAM) -> BOOL {
              NativeWindow* r = win32::record_of(child);
              if (r != nullptr && r->parent_resized) r->parent_resized();
              return TRUE;
            },
            0);
      }
      break;
    case WM_GETOBJECT:
      if (const LRESULT object = win32::accessible_object(hwnd, wparam, lparam)) return object;
      break;
    case WM_ERASEBKGND: {
      RECT client{};
      GetClientRect(hwnd, &client);
      FillRect(reinterpret_cast<HDC>(wparam), &client,
               record->brush != nullptr ? record->brush : GetSysColorBrush(COLOR_BTNFACE));
      return 1;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
      if (LRESULT brush =
              colour_child(reinterpret_cast<HDC>(wparam), reinterpret_cast<HWND>(lparam)))
        return brush;
      break;
    case WM_COMMAND:
      if (lparam != 0) {
        NativeWindow* child = win32::record_of(reinterpret_cast<HWND>(lparam));
        if (child != nullptr && child->command) child->command(HIWORD(wparam));
        return 0;
      }
      break;
    case WM_DESTROY:
      // Destroyed by another path than the form's own end (whose destructor unhooks the
      // record first): without its main form the program has nothing left to run.
      if (GetWindow(hwnd, GW_OWNER) == win32::application_window() &&
          win32::application_window() != nullptr && !win32::application_ending())
        PostQuitMessage(0);
      break;
    case WM_SYSCOLORCHANGE:
      follow_system_colours(hwnd);
      break;
    case WM_DPICHANGED: {
      // Moved to a screen of another dpi (or the user changed the scale): the controls are
      // laid out again for it, then the window takes the size and place the system
      // suggests, its client area scaled as a whole.
      win32::change_dpi(*record, HIWORD(wparam));
      make_icons(*record);
      const RECT& suggested = *reinterpret_cast<const RECT*>(lparam);
      SetWindowPos(hwnd, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                   suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    }
    case WM_NCHITTEST: {
      const LRESULT hit = DefWindowProcW(hwnd, message, wparam, lparam);
      return hit == HTCLIENT && FormEvents::drag_by_client_area(*form) ? HTCAPTION : hit;
    }
    case WM_SYSCOMMAND: {
      // A fixed frame has no maximise box and no sizing border, the close-only frame no
      // minimise box either, and no command sent by other means (a keyboard shortcut of the shell,
      // another program) changes that.
      const WPARAM command = wparam & 0xFFF0;
      if (form->fixed_size() && (command == SC_MAXIMIZE || command == SC_SIZE)) return 0;
      if (form->border_style() == Form::BorderStyle::kFixedCloseOnly && command == SC_MINIMIZE)
        return 0;
      break;
    }
    case WM_QUERYENDSESSION:
      // Never refused. The system asks every top-level window; the application window
      // alone calls the program's hook, so it runs once per query.
      return TRUE;
    case WM_ENDSESSION:
      if (wparam != 0) ExitProcess(0);  // at once: nothing to save
      return 0;
    default:
      break;
  }
  return DefWindowProcW(hwnd, message, wparam, lparam);
}

}  // namespace

Form::Form(Form* owner) : Control(win32::adopt(create_form_window(owner))), owner_(owner) {
  native()->form = this;
  // The form's own dpi, which its controls share: the one of the screen it opens on.
  native()->dpi = std::make_shared<int>(win32::window_dpi(win32::hwnd(*this)));
  join_forms();
}

Form::~Form() {
  native()->form = nullptr;
  leave_forms();
}

void Form::set_border_style(BorderStyle style) {
  border_style_ = style;
  HWND w = win32::hwnd(*this);
  if (w == nullptr) return;
  auto bits = static_cast<DWORD>(GetWindowLongPtrW(w, GWL_STYLE));
  auto ex = static_cast<DWORD>(GetWindowLongPtrW(w, GWL_EXSTYLE));
  switch (style) {
    case BorderStyle::kFixedMinimiseClose:
      bits = (bits & ~kFrameBits) | WS_CAPTION | WS_MINIMIZEBOX;
      ex &= ~kFrameExBits;
      break;
    case BorderStyle::kFixedCloseOnly:
      bits = (bits & ~kFrameBits) | WS_CAPTION;
      ex = (ex & ~kFrameExBits) | WS_EX_WINDOWEDGE;
      break;
    case BorderStyle::kSizeable:
      bits |= kDefaultStyle;
      break;
  }
  // The outer size stays; the client area gives or takes what the new frame needs.
  SetWindowLongPtrW(w, GWL_STYLE, static_cast<LONG_PTR>(bits));
  SetWindowLongPtrW(w, GWL_EXSTYLE, static_cast<LONG_PTR>(ex));
  SetWindowPos(w, nullptr, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void Form::set_caption(std::string_view cp1251_text) {
  HWND w = win32::hwnd(*this);
  if (w == nullptr) return;
  const std::wstring text = win32::widen(cp1251_text);
  SetWindowTextW(w, text.c_str());
  // The main form's caption is the taskbar entry's too.
  if (GetWindow(w, GW_OWNER) == win32::application_window() &&
      win32::application_window() != nullptr)
    SetWindowTextW(win32::application_window(), text.c_str());
}

std::string Form::caption() const { return win32::window_text(win32::hwnd(*this)); }

void Form::set_icon(const Icon& icon) {
  HWND w = win32::hwnd(*this);
  if (w == nullptr) return;
  // Each form makes its own icons from the image, at its own dpi: the information window
  // with no icon of its own takes its owner's image.
  HWND owner = GetWindow(w, GW_OWNER);
  const NativeWindow* owner_record = owner != nullptr ? win32::record_of(owner) : nullptr;
  native()->icon_image = !icon.empty()             ? icon.native()->icon_image
                         : owner_record != nullptr ? owner_record->icon_image
                                                   : std::vector<uint8_t>();
  if (!native()->icon_image.empty()) {
    make_icons(*native());
    return;
  }
  HICON big = nullptr, small_icon = nullptr;
  if (owner != nullptr) {
    big = reinterpret_cast<HICON>(SendMessageW(owner, WM_GETICON, ICON_BIG, 0));
    small_icon = reinterpret_cast<HICON>(SendMessageW(owner, WM_GETICON, ICON_SMALL, 0));
  }
  SendMessageW(w, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
  SendMessageW(w, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small_icon));
}

void Form::set_opacity(uint8_t alpha) {
  HWND w = win32::hwnd(*this);
  if (w == nullptr) return;
  const auto ex = static_cast<DWORD>(GetWindowLongPtrW(w, GWL_EXSTYLE));
  if (alpha == 255) {
    SetWindowLongPtrW(w, GWL_EXSTYLE, static_cast<LONG_PTR>(ex & ~WS_EX_LAYERED));
    return;
  }
  SetWindowLongPtrW(w, GWL_EXSTYLE, static_cast<LONG_PTR>(ex | WS_EX_LAYERED));
  SetLayeredWindowAttributes(w, 0, alpha, LWA_ALPHA);
}

void Form::set_window_state(WindowState state) {
  HWND w = win32::hwnd(*this);
  if (w == nullptr) return;
  if (!IsWindowVisible(w)) {
    native()->pending_state = state;
    return;
  }
  native()->pending_state.reset();
  ShowWindow(w, state == WindowState::kMinimised   ? SW_MINIMIZE
                : state == WindowState::kMaximised ? SW_MAXIMIZE
                                                   : SW_RESTORE);
}

namespace {

int units(int pixels, const Form& form) {
  return win32::to_units(pixels, win32::dpi_of(*form.native()));
}
int pixels(int units, const Form& form) {
  return win32::to_pixels(units, win32::dpi_of(*form.native()));
}

}  // namespace

// Places and sizes in units, scaled to the form's dpi.
void Form::set_position(int left, int top) {
  if (HWND w = win32::hwnd(*this))
    SetWindowPos(w, nullptr, pixels(left, *this), pixels(top, *this), 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The outer size in units is the client area's in units and the frame as the system draws
// it at 96 dpi: at 96 dpi the outer size as Windows counts it, and at any other the client
// area scaled as a whole, whatever the frame grows by (at 144 dpi under Wine the caption
// takes 28 pixels, the borders keep 3). 0 keeps the current value.
void Form::set_size(int width, int height) {
  HWND w = win32::hwnd(*this);
  if (w == nullptr) return;
  const SIZE frame = win32::frame_units(w);
  set_client_size(width != 0 ? width - frame.cx : client_width(),
                  height != 0 ? height - frame.cy : client_height());
}

namespace {

RECT window_rect(HWND w) {
  RECT r{};
  if (w != nullptr) GetWindowRect(w, &r);
  return r;
}

RECT client_rect(HWND w) {
  RECT r{};
  if (w != nullptr) GetClientRect(w, &r);
  return r;
}

}  // namespace

int Form::left() const { return units(window_rect(win32::hwnd(*this)).left, *this); }
int Form::top() const { return units(window_rect(win32::hwnd(*this)).top, *this); }
int Form::width() const {
  HWND w = win32::hwnd(*this);
  return w != nullptr ? client_width() + win32::frame_units(w).cx : 0;
}
int Form::height() const {
  HWND w = win32::hwnd(*this);
  return w != nullptr ? client_height() + win32::frame_units(w).cy : 0;
}

void Form::set_client_size(int width, int height) {
  HWND w = win32::hwnd(*this);
  if (w == nullptr) return;
  // The client area scaled, the frame as the system draws it at the window's dpi.
  const RECT outer = window_rect(w);
  const RECT client = client_rect(w);
  SetWindowPos(w, nullptr, 0, 0, pixels(width, *this) + (outer.right - outer.left) - client.right,
               pixels(height, *this) + (outer.bottom - outer.top) - client.bottom,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

int Form::client_width() const { return units(client_rect(win32::hwnd(*this)).right, *this); }
int Form::client_height() const { return units(client_rect(win32::hwnd(*this)).bottom, *this); }

Form::FrameExtents Form::frame_extents() const {
  // Windows draws the frame itself, so it is known from the start: 3 / 22 / 3 / 3 for the
  // classic fixed frame at 96 dpi.
  HWND w = win32::hwnd(*this);
  if (w == nullptr) return {3, 22, 3, 3};
  const RECT outer = window_rect(w);
  RECT client = client_rect(w);
  MapWindowPoints(w, HWND_DESKTOP, reinterpret_cast<POINT*>(&client), 2);
  return {units(client.left - outer.left, *this), units(client.top - outer.top, *this),
          units(outer.right - client.right, *this), units(outer.bottom - client.bottom, *this)};
}

void Form::bring_to_front() {
  HWND w = win32::hwnd(*this);
  if (w == nullptr) return;
  SetWindowPos(w, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  SetForegroundWindow(w);
}

void Form::set_focus() {
  if (HWND w = win32::hwnd(*this)) SetFocus(w);
}

std::vector<WindowRef> Form::tab_stops() const {
  HWND window = win32::hwnd(*this);
  if (window == nullptr) return {};
  std::vector<std::pair<long long, HWND>> found;
  EnumChildWindows(
      window,
      [](HWND child, LPARAM data) -> BOOL {
        auto* out = reinterpret_cast<std::vector<std::pair<long long, HWND>>*>(data);
        const NativeWindow* record = win32::record_of(child);
        const auto style = GetWindowLongPtrW(child, GWL_STYLE);
        if (record != nullptr && record->form == nullptr && (style & WS_TABSTOP) != 0 &&
            (style & WS_VISIBLE) != 0 && IsWindowEnabled(child))
          out->emplace_back(record->creation, child);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&found));
  std::sort(found.begin(), found.end());
  std::vector<WindowRef> order;
  for (const auto& entry : found) order.push_back(win32::window_ref(entry.second));
  return order;
}

WindowRef Form::focused_control() { return win32::window_ref(control_of(GetFocus())); }

// Only the focus moves: an edit reached by Tab keeps its caret and selection (a dialog
// would select its whole text, and a "1" typed then would replace a 24-digit code).
void Form::focus_control(const WindowRef& control, FocusReason) {
  if (HWND target = win32::hwnd(control)) SetFocus(target);
}

}  // namespace platform
