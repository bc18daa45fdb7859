#pragma once
// platform::Application: the one application object of the process, with the message loop
// and its two flags. It makes the toolkit's application object when none exists yet (tests
// make their own first and it is reused) and deletes only one it made itself.
//
// On Linux there is no hidden application window: the main form itself carries the
// program's one taskbar entry, with its caption and icon, and it disappears with that
// window. So the main form's caption and icon need not be copied anywhere, the entry's
// visibility is the main form's own, and nothing follows the main form's moves.

#include <functional>
#include <memory>

namespace platform {

class Icon;

// Library start-up, before anything of the program runs. The session's end or a kill is
// never refused and nothing needs saving: on Linux, SIGTERM, SIGHUP and SIGINT end the
// process at once with exit code 0, and so does a lost display connection, which makes the
// toolkit exit from inside the loop; the desktop learns the program's desktop-file name
// (Wayland ties the window to its menu entry and icon by it).
void start_up();

class Application {
 public:
  Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;
  ~Application();

  // The application object, or nullptr before the first main form made it.
  static Application* instance();

  bool running() const { return running_; }
  bool terminated() const { return terminated_; }

  // The message loop: sets `running`, sleeps between messages and ends when the posted
  // quit is taken; then `terminated` is set and `running` cleared.
  void run();
  // Posts the quit: the loop ends once it reaches it, after the messages posted earlier.
  void quit();

  // Default icon of every window that has none of its own.
  void set_icon(const Icon& icon);

  // Called when the desktop session asks whether it may end; the answer is always yes.
  std::function<void()> shutdown_query;

 private:
  // The backend's part, in its application.cpp: the toolkit's application object (or
  // window), made before the instance is set and let go of before it is cleared, and the
  // loop itself. The instance and the two flags are kept alike for every backend
  // (platform/application.cpp).
  struct Impl;
  static std::shared_ptr<Impl> open(Application& app);
  // Dispatches until the posted quit is taken.
  void run_loop();

  // Shared, not unique: platform/application.cpp lets go of it without seeing inside.
  std::shared_ptr<Impl> impl_;
  bool running_ = false;
  bool terminated_ = false;
};

}  // namespace platform
