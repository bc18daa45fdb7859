#include "platform/label.hpp"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include "core/cp1251.hpp"
#include "platform/web/native.hpp"

using emscripten::val;

// One call: the probe made, measured and taken away again.
// clang-format off
EM_JS(void, rc_measure, (emscripten::EM_VAL handle, const char* utf8_text, int* width,
                         int* height), {
  const probe = document.createElement("span");
  probe.className = "rc-probe";
  probe.style.font = Emval.toValue(handle).style.font;
  probe.textContent = UTF8ToString(utf8_text);
  document.body.appendChild(probe);
  const box = probe.getBoundingClientRect();
  HEAP32[width >> 2] = Math.ceil(box.width);
  HEAP32[height >> 2] = Math.ceil(box.height);
  probe.remove();
});

// The text with each word in a span of its own and the blanks between as plain text: drawn
// as the one string it is, while a narrow screen's layout can place the words of a pin
// caption ("А0 А1 ... А7") each over its own box.
EM_JS(void, rc_set_words, (emscripten::EM_VAL handle, const char* utf8_text), {
  const parts = UTF8ToString(utf8_text).split(/( +)/);
  Emval.toValue(handle).replaceChildren(...parts.filter((part) => part !== "").map((part) => {
    if (part[0] === " ") return document.createTextNode(part);
    const word = document.createElement("span");
    word.textContent = part;
    return word;
  }));
});
// clang-format on

namespace platform {

Label::Label(Control* parent_window)
    : Control(web::adopt(web::make_element("div", "rc-label", val::undefined()), parent_window)) {}

void Label::set_text(std::string_view cp1251_text) {
  text_ = std::string(cp1251_text);
  // The text shows "&" as it is; CR LF breaks the line under white-space: pre.
  rc_set_words(native()->element.as_handle(), cp1251::to_utf8(cp1251_text).c_str());
}

std::string Label::text() const { return text_; }

void Label::set_alignment(TextAlign alignment) {
  web::set_style(native()->element, "textAlign", web::css_align(alignment));
}

void Label::set_multi_line(bool multi_line) {
  web::toggle_class(native()->element, "rc-multi", multi_line);
}

TextExtent Label::text_extent() const {
  // Measured as one line in the label's own font, off the page's flow.
  TextExtent extent{};
  rc_measure(native()->element.as_handle(), cp1251::to_utf8(text_).c_str(), &extent.width,
             &extent.height);
  return extent;
}

}  // namespace platform
