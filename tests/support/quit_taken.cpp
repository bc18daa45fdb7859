// driver::quit_taken for the backends whose loop marks a taken quit on the application
// object (Qt, the page); the Windows driver sees the WM_QUIT in its own pump instead.
#include "platform/application.hpp"
#include "support/driver.hpp"

namespace driver {

bool quit_taken() {
  // The quit sets the application object's `terminated`; each object is told once.
  static const platform::Application* told = nullptr;
  const platform::Application* app = platform::Application::instance();
  if (app == nullptr || !app->terminated() || app == told) return false;
  told = app;
  return true;
}

}  // namespace driver
