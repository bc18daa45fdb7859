#pragma once
// The Windows backend's side of the platform interface: what a control, a picture and a
// window reference are made of on Windows. Only the backend and the Windows tests include
// this (and with it <windows.h>).

#include <windows.h>
// The common controls need the types of <windows.h> first.
#include <commctrl.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/control.hpp"
#include "platform/form.hpp"
#include "platform/picture.hpp"

namespace platform {

namespace win32 {
struct ImageState;
}

// A child control whose window is not made yet: the arguments of its one CreateWindowExW,
// gathered from the properties set before, and what goes to it right after.
struct UnmadeWindow {
  const wchar_t* cls;
  DWORD style;  // WS_CHILD and WS_CLIPSIBLINGS are added
  DWORD ex_style;
  const Control* parent;
  // Standard controls whose messages the program follows (the focus) get the backend's
  // subclass; the others keep their class's procedure alone.
  bool subclass;
  int left = 0, top = 0, width = 0, height = 0;
  std::wstring text;
  HFONT font = nullptr;
  bool raised = false;  // put above its siblings once made (Wine puts a new child below them)
  std::function<void(HWND)> made;  // settings the class takes only by message
};

// One native window and what its parent needs to serve it: the colours the parent hands
// out in WM_CTLCOLOR*, and the handler of the notifications (WM_COMMAND) it sends up.
// `hwnd` turns null once the window is destroyed, by us or by its parent.
struct NativeWindow {
  HWND hwnd = nullptr;
  Control* control = nullptr;
  Form* form = nullptr;    // set when the window is a form
  long long creation = 0;  // 1, 2, ...: Tab navigation follows creation order
  bool paints_background = false;
  COLORREF background = 0;
  HBRUSH brush = nullptr;
  COLORREF text_colour = 0;
  // Set until the window is made (win32::make); `hwnd` is null meanwhile.
  std::unique_ptr<UnmadeWindow> unmade;
  // False for a standard control left without the subclass: its form forgets its record
  // when the form is destroyed, as the subclass would when the control is.
  bool keeps_record = true;
  std::function<void(WORD code)> command;  // notification code of WM_COMMAND
  std::function<void()> parent_resized;    // the status bar follows its window's size
  WNDPROC class_proc = nullptr;            // a standard control's own procedure, subclassed
  // A combo box's settings that the control keeps nowhere: its drop-down count (where
  // CB_SETMINVISIBLE is missing) and sorting (CBS_SORT cannot be set once it exists).
  int min_visible_items = 0;
  bool sorted = false;
  // A combo box's selection the program's code was last made from (a delivered notice, a
  // selection by the program), and whether a notice is on its way: a list closed over an
  // item that no CBN_SELCHANGE told of is compared with it.
  int noticed_selection = -1;
  bool notice_pending = false;
  // The selection the box showed at the last CBN_SELCHANGE or selection by the program: a
  // CBN_SELCHANGE that finds it unchanged reports no change.
  int seen_selection = -1;
  // A key the control is about to get (WM_KEYDOWN's virtual key), for controls that prepare
  // something first.
  std::function<void(WPARAM key)> key_down;
  // Place, size and stacking asked for while a control is still hidden, applied in one
  // SetWindowPos when it is shown or its geometry is read: every call is a round trip to
  // Wine's server, and the window-creation step asks for three.
  bool pending_move = false, pending_size = false, pending_top = false;
  // A form's window state asked for while it is hidden (or being shown, from WM_SHOWWINDOW,
  // which comes before WS_VISIBLE is set), applied once the window is visible.
  std::optional<Form::WindowState> pending_state;
  int pending_left = 0, pending_top_edge = 0, pending_width = 0, pending_height = 0;
  // The colour value of the text (platform::FontRecord::colour), resolved again when the
  // desktop's colours change.
  uint32_t text_colour_value = 0;
  // What an image panel paints with (platform/win32/image.cpp).
  std::shared_ptr<win32::ImageState> image;
  // What screen readers call the control; empty: the system's own name (a button's text).
  std::wstring accessible_name;
  // The dpi the window is laid out for: a form's own, shared with every control made in it,
  // and changed when the form moves to a screen of another dpi. Null: the system's.
  std::shared_ptr<int> dpi;
  // The font the control was given, made again at a new dpi.
  std::unique_ptr<FontRecord> font;
  // Called once the control's form is laid out again at a new dpi, for what the control
  // sizes by the dpi itself (the status bar's font).
  std::function<void(int dpi)> dpi_changed;
  // A form's icon image resource and the big and small icons made from it at the form's
  // dpi, made again when the form moves to a screen of another dpi.
  std::vector<uint8_t> icon_image;
  HICON icons[2] = {nullptr, nullptr};
  ~NativeWindow();
};

struct NativeImage {
  HBITMAP bitmap = nullptr;  // a bitmap: 32-bit DIB section
  HICON icon = nullptr;      // an icon: the system's large size
  HICON small_icon = nullptr;
  std::vector<uint8_t> icon_image;  // an icon: its image resource, for sizes of another dpi
  int width = 0, height = 0;
  NativeImage() = default;
  NativeImage(const NativeImage&) = delete;
  NativeImage& operator=(const NativeImage&) = delete;
  ~NativeImage();
};

struct WindowRef::Impl {
  HWND hwnd;
};

namespace win32 {

// Windows-1251 bytes <-> UTF-16 for the wide-character API; the texts show right whatever
// the system's ANSI code page is. A character 1251 lacks becomes the code page's best-fit
// look-alike where it has one ("é" becomes "e"), '?' otherwise ("中").
std::wstring widen(std::string_view cp1251);
std::string narrow(std::wstring_view wide);
// The window's text as the wide-character API gives it, and as Windows-1251; empty for no
// window.
std::wstring window_wide_text(HWND hwnd);
std::string window_text(HWND hwnd);

HINSTANCE instance();
// Registers a window class of the program's own ("RemoteCodes..." names: the control
// then runs no subclass) with the arrow cursor, and returns its name. Callers keep the
// result in a static, so each class is registered once.
const wchar_t* register_class(const wchar_t* name, WNDPROC proc, UINT style = 0);
// Tells the system the program lays its windows out for the screen's dpi itself, with the
// most the system offers (per monitor where it can).
void declare_dpi_awareness();
// The dpi of the screen `hwnd` lies on, as the system reports it to the program.
int window_dpi(HWND hwnd);
// The dpi the record's window is laid out for.
int dpi_of(const NativeWindow& native);
// 96-dpi units to pixels at `dpi` and back, rounded to the nearest: a value scaled up and
// read back is the value again.
int to_pixels(int units, int dpi);
int to_units(int pixels, int dpi);
// The frame of a top-level window with `hwnd`'s styles as the system draws it at 96 dpi:
// what a form's outer size in units counts beside its client area (6 x 25 for the classic
// fixed frame).
SIZE frame_units(HWND hwnd);
// Lays a form and its controls out again at `dpi`: places, sizes and fonts.
void change_dpi(NativeWindow& form, int dpi);
// A system metric at `dpi`: the system's own figure for it where it gives one
// (GetSystemMetricsForDpi), else the one at the system's dpi scaled.
int system_metric(int index, int dpi);
// The status bar's font as the system sets it at `dpi`.
LOGFONTW status_font(int dpi);

// The major version of comctl32 read at start-up (6 with the manifest's request).
int common_controls_major();

// A new control's record for `hwnd`, which the control then owns.
std::unique_ptr<NativeWindow> adopt(HWND hwnd);
// A new control's record for a child window of class `cls` under `parent`, made later
// (Control::create, or the first use that needs the window) with everything set before.
std::unique_ptr<NativeWindow> unmade_child(const wchar_t* cls, DWORD style, DWORD ex_style,
                                           const Control* parent, bool subclass);
// Makes the window of a record that has none yet, and returns its handle.
HWND make(NativeWindow& native);
// Makes a child window of the standard class `cls` under `parent`'s window, hidden.
HWND create_child(const wchar_t* cls, DWORD style, DWORD ex_style, const Control* parent);
// The record of a program window, or nullptr for windows of others.
NativeWindow* record_of(HWND hwnd);
// Enters a window in the records; a standard control (`subclass`) also gets the shared
// procedure that keeps its record honest and tells its form where the focus is.
void attach(NativeWindow& native, bool subclass);
// The place of the next control made in the order of creation: 1, 2, ...
long long next_creation();
// A window of our own classes is going (WM_NCDESTROY): its record lets go of it, so the
// control does not destroy it again.
void forget(HWND hwnd);
// Puts a new window in the record's place, keeping its place among its siblings; used
// where a style cannot change once the window exists (an edit's alignment).
void replace_window(NativeWindow& native, HWND fresh);

// The answer to WM_GETOBJECT: for the client area of a window whose record carries an
// accessible name, the system's standard object speaking that name; 0 otherwise, and the
// system then makes its own.
LRESULT accessible_object(HWND hwnd, WPARAM wparam, LPARAM lparam);

// Applies what the control's record has pending (see NativeWindow), with `extra` flags.
void flush_geometry(NativeWindow& native, UINT extra = 0);

inline HWND hwnd(const Control& control) {
  NativeWindow* native = control.native();
  return native->unmade ? make(*native) : native->hwnd;
}
inline HWND hwnd(const Control* control) { return control != nullptr ? hwnd(*control) : nullptr; }
inline HWND hwnd(const WindowRef& ref) {
  return ref.impl() != nullptr && IsWindow(ref.impl()->hwnd) ? ref.impl()->hwnd : nullptr;
}
WindowRef window_ref(HWND hwnd);

// The application window that owns the main form and carries the taskbar entry; null
// before the application object exists.
HWND application_window();
// True while the application object takes its windows down with it.
bool application_ending();
// Called by a form's window procedure when the main form moves, is shown or minimised.
void follow_main_form(HWND main_form);

// One turn of the loop's own handling before a message is dispatched: Tab and Shift+Tab
// in a form with keyboard navigation move the focus (the message is eaten), Enter presses
// a form's default button. True when the message was handled here.
bool pre_translate(const MSG& msg);
// Handles every message waiting in the queue, as the loop does, without waiting.
void pump();
// Deletes the posted calls still queued, which the loop will never hand out once it has
// met the quit.
void drop_posted();
// Deletes the fonts the controls were given; for when no control uses them any more.
void release_fonts();

// The form whose client area holds `hwnd` (or which is `hwnd`), or nullptr.
Form* form_of(HWND hwnd);
// A program window received the keyboard focus: it becomes the last focused window and
// the control its form gives the focus back to.
void note_focus(HWND hwnd);

inline HBITMAP bitmap(const Bitmap& b) {
  return b.native() != nullptr ? b.native()->bitmap : nullptr;
}

}  // namespace win32
}  // namespace platform
