#include "ui/button.hpp"

#include <memory>

#include "core/dataflow.hpp"
#include "platform/button.hpp"

TPLButton::TPLButton(platform::Control* parent_window) : TPLWin(parent_window) {}

TPLButton::~TPLButton() = default;

platform::Button* TPLButton::button() const { return static_cast<platform::Button*>(control()); }

void TPLButton::create_window() {
  auto b = std::make_unique<platform::Button>(parent_window());
  b->set_caption(caption);
  b->set_default(default_button);
  b->set_flat(flat);
  // A copy, so that whoever takes the click cannot change what the next press sends.
  b->clicked = [this] { fire_copy(click, data); };
  set_control(std::move(b));
  TPLWin::create_window();
}
