#pragma once
// platform::Form: a top-level window, optionally owned by another form. An owned form stays
// above its owner, has no taskbar entry of its own and is hidden while the owner is
// minimised. The form decides nothing on its own when a close is asked for: it reports the
// request and whoever holds the form hides it or ends the program.
//
// Sizes and positions are those of a classic Windows frame, so a design's coordinates stay
// valid: the outer size is the client size plus 6 x 25 (3 px border on each side, 19 px
// caption), whatever frame the desktop draws.

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/control.hpp"

namespace platform {

class Icon;

// A weak reference to a program window (a form or a control in it): empty, or gone once
// its window is destroyed.
class WindowRef {
 public:
  WindowRef() = default;
  bool empty() const;
  void reset() { impl_.reset(); }
  // Posts an activation: when the loop delivers it and the window still exists, its
  // top-level window is activated and the window gets the keyboard focus.
  void post_activate() const;
  // The same window, or both empty or gone.
  friend bool operator==(const WindowRef& a, const WindowRef& b);

  static WindowRef of(const Control& control);

  // The backend's weak record of the window; only the backend looks inside.
  struct Impl;
  explicit WindowRef(std::shared_ptr<Impl> impl) : impl_(std::move(impl)) {}
  Impl* impl() const { return impl_.get(); }

 private:
  std::shared_ptr<Impl> impl_;
};

// The program window that most recently received the keyboard focus, application-wide.
WindowRef last_focused_window();

class Form : public Control {
 public:
  static constexpr int kFrameWidth = 6;    // 3 px left + 3 px right
  static constexpr int kFrameHeight = 25;  // 3 px bottom + 3 px top + 19 px caption

  // Hidden until shown; `owner` may be nullptr.
  explicit Form(Form* owner);
  ~Form() override;

  Form* owner() const { return owner_; }
  // The forms whose owner this form is, in creation order.
  std::vector<Form*> owned_forms() const;

  // The frame and the boxes its caption holds. Every frame has a caption, a system menu and
  // a close box.
  enum class BorderStyle : uint8_t {
    kFixedMinimiseClose,  // a minimise box too; fixed in size
    kSizeable,            // minimise and maximise boxes; a sizing border
    kFixedCloseOnly,      // no other box; fixed in size
  };
  enum class WindowState : uint8_t { kNormal, kMinimised, kMaximised };

  void set_border_style(BorderStyle style);
  BorderStyle border_style() const { return border_style_; }
  bool fixed_size() const { return border_style_ != BorderStyle::kSizeable; }
  void set_caption(std::string_view cp1251_text);
  std::string caption() const;  // Windows-1251
  // An empty icon takes the owner's icon (or the program's default).
  void set_icon(const Icon& icon);
  // 255 is fully opaque.
  void set_opacity(uint8_t alpha);
  // Asked for while the window is hidden, the state applies once it is shown. A page has
  // no minimised or maximised windows and keeps every window normal.
  void set_window_state(WindowState state);
  // When on, dragging with the left button anywhere in the client area moves the window.
  void set_drag_by_client_area(bool on) { drag_by_client_area_ = on; }
  bool drag_by_client_area() const { return drag_by_client_area_; }

  // Outer geometry (frame included).
  void set_position(int left, int top) override;
  void set_size(int width, int height) override;
  int left() const override;
  int top() const override;
  int width() const override;
  int height() const override;
  void set_client_size(int width, int height);
  int client_width() const;
  int client_height() const;

  // The frame the window manager really draws around the client area, which is what a
  // placement centres; the nominal 3 / 22 / 3 / 3 until it is known. On Linux it is known
  // only once a window manager has framed the shown window (openbox: 1 / 21 / 1 / 5 or so);
  // without a window manager it never is.
  struct FrameExtents {
    int left, top, right, bottom;
  };
  FrameExtents frame_extents() const;

  // Brings the window to the front and makes it the active window.
  void bring_to_front();
  // Gives the window the keyboard focus (with navigation on, the remembered control gets it).
  void set_focus();
  // Asks the window to close, as the close box does; a forced close comes from the owner.
  void close(bool forced);

  // Tab / Shift+Tab move the focus over the visible, enabled tab-stop controls in creation
  // order, wrapping at both ends; the form remembers the control that last had the focus
  // and gives it the focus back whenever the window receives the focus.
  void enable_keyboard_navigation() { navigation_ = true; }
  bool keyboard_navigation() const { return navigation_; }
  // The control that gets the focus when the window receives it; empty when none.
  WindowRef remembered_focus() const;

  // Hooks. close_requested(forced): a close is asked for; without a hook the form hides.
  std::function<void(bool forced)> close_requested;
  std::function<void()> first_shown;  // the first time the window becomes visible
  std::function<void()> shown;        // every change from hidden to visible
  std::function<void()> focus_received;
  std::function<void()> frame_known;  // once, when the real frame first becomes known

 private:
  // The program's forms in creation order, kept alike for every backend (platform/form.cpp):
  // the constructor joins, the destructor leaves and unhooks the forms it owned.
  void join_forms();
  void leave_forms();

  // The focus policy, the same on every backend (platform/form.cpp). The backend's window
  // hands its events to it through FormEvents, which each backend defines for itself.
  friend struct FormEvents;
  void navigate(bool forward);
  void restore_focus();
  // The form's own window received the keyboard focus.
  void focus_arrived();
  // The window went from hidden to visible.
  void handle_show();
  // The keyboard focus moved to `window`; `control` is the program control holding it and
  // `form` the form that control lies in (either may be none).
  static void focus_moved(const WindowRef& window, Form* form, const WindowRef& control);

  // What each backend supplies to that policy, in its form.cpp.
  enum class FocusReason { kTab, kBacktab, kWindow };
  // The controls that take part in Tab navigation now (visible, enabled, tab stops), in
  // creation order.
  std::vector<WindowRef> tab_stops() const;
  // The program control (not a form) that holds the keyboard focus, or none.
  static WindowRef focused_control();
  static void focus_control(const WindowRef& control, FocusReason reason);

  Form* owner_;
  BorderStyle border_style_ = BorderStyle::kSizeable;
  bool navigation_ = false;
  bool drag_by_client_area_ = false;
  bool shown_before_ = false;
  bool frame_known_ = false;
  WindowRef remembered_;
};

}  // namespace platform
