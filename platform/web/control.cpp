#include "platform/control.hpp"

#include "platform/form.hpp"
#include "platform/web/native.hpp"

using emscripten::val;

namespace platform {

RgbColour resolve_colour(uint32_t colour_value) {
  if ((colour_value >> 24) == 0xFFu) {
    // The page has no desktop palette: the classic Windows one stands in.
    switch (colour_value & 0xFFu) {
      case 5:  // COLOR_WINDOW
        return {255, 255, 255};
      case 8:   // COLOR_WINDOWTEXT
      case 18:  // COLOR_BTNTEXT
        return {0, 0, 0};
      default:  // COLOR_BTNFACE
        return {240, 240, 240};
    }
  }
  return {static_cast<uint8_t>(colour_value & 0xFFu),
          static_cast<uint8_t>((colour_value >> 8) & 0xFFu),
          static_cast<uint8_t>((colour_value >> 16) & 0xFFu)};
}

int font_char_height(int points, int dpi) { return -((points * dpi + 36) / 72); }

Control::Control(std::unique_ptr<NativeWindow> native) : native_(std::move(native)) {}

Control::~Control() {
  web::forget(*native_);
  native_->element.call<void>("remove");
}

void Control::set_colour(uint32_t colour_value) {
  colour_ = colour_value;
  apply_colour(resolve_colour(colour_value));
}

void Control::apply_colour(const RgbColour& colour) {
  native_->client["style"].set("backgroundColor", web::css_colour(colour));
}

void Control::set_font(const FontRecord& font) {
  val style = native_->element["style"];
  style.set("font", web::css_font(font));
  style.set("textDecoration", std::string((font.style & 4) != 0   ? "underline"
                                          : (font.style & 8) != 0 ? "line-through"
                                                                  : "none"));
  style.set("color", web::css_colour(resolve_colour(font.colour)));
}

void Control::set_position(int left, int top) {
  native_->left = left;
  native_->top = top;
  web::place(*native_);
}

void Control::set_size(int width, int height) {
  // 0 keeps the current value.
  if (width != 0) native_->width = width;
  if (height != 0) native_->height = height;
  web::place(*native_);
}

int Control::left() const { return native_->left; }
int Control::top() const { return native_->top; }
int Control::width() const { return native_->width; }
int Control::height() const { return native_->height; }

void Control::set_visible(bool visible) {
  const bool was = this->visible();
  native_->element["style"].set("display", std::string(visible ? "" : "none"));
  if (visible && !was && native_->form != nullptr) web::form_shown(*native_->form);
}

bool Control::visible() const {
  // An element taken off the page with its window (an owner's window destroyed) is gone.
  return native_->element["isConnected"].isTrue() &&
         native_->element["style"]["display"].as<std::string>() != "none";
}

void Control::set_enabled(bool enabled) { native_->element.set("disabled", !enabled); }

bool Control::enabled() const {
  const val disabled = native_->element["disabled"];
  return !(disabled.isTrue());
}

void Control::set_tab_stop(bool tab_stop) { native_->tab_stop = tab_stop; }

bool Control::tab_stop() const { return native_->tab_stop; }

void Control::set_sunken_edge(bool sunken) {
  native_->element["classList"].call<void>("toggle", std::string("rc-sunken"), sunken);
}

// The native widget is made with the control.
void Control::create() {}

void Control::raise() {
  static int top = 0;
  native_->element["style"].set("zIndex", ++top);
}

void Control::set_accessible_name(std::string_view cp1251_name) {
  native_->element.call<void>("setAttribute", std::string("aria-label"), web::js_text(cp1251_name));
}

}  // namespace platform
