#include "platform/application.hpp"

#include <unistd.h>

#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <QSessionManager>
#include <csignal>
#include <cstdlib>

#include "platform/command_line.hpp"
#include "platform/loop.hpp"
#include "platform/picture.hpp"
#include "platform/qt/native.hpp"

namespace platform {

namespace {

// Qt keeps references to these for the whole life of its application object.
int g_argc = 1;
char g_arg0[] = "remote-codes";
char* g_argv[] = {g_arg0, nullptr};

extern "C" void end_at_once(int) { _exit(0); }

// The toolkit ends the process itself, with exit(1), when the display connection breaks
// while the loop runs. The program ends with 0 whichever way it ends, so an exit that comes
// from inside the running loop ends at once with 0. A normal end leaves the loop first.
extern "C" void exit_from_running_loop() {
  const Application* app = Application::instance();
  if (app != nullptr && app->running()) _exit(0);
}

}  // namespace

void start_up() {
  struct sigaction action {};
  action.sa_handler = end_at_once;
  sigemptyset(&action.sa_mask);
  for (int signal_number : {SIGTERM, SIGHUP, SIGINT}) sigaction(signal_number, &action, nullptr);
  std::atexit(exit_from_running_loop);
  QGuiApplication::setDesktopFileName(QStringLiteral("io.github.remote_codes.RemoteCodes"));
}

std::string program_command_line(int argc, char** argv) { return raw_command_line(argc, argv); }

struct Application::Impl {
  std::unique_ptr<QApplication> own_app;  // only when no application object existed
  QMetaObject::Connection commit_data;
  ~Impl() { QObject::disconnect(commit_data); }
};

std::shared_ptr<Application::Impl> Application::open(Application& app) {
  auto impl = std::make_shared<Impl>();
  if (QCoreApplication::instance() == nullptr)
    impl->own_app = std::make_unique<QApplication>(g_argc, g_argv);
  // Hiding the last window does not end the program; only the main window's close does.
  QApplication::setQuitOnLastWindowClosed(false);
  impl->commit_data =
      QObject::connect(qApp, &QGuiApplication::commitDataRequest, [&app](QSessionManager&) {
        if (app.shutdown_query) app.shutdown_query();
      });
  return impl;
}

// exec() returns once the quit is taken; anything else that ends it ends the run too.
void Application::run_loop() { QApplication::exec(); }

void Application::quit() {
  post([] {
    if (Application* app = Application::instance()) app->terminated_ = true;
    QCoreApplication::exit(0);
  });
}

void Application::set_icon(const Icon& icon) {
  if (icon.empty()) return;
  QApplication::setWindowIcon(QIcon(QPixmap::fromImage(*qt::image(icon))));
}

}  // namespace platform
