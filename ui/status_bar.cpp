/*
 * Makes the native bar at most once, and none without a parent window.
 */
#include "ui/status_bar.hpp"

#include "platform/status_bar.hpp"

TPLStatusBar::TPLStatusBar() = default;

TPLStatusBar::~TPLStatusBar() = default;

void TPLStatusBar::build() {
  if (parent_window == nullptr || bar_) return;
  bar_ = std::make_unique<platform::StatusBar>(parent_window);
  bar_->set_size_grip(size_grip);
  bar_->dock_to_bottom();
  // Clamped first: -1 cast to size_t would ask for a huge string.
  bar_->set_text(std::string(static_cast<std::size_t>(leading_tabs > 0 ? leading_tabs : 0), '\t') +
                 text);
  bar_->set_visible(visible);
}
