#include "platform/message_box.hpp"

#include <map>
#include <memory>
#include <string>

#include "platform/loop.hpp"
#include "platform/web/native.hpp"

using emscripten::val;

namespace platform {

void message_box(std::string_view cp1251_text, std::string_view cp1251_caption) {
  // No owner, one OK button; it stays on the page until it is dismissed (OK, Enter,
  // Escape, the close box). A page cannot wait for it: the call returns at once.
  val box = web::make_element("div", "rc-form rc-box", web::document()["body"]);
  box.call<void>("setAttribute", std::string("role"), std::string("alertdialog"));
  box.call<void>("setAttribute", std::string("aria-label"), web::js_text(cp1251_caption));
  val caption = web::make_element("div", "rc-caption", box);
  web::make_element("span", "rc-title", caption).set("textContent", web::js_text(cp1251_caption));
  val close_box = web::make_element("button", "rc-close", caption);
  close_box.set("type", std::string("button"));
  close_box.call<void>("setAttribute", std::string("aria-label"), std::string(web::kCloseName));
  val client = web::make_element("div", "rc-client", box);
  web::make_element("div", "rc-box-text", client).set("textContent", web::js_text(cp1251_text));
  val ok = web::make_element("button", "rc-box-ok", client);
  ok.set("type", std::string("button"));
  ok.set("textContent", std::string("OK"));

  // Each box on show keeps its own record until it is dismissed; a second box never takes
  // the first one's.
  static std::map<int, std::unique_ptr<NativeWindow>> boxes;
  std::unique_ptr<NativeWindow> made = web::adopt(box, nullptr);
  NativeWindow& record = *made;
  const int number = record.number;
  boxes[number] = std::move(made);
  record.on_event = [box, ok, close_box, number](const std::string& type, const val& event) {
    const std::string key = type == "keydown" ? web::key_of(event) : std::string();
    const bool dismiss = type == "click" ? ok.call<bool>("contains", event["target"]) ||
                                               close_box.call<bool>("contains", event["target"])
                                         : key == "Enter" || key == "Escape";
    if (!dismiss) return false;
    box.call<void>("remove");
    // The record goes once this event is through: it is the one running now.
    post([number] {
      const auto found = boxes.find(number);
      if (found == boxes.end()) return;
      web::forget(*found->second);
      boxes.erase(found);
    });
    return true;
  };
  web::listen(record, "click");
  web::listen(record, "keydown");
  web::document()["body"].call<void>("appendChild", box);
  ok.call<void>("focus");
}

}  // namespace platform
