#include "platform/label.hpp"

#include <cmath>

#include "platform/web/native.hpp"

using emscripten::val;

namespace platform {

Label::Label(Control* parent_window)
    : Control(web::adopt(web::make_element("div", "rc-label", val::undefined()), parent_window)) {}

void Label::set_text(std::string_view cp1251_text) {
  text_ = std::string(cp1251_text);
  // textContent shows "&" as it is; CR LF breaks the line under white-space: pre.
  native()->element.set("textContent", web::js_text(cp1251_text));
}

std::string Label::text() const { return text_; }

void Label::set_alignment(TextAlign alignment) {
  native()->element["style"].set("textAlign", web::css_align(alignment));
}

void Label::set_multi_line(bool multi_line) {
  native()->element["classList"].call<void>("toggle", std::string("rc-multi"), multi_line);
}

TextExtent Label::text_extent() const {
  // Measured as one line in the label's own font, off the page's flow.
  val probe = web::make_element("span", "rc-probe", web::document()["body"]);
  probe["style"].set("font", native()->element["style"]["font"]);
  probe.set("textContent", web::js_text(text_));
  const val box = probe.call<val>("getBoundingClientRect");
  const TextExtent extent{static_cast<int>(std::ceil(box["width"].as<double>())),
                          static_cast<int>(std::ceil(box["height"].as<double>()))};
  probe.call<void>("remove");
  return extent;
}

}  // namespace platform
