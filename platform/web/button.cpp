#include "platform/button.hpp"

#include "platform/web/native.hpp"

using emscripten::val;

namespace platform {

Button::Button(Control* parent_window)
    : Control(
          web::adopt(web::make_element("button", "rc-button", val::undefined()), parent_window)) {
  NativeWindow& n = *native();
  n.element.set("type", std::string("button"));
  n.tab_stop = true;
  n.on_event = [this](const std::string& type, const val& event) {
    if (type == "click") {
      if (clicked) clicked();
      return false;
    }
    // The browser presses a focused button on Enter too; on the desktop only a default
    // button takes Enter, and the program has none.
    if (type == "keydown" && web::key_of(event) == "Enter" &&
        !native()->element["classList"].call<bool>("contains", std::string("rc-default")))
      return true;
    return false;
  };
  for (const char* type : {"click", "keydown"}) web::listen(n, type);
}

void Button::set_caption(std::string_view cp1251_text) {
  web::set_text(native()->element, cp1251_text);
}

std::string Button::caption() const { return web::cp1251_text(native()->element["textContent"]); }

void Button::set_default(bool is_default) {
  web::toggle_class(native()->element, "rc-default", is_default);
}

void Button::set_flat(bool flat) { web::toggle_class(native()->element, "rc-flat", flat); }

}  // namespace platform
