#pragma once
// TPLWin: the base of every window element. It owns one native control and applies the
// shared properties in the window-creation step; each kind creates its own control (in
// its constructor or in its creation step) and adds its own steps around the base step.
// It does not decide what the control is or which points the kind offers.

#include <cstdint>
#include <memory>
#include <string>

#include "core/element.hpp"
#include "platform/control.hpp"
#include "platform/text_align.hpp"

// Codes of the design, their numbers kept: a schema written as numbers reads the same.
enum class Alignment : uint8_t { kLeft = 0, kRight = 1, kCentre = 2 };
enum class Look3d : uint8_t { kSunkenEdge = 0, kNoEdge = 1, kLibraryDefault = 2 };

platform::TextAlign text_align(Alignment alignment);

class TPLWin : public TPLElement {
 public:
  // A window element whose colour is never set takes its parent window's colour.
  explicit TPLWin(platform::Control* parent_window);
  ~TPLWin() override;

  // Properties, set by the schema before the window-creation step.
  int left = 0;
  int top = 0;
  int width = 0;   // 0 keeps the control's default
  int height = 0;  // 0 keeps the control's default
  uint32_t colour = platform::kColorBtnFace;
  platform::FontRecord font;
  bool parent_font = false;
  bool visible = true;
  bool enabled = true;
  Look3d look_3d = Look3d::kLibraryDefault;  // the default leaves the control's edge alone
  // Spoken by screen readers; empty leaves the control's own (a button's caption).
  std::string accessible_name;

  // The window-creation step. Kinds that create their control here do so and then call
  // this base step: colour, position, size, 3-D look, enabled, font, keyboard navigation,
  // then the control goes on top of its siblings while hidden and `visible` is applied;
  // then the native window is made with all of them (platform::Control::create).
  virtual void create_window();

  platform::Control* parent_window() const { return parent_window_; }
  platform::Control* control() const { return control_.get(); }

 protected:
  // The base step without making the native window: for kinds that give their control
  // more before it is made (a label's text and autosize, an edit's text).
  void apply_properties();
  void set_control(std::unique_ptr<platform::Control> control) { control_ = std::move(control); }
  // Whether the kind takes part in Tab navigation: edits, combo boxes and buttons do.
  virtual bool has_tab_stop() const { return false; }

 private:
  platform::Control* parent_window_;
  std::unique_ptr<platform::Control> control_;
};
