/*
 * Carries a control's state to its page element. Position, size and the Tab flag live in the
 * NativeWindow record, which web::place turns into layout, while visibility and the enabled state
 * are read back from the element itself. Colours go through resolve_colour before they become CSS.
 * Showing a hidden window also runs web::form_shown, which repaints, raises and places it.
 */
#include "platform/control.hpp"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include "platform/form.hpp"
#include "platform/web/native.hpp"

using emscripten::val;

// clang-format off
EM_JS(bool, rc_visible, (emscripten::EM_VAL handle), {
  const element = Emval.toValue(handle);
  return element.isConnected && element.style.display !== "none";
});

EM_JS(void, rc_set_disabled, (emscripten::EM_VAL handle, bool disabled), {
  Emval.toValue(handle).disabled = disabled;
});

// The strings are copied into the page during the call, so the caller's buffers need not outlive
// it.
EM_JS(void, rc_set_font, (emscripten::EM_VAL handle, const char* font, const char* decoration,
                          const char* colour), {
  const style = Emval.toValue(handle).style;
  style.font = UTF8ToString(font);
  style.textDecoration = UTF8ToString(decoration);
  style.color = UTF8ToString(colour);
});
// clang-format on

namespace platform {

RgbColour resolve_colour(uint32_t colour_value) {
  if (is_system_colour(colour_value)) {
    // The page has no desktop palette: the classic Windows one stands in.
    switch (system_colour_index(colour_value)) {
      case 5:  // COLOR_WINDOW
        return {255, 255, 255};
      case 8:   // COLOR_WINDOWTEXT
      case 18:  // COLOR_BTNTEXT
        return {0, 0, 0};
      default:  // COLOR_BTNFACE
        return {240, 240, 240};
    }
  }
  return rgb_of(colour_value);
}

Control::Control(std::unique_ptr<NativeWindow> native) : native_(std::move(native)) {}

// The record is still alive here: members are destroyed only after this body has run.
Control::~Control() {
  web::forget(*native_);
  native_->element.call<void>("remove");
}

void Control::set_colour(uint32_t colour_value) {
  colour_ = colour_value;
  apply_colour(resolve_colour(colour_value));
}

// Paints the client area, not the element: in a Form these differ, so its caption bar keeps its
// own colour.
void Control::apply_colour(const RgbColour& colour) {
  web::set_style(native_->client, "backgroundColor", web::css_colour(colour));
}

void Control::set_font(const FontRecord& font) {
  // Underline wins when both bits are set: style 12 gives "underline".
  const char* decoration = (font.style & 4) != 0   ? "underline"
                           : (font.style & 8) != 0 ? "line-through"
                                                   : "none";
  rc_set_font(native_->element.as_handle(), web::css_font(font).c_str(), decoration,
              web::css_colour(resolve_colour(font.colour)).c_str());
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

// An empty display drops the inline value, so the stylesheet's own layout applies again.
void Control::set_visible(bool visible) {
  const bool was = this->visible();
  web::set_style(native_->element, "display", visible ? "" : "none");
  // Only a change from hidden to shown counts, so the old state is read before the style is
  // written.
  if (visible && !was && native_->form != nullptr) web::form_shown(*native_->form);
}

// Looks at this element's own inline style, not its parents': a control in a hidden window still
// reads as visible.
bool Control::visible() const {
  // An element taken off the page with its window (an owner's window destroyed) is gone.
  return rc_visible(native_->element.as_handle());
}

void Control::set_enabled(bool enabled) { rc_set_disabled(native_->element.as_handle(), !enabled); }

// An element with no "disabled" property gives undefined and so counts as enabled.
bool Control::enabled() const {
  const val disabled = native_->element["disabled"];
  return !(disabled.isTrue());
}

// Kept in the record alone; Form::tab_stops reads it anew at each Tab.
void Control::set_tab_stop(bool tab_stop) { native_->tab_stop = tab_stop; }

bool Control::tab_stop() const { return native_->tab_stop; }

void Control::set_sunken_edge(bool sunken) {
  web::toggle_class(native_->element, "rc-sunken", sunken);
}

// The native widget is made with the control.
void Control::create() {}

// One counter serves all controls, so the latest raised gets the highest number.
void Control::raise() {
  static int top = 0;
  web::set_style(native_->element, "zIndex", std::to_string(++top));
}

void Control::set_accessible_name(std::string_view cp1251_name) {
  web::set_attribute(native_->element, "aria-label", cp1251_name);
}

}  // namespace platform
