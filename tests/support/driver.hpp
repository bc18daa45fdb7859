#pragma once
// The test driver: what the window-level tests do to the program's windows and read back
// from them, as a person at the keyboard and mouse would, whatever the backend. Each of
// the three backends implements it once: tests/support/qt/ (Qt on Linux),
// tests/support/win32/ (Windows, run under Wine) and tests/support/web/ (the page, in
// headless Chromium). The shared test tables include only this header, the platform
// interface and support/backend.hpp, which names the backend for the rows that differ.
//
// Input goes through the backend's own input path (Qt's key and mouse events, window
// messages on Windows, the browser's own input events on the page), so the controls react
// as they would to a person, including the notices they post for a later turn of the loop.
// Only `pump` and `pump_until` run the loop: after an action, pump before reading anything
// a posted notice changes.
//
// Texts are UTF-16, as every backend's controls hold them: a half character left in an
// edit shows as a lone surrogate. Geometry is in pixels.
#include <functional>
#include <string>
#include <string_view>

namespace platform {
class Control;
class ComboBox;
class Form;
}  // namespace platform

namespace driver {

// Once per test program, before the first window: the backend's start-up, if any.
void start();

// Lets the loop handle everything waiting now, without sleeping.
void pump();
// Pumps (sleeping briefly between turns) until `done` holds; false after `milliseconds`.
bool pump_until(const std::function<bool()>& done, int milliseconds = 5000);
// Whether the program asked its loop to end (platform::Application::quit) and a pump took
// that request, since the previous call. Outside the program's own loop nothing ends: the
// next test pumps on.
bool quit_taken();

enum class Key {
  kTab,
  kEnter,
  kSpace,
  kEscape,
  kBackspace,
  kDelete,
  kInsert,
  kLeft,
  kRight,
  kUp,
  kDown,
  kHome,
  kEnd,
  kPageUp,
  kPageDown,
};
enum Modifiers : unsigned { kNoModifier = 0, kShift = 1, kControl = 2, kAlt = 4 };

// A key pressed and released on the control with the keyboard focus, `count` times in a
// row (each press goes where the focus is by then).
void press(Key key, unsigned modifiers = kNoModifier, int count = 1);
// A letter or digit key ('a'..'z', '0'..'9') pressed and released on the focused control:
// shortcuts such as Ctrl+V, and a drop-down list's search by the first letter.
void press_letter(char letter, unsigned modifiers = kNoModifier);
// Characters typed one after another on the focused control, any Unicode character; one
// outside the BMP arrives as its surrogate pair, as a keyboard delivers it.
void type(std::u32string_view characters);
// Puts `text` on the clipboard and pastes it into the focused control with Ctrl+V, or
// with Shift+Insert.
void paste(std::u32string_view text, bool shift_insert = false);

// A left click at the centre of the control.
void click(const platform::Control& control);
// Gives the control the keyboard focus, as a click into it would, without clicking.
void focus(const platform::Control& control);

// Opens the drop-down list with a click and clicks the item at `index`.
void pick_by_mouse(const platform::ComboBox& box, int index);
// Focuses the closed box and moves its selection to `index` with the arrow keys.
void pick_by_keys(const platform::ComboBox& box, int index);
// Opens the list with a click, moves `steps` items down (negative: up) in it with the
// arrow keys and closes it with Enter (`take`) or Escape.
void pick_in_opened_list(const platform::ComboBox& box, int steps, bool take);
// Opens the list with a click and leaves the pointer resting over the item at `index`
// without pressing, as a mouse moved there and left still; the keys that follow go to the
// opened list.
void hover_in_opened_list(const platform::ComboBox& box, int index);
// One notch of the mouse wheel over the closed box.
void wheel(const platform::ComboBox& box, bool up);
// Whether the wheel over a closed box steps its selection: a desktop box does; a page's
// <select> does not (the wheel scrolls the page, if it can).
bool wheel_steps_closed_box();
// The selected item as the control itself holds it; -1 for none.
int selected(const platform::ComboBox& box);

// The text the control shows: an edit's content, a label's text, a button's caption.
std::u16string text(const platform::Control& control);
// An edit's selection in UTF-16 units; start == end is the caret.
struct Selection {
  int start, end;
};
Selection selection(const platform::Control& edit);

// What a screen reader reads from the control through the system's accessibility
// interface (Qt's on Linux, Active Accessibility on Windows): its name, and its value (an
// edit's text, a box's item).
std::u16string accessible_name(const platform::Control& control);
std::u16string accessible_value(const platform::Control& control);

// Whether the control has the keyboard focus.
bool has_focus(const platform::Control& control);
// Whether the control holding the keyboard focus lies in `form` (or is the form).
bool focus_in(const platform::Form& form);
// Whether the control is shown on the screen: it and every window it lies in are visible.
bool shown(const platform::Control& control);

// A rectangle: a control's in its window's client area, a form's outer one on the screen.
struct Rect {
  int left, top, width, height;
  friend bool operator==(const Rect&, const Rect&) = default;
};
Rect rect(const platform::Control& control);

// The one-line extent of the control's text in the control's own font.
struct Size {
  int width, height;
};
Size text_extent(const platform::Control& control);

// The user's window commands: the close box, the minimise box, restoring from the
// taskbar, and clicking into a window to make it the active one.
void close(const platform::Form& form);
void minimise(const platform::Form& form);
void restore(const platform::Form& form);
void activate(const platform::Form& form);
bool minimised(const platform::Form& form);
// The user drags the window by its caption bar `dx` and `dy` pixels and lets it go there.
void drag(const platform::Form& form, int dx, int dy);
// Whether the form is the active window.
bool active(const platform::Form& form);

// What a screen reader says a control is.
enum class Role { kNone, kEdit, kComboBox, kButton, kOther };
Role accessible_role(const platform::Control& control);
// What a screen reader announces for the keyboard focus, read from whatever holds it rather
// than from a control the test names: a control added without a name is heard here too.
// Role kNone and empty texts where no control holds the focus.
struct Spoken {
  std::u16string name, value;
  Role role;
};
Spoken spoken_focus();

// Text an input method commits into the focused control: no key of the keyboard gives it.
void commit_text(std::u32string_view text);
// Whether the driver can drag text in from another program: on Qt and on the page it can
// (where a control takes the drop is the program's to say); the standard edit of Windows
// takes no drop (only a rich edit or a window registered for drag and drop would), and a
// table asks before it drops.
bool drops_text();
// Text dragged from another program and dropped at the centre of the control.
void drop_text(const platform::Control& control, std::u32string_view text);

}  // namespace driver
