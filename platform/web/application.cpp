#include "platform/application.hpp"

#include <emscripten/emscripten.h>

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

// The page's address stands for the command line: "?ih" and "#/ih" give the switch "/ih"
// as its first argument. Anything else after "?" is an argument of its own, so "?IH" is
// "/IH" and starts the program, as it does on the desktop.
std::string program_command_line(int, char**) {
  const val location = val::global("location");
  std::string argument = location["search"].as<std::string>();
  if (argument.size() > 1) {
    argument = "/" + val::global("decodeURIComponent")(argument.substr(1)).as<std::string>();
  } else {
    argument = location["hash"].as<std::string>();
    argument = argument.size() > 1
                   ? val::global("decodeURIComponent")(argument.substr(1)).as<std::string>()
                   : std::string();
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
  const val window = val::global("window");
  return {window["innerWidth"].as<int>(), window["innerHeight"].as<int>()};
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
  close_box.call<void>("setAttribute", std::string("aria-label"), std::string("Close"));
  val client = web::make_element("div", "rc-client", box);
  web::make_element("div", "rc-box-text", client).set("textContent", web::js_text(cp1251_text));
  val ok = web::make_element("button", "rc-box-ok", client);
  ok.set("type", std::string("button"));
  ok.set("textContent", std::string("OK"));

  static std::unique_ptr<NativeWindow> record;
  record = web::adopt(box, nullptr);
  record->on_event = [box, ok, close_box](const std::string& type, const val& event) {
    const bool dismiss = type == "click" ? ok.call<bool>("contains", event["target"]) ||
                                               close_box.call<bool>("contains", event["target"])
                                         : event["key"].as<std::string>() == "Enter" ||
                                               event["key"].as<std::string>() == "Escape";
    if (dismiss) box.call<void>("remove");
    return dismiss;
  };
  web::listen(*record, "click");
  web::listen(*record, "keydown");
  web::document()["body"].call<void>("appendChild", box);
  ok.call<void>("focus");
}

}  // namespace platform
