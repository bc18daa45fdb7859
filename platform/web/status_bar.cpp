#include "platform/status_bar.hpp"

#include "platform/form.hpp"
#include "platform/web/native.hpp"

using emscripten::val;

namespace platform {

namespace {

// The line plus 4 px above and below: 22 px for the 14 px line of an 11 px font.
constexpr int kBarHeight = 22;

}  // namespace

StatusBar::StatusBar(Control* parent_window)
    : Control(web::adopt(web::make_element("div", "rc-status", val::undefined()), parent_window)),
      parent_(parent_window) {
  native()->element.call<void>("setAttribute", std::string("role"), std::string("status"));
  // Simple mode's three places: before the first tab left, after it centred, after a
  // second one right.
  for (const char* place : {"rc-left", "rc-centre", "rc-right"})
    web::make_element("span", place, native()->element);
}

// The page's window is not resized by the user: there is no grip to show.
void StatusBar::set_size_grip(bool) {}

void StatusBar::set_text(std::string_view cp1251_text) {
  native()->state = std::make_shared<std::string>(cp1251_text);
  const val parts = native()->element["children"];
  std::string_view rest = cp1251_text;
  for (int i = 0; i < 3; ++i) {
    const auto tab = i < 2 ? rest.find('\t') : std::string_view::npos;
    web::set_text(parts[i], rest.substr(0, tab));
    rest = tab == std::string_view::npos ? std::string_view() : rest.substr(tab + 1);
  }
}

std::string StatusBar::text() const {
  return native()->state ? *std::static_pointer_cast<std::string>(native()->state) : std::string();
}

int StatusBar::bar_height() const { return kBarHeight; }

void StatusBar::dock_to_bottom() {
  if (parent_ == nullptr) return;
  const NativeWindow& parent = *parent_->native();
  // The window's own size operations work on its outer size; growing that by the bar's
  // height grows the client area by the same amount.
  const int client_height =
      parent.form != nullptr ? parent_->height() - Form::kFrameHeight : parent_->height();
  parent_->set_size(parent_->width(), parent_->height() + kBarHeight);
  native()->element["classList"].call<void>("add", std::string("rc-docked"));
  set_position(0, client_height);
  set_size(parent.form != nullptr ? parent_->width() - Form::kFrameWidth : parent_->width(),
           kBarHeight);
  raise();
}

}  // namespace platform
