/*
 * Keeps a native label that exists from construction on, so the creation step only applies
 * properties, text and size to it before calling create().
 */
#include "ui/label.hpp"

#include <memory>

#include "platform/label.hpp"

TPLLabel::TPLLabel(platform::Control* parent_window) : TPLWin(parent_window) {
  set_control(std::make_unique<platform::Label>(parent_window));
}

TPLLabel::~TPLLabel() = default;

platform::Label* TPLLabel::label() const { return static_cast<platform::Label*>(control()); }

void TPLLabel::create_window() {
  apply_properties();
  label()->set_alignment(text_align(alignment));
  label()->set_multi_line(!autosize);
  apply_text();
  label()->create();
}

void TPLLabel::set_caption(std::string new_text) {
  text = std::move(new_text);
  apply_text();
}

// Shared by creation and set_caption, so a later caption is measured by the same rule; with
// autosize off only the text changes.
void TPLLabel::apply_text() {
  platform::Label* l = label();
  l->set_text(text);
  if (!autosize) return;
  // Measured after the font is applied: one line of text plus 1 pixel, e.g. 100 x 14 -> 101 x 15.
  const platform::TextExtent extent = l->text_extent();
  l->set_size(extent.width + 1, extent.height + 1);
}
