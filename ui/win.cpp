/*
 * Copies the stored properties onto the native control, then has it created; with no control set,
 * both steps do nothing.
 */
#include "ui/win.hpp"

platform::TextAlign text_align(Alignment alignment) {
  switch (alignment) {
    case Alignment::kRight:
      return platform::TextAlign::kRight;
    case Alignment::kCentre:
      return platform::TextAlign::kCentre;
    case Alignment::kLeft:
      break;
  }
  return platform::TextAlign::kLeft;
}

TPLWin::TPLWin(platform::Control* parent_window) : parent_window_(parent_window) {
  // Read once here, so a later change of the parent's colour is not followed.
  if (parent_window_ != nullptr) colour = parent_window_->colour();
}

TPLWin::~TPLWin() = default;

void TPLWin::create_window() {
  apply_properties();
  if (control_ != nullptr) control_->create();
}

void TPLWin::apply_properties() {
  platform::Control* c = control_.get();
  if (c == nullptr) return;
  c->set_colour(colour);
  c->set_position(left, top);
  c->set_size(width, height);
  // kLibraryDefault makes no call at all, whereas kNoEdge passes false.
  if (look_3d != Look3d::kLibraryDefault) c->set_sunken_edge(look_3d == Look3d::kSunkenEdge);
  c->set_enabled(enabled);
  if (!parent_font) c->set_font(font);
  // Asks the derived kind; false unless it overrides this.
  c->set_tab_stop(has_tab_stop());
  if (!accessible_name.empty()) c->set_accessible_name(accessible_name);
  c->raise();
  c->set_visible(visible);
}
