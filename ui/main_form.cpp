#include "ui/main_form.hpp"

#include "core/dataflow.hpp"
#include "platform/application.hpp"
#include "platform/screen.hpp"

namespace {

platform::Form* as_form(platform::Control* control) {
  return dynamic_cast<platform::Form*>(control);
}

// The design's numbers become the window layer's frames and states here, and only here.
platform::Form::BorderStyle platform_border_style(TPLMainForm::BorderStyle style) {
  switch (style) {
    case TPLMainForm::BorderStyle::kFixedMinimiseClose:
      return platform::Form::BorderStyle::kFixedMinimiseClose;
    case TPLMainForm::BorderStyle::kFixedCloseOnly:
      return platform::Form::BorderStyle::kFixedCloseOnly;
    default:
      // 2, and every further style the design numbers up to 9.
      return platform::Form::BorderStyle::kSizeable;
  }
}

platform::Form::WindowState platform_window_state(TPLMainForm::WindowState state) {
  switch (state) {
    case TPLMainForm::WindowState::kMinimised:
      return platform::Form::WindowState::kMinimised;
    case TPLMainForm::WindowState::kMaximised:
      return platform::Form::WindowState::kMaximised;
    default:
      return platform::Form::WindowState::kNormal;
  }
}

}  // namespace

TPLMainForm::TPLMainForm(platform::Control* parent_window) : TPLWin(parent_window) {
  if (platform::Application::instance() == nullptr) {
    application_ = std::make_unique<platform::Application>();
    is_main_window_ = true;
    application_->shutdown_query = [this] {
      fire_empty(shutdown_query);
      read_integer(may_shut_down);  // the answer is yes whatever it says
    };
  }
  auto form = std::make_unique<platform::Form>(as_form(parent_window));
  form->close_requested = [this](bool forced) { closing(forced); };
  form->first_shown = [this] { first_showing(); };
  // The window manager frames the window only after its first showing: centre it again then.
  form->frame_known = [this] {
    if (shown_once_ && placement_rule != nullptr) placement_rule(*this, Placement::opening);
  };
  set_control(std::move(form));
  register_start_action(&TPLMainForm::start, this);
}

TPLMainForm::~TPLMainForm() {
  unregister_start_actions(this);
  // The window goes before the application object that the main window made.
  set_control(nullptr);
  application_.reset();
}

platform::Form* TPLMainForm::form() const { return static_cast<platform::Form*>(control()); }

void TPLMainForm::create_window() {
  platform::Form* f = form();
  f->set_border_style(platform_border_style(border_style));
  f->set_caption(caption);
  f->set_icon(icon);
  if (is_main_window_) application_->set_icon(icon);
  f->set_drag_by_client_area(drag_by_client_area);
  // Created hidden: the start action shows it.
  const bool shown = visible;
  visible = false;
  TPLWin::create_window();
  if (client_size)
    f->set_client_size(width != 0 ? width : f->client_width(),
                       height != 0 ? height : f->client_height());
  if (placement_rule != nullptr) placement_rule(*this, Placement::opening);
  visible = shown;
  if (opacity != 255) f->set_opacity(opacity);
}

void TPLMainForm::start(void* element) {
  auto* self = static_cast<TPLMainForm*>(element);
  fire_empty(self->creation_event);
  if (self->visible) {
    self->show_window();
  } else {
    self->form()->set_visible(false);
  }
}

void TPLMainForm::first_showing() {
  if (window_state != WindowState::kNormal)
    form()->set_window_state(platform_window_state(window_state));
  // Centred again with the final size: a status bar may have made the window taller.
  if (placement_rule != nullptr) placement_rule(*this, Placement::opening);
  shown_once_ = true;
}

void TPLMainForm::show_window() {
  platform::Form* f = form();
  f->set_visible(true);
  f->bring_to_front();
  if (enabled) f->set_focus();
}

void TPLMainForm::hide_window() { form()->set_visible(false); }

void TPLMainForm::set_visible(TData& record, uint16_t) {
  visible = !(record.kind == TData::kInteger && record.integer == 0);
  if (visible) {
    window_to_return_to_ = platform::last_focused_window();
    show_window();
  } else {
    hide_window();
    if (!window_to_return_to_.empty()) window_to_return_to_.post_activate();
    window_to_return_to_.reset();
  }
}

void TPLMainForm::closing(bool forced) {
  if (!forced && read_integer(may_close) != 0) return;
  for (platform::Form* owned : form()->owned_forms()) owned->close(true);
  if (!window_to_return_to_.empty()) window_to_return_to_.post_activate();
  window_to_return_to_.reset();
  visible = false;
  if (is_main_window_) {
    fire_empty(close_event);
    if (placement_rule != nullptr) placement_rule(*this, Placement::closing);
    hide_window();
    application_->quit();
  } else {
    // Never destroyed: the window keeps its content and shows again as it was.
    hide_window();
    if (placement_rule != nullptr) placement_rule(*this, Placement::closing);
  }
}

void TPLMainForm::enable_keyboard_navigation() { form()->enable_keyboard_navigation(); }

void centre_on_screen(TPLMainForm& window, TPLMainForm::Placement when) {
  if (when != TPLMainForm::Placement::opening) return;
  const platform::ScreenSize screen = platform::primary_screen_size();
  platform::Control* c = window.control();
  int width = c->width();
  int height = c->height();
  // The frame really drawn is what gets centred; until it is known, the nominal one.
  if (platform::Form* form = window.form()) {
    const platform::Form::FrameExtents frame = form->frame_extents();
    width = form->client_width() + frame.left + frame.right;
    height = form->client_height() + frame.top + frame.bottom;
  }
  window.left = (screen.width - width) / 2;
  window.top = (screen.height - height) / 2;
  c->set_position(window.left, window.top);
}
