// What the application object keeps the same on every backend: the one instance and the
// `running` / `terminated` flags around the backend's loop.
#include "platform/application.hpp"

namespace platform {

namespace {

Application* g_instance = nullptr;

}  // namespace

Application::Application() : impl_(open(*this)) { g_instance = this; }

Application::~Application() {
  impl_.reset();
  if (g_instance == this) g_instance = nullptr;
  terminated_ = true;
  running_ = false;
}

Application* Application::instance() { return g_instance; }

void Application::run() {
  running_ = true;
  // A quit taken before the loop started (delivered by a test's pump, say) leaves nothing
  // to run.
  if (!terminated_) run_loop();
  terminated_ = true;
  running_ = false;
}

}  // namespace platform
