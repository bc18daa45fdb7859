#include "platform/application.hpp"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include "platform/command_line.hpp"
#include "platform/loop.hpp"
#include "platform/picture.hpp"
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

}  // namespace platform
