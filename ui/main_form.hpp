#pragma once
// TPLMainForm: a top-level window element. The first one of the process makes the
// application object and is the main window: closing it ends the program. Any later one
// (the information window) is owned by its parent window and only hides when closed.
// It shows and hides through `set visible`; what is inside the window is left to the
// control elements placed in it.

#include <cstdint>
#include <memory>
#include <string>

#include "core/data.hpp"
#include "core/link.hpp"
#include "platform/form.hpp"
#include "platform/picture.hpp"
#include "ui/win.hpp"

namespace platform {
class Application;
}

class TPLMainForm : public TPLWin {
 public:
  // Frame and title-bar buttons. The design numbers further styles up to 9; this program
  // uses 1 and 3, and any other number gets the sizeable frame of 2.
  enum class BorderStyle : uint8_t { kFixedMinimiseClose = 1, kSizeable = 2, kFixedCloseOnly = 3 };
  // Applied at the first showing.
  enum class WindowState : uint8_t { kNormal = 0, kMinimised = 1, kMaximised = 2 };
  enum class Placement { opening, closing };
  using PlacementRule = void (*)(TPLMainForm& window, Placement when);

  // `parent_window` is the owner's form (nullptr for the main window); the native window
  // is made here, hidden.
  explicit TPLMainForm(platform::Control* parent_window);
  ~TPLMainForm() override;

  // Properties, set before the window-creation step.
  std::string caption;  // Windows-1251
  BorderStyle border_style = BorderStyle::kSizeable;
  WindowState window_state = WindowState::kNormal;
  platform::Icon icon;  // empty: the parent window's icon
  bool drag_by_client_area = false;
  uint8_t opacity = 255;
  std::string position_key;  // nothing is ever saved: the program keeps no settings
  bool client_size = false;  // on: width and height are the client size
  PlacementRule placement_rule = nullptr;

  bool is_main_window() const { return is_main_window_; }
  bool shown_once() const { return shown_once_; }
  // Empty unless the window was shown by `set visible` and not hidden since.
  const platform::WindowRef& window_to_return_to() const { return window_to_return_to_; }

  void create_window() override;

  // Input point: the integer 0 hides the window; any other record (empty, any string, any
  // real, any other integer) shows it. The link index is not used.
  void set_visible(TData& record, uint16_t index);

  // The schema's final phase switches Tab navigation on.
  void enable_keyboard_navigation();

  platform::Form* form() const;

  // Output events and data inputs; none is connected in this program.
  Link creation_event;  // fired by the start action with an empty record
  Link close_event;     // fired when the main window closes
  Link shutdown_query;  // fired when the desktop session asks to end
  Link may_close;       // a non-zero integer refuses a close that is not forced
  Link may_shut_down;   // read and ignored: the session's end is never refused

 private:
  static void start(void* element);
  void first_showing();
  void closing(bool forced);
  void show_window();
  void hide_window();

  bool is_main_window_ = false;
  bool shown_once_ = false;
  platform::WindowRef window_to_return_to_;
  std::unique_ptr<platform::Application> application_;  // only on the main window
};

// Placement rule: on opening, centres the window's outer size on the primary screen
// ((1024 - 545) div 2 = 239 on a 1024 pixel wide screen); on closing, nothing.
void centre_on_screen(TPLMainForm& window, TPLMainForm::Placement when);
