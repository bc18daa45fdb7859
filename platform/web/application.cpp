#include "platform/application.hpp"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <map>

#include "platform/command_line.hpp"
#include "platform/loop.hpp"
#include "platform/message_box.hpp"
#include "platform/picture.hpp"
#include "platform/screen.hpp"
#include "platform/web/native.hpp"

using emscripten::val;

namespace platform {

// The page needs no library start-up: its end is the tab's end, and nothing needs saving.
void start_up() {}

namespace {

// The address's percent-encoding undone; text that is not valid percent-encoding ("%",
// "%zz") is an argument as it stands, as the desktop program takes any argument it does
// not know.
// clang-format off
EM_JS(emscripten::EM_VAL, rc_decoded, (const char* text), {
  const raw = UTF8ToString(text);
  let decoded = raw;
  try { decoded = decodeURIComponent(raw); } catch (e) {}
  return Emval.toHandle(decoded);
});

// Where the page's windows are placed: the part of the page on show (the visual viewport,
// narrower than the layout one while a phone's page is zoomed or overflows).
EM_JS(int, rc_screen_width, (), {
  return Math.floor(window.visualViewport ? visualViewport.width : document.documentElement.clientWidth);
});
EM_JS(int, rc_screen_height, (), {
  return Math.floor(window.visualViewport ? visualViewport.height : innerHeight);
});
// clang-format on

std::string decoded(const std::string& text) {
  return val::take_ownership(rc_decoded(text.c_str())).as<std::string>();
}

}  // namespace

// The page's address stands for the command line: "?ih" and "#/ih" give the switch "/ih"
// as its first argument. Anything else after "?" is an argument of its own, so "?IH" is
// "/IH" and starts the program, as it does on the desktop.
std::string program_command_line(int, char**) {
  const val location = val::global("location");
  std::string argument = location["search"].as<std::string>();
  if (argument.size() > 1) {
    argument = "/" + decoded(argument.substr(1));
  } else {
    argument = location["hash"].as<std::string>();
    argument = argument.size() > 1 ? decoded(argument.substr(1)) : std::string();
  }
  const std::string program = "remote-codes";
  if (argument.empty()) return program;
  char* argv[] = {const_cast<char*>(program.c_str()), argument.data(), nullptr};
  return raw_command_line(2, argv);
}

struct Application::Impl {};

std::shared_ptr<Application::Impl> Application::open(Application&) {
  return std::make_shared<Impl>();
}

// The page's own loop delivers every message from here on; main() is left without
// returning, and the program lives as long as the page.
void Application::run_loop() { emscripten_exit_with_live_runtime(); }

void Application::quit() {
  post([] {
    Application* app = Application::instance();
    if (app == nullptr) return;
    app->terminated_ = true;
    app->running_ = false;
  });
}

// Every window of the page shows the favicon; the main form sets it.
void Application::set_icon(const Icon&) {}

ScreenSize primary_screen_size() {
  // The page's viewport is the screen the windows are centred on.
  return {rc_screen_width(), rc_screen_height()};
}

// A CSS pixel is 1/96 inch whatever the screen; its density only sharpens the pictures.
int logical_dpi() { return 96; }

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
