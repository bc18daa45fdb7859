// Time to the first frame the X server has, read from outside the program: starts the
// program given on the command line on $DISPLAY, watches the root window for the program's
// top-level windows, and waits for the first damage (a drawing into a mapped window) after
// its map. Qt's windows have no background of their own, so the server draws nothing into
// them at the map: the first damage is the program's first painted frame.
// Prints the program's own report line with `exec_ms`, `mapped_ms` and `frame_ms` added,
// each measured from the fork; the program's `main_mono_ms` gives the same from main.
//   bench_first_frame PROGRAM [ARGS...]

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

double mono_ms(Clock::time_point t) {
  return std::chrono::duration<double, std::milli>(t.time_since_epoch()).count();
}

// Windows that vanish between their creation and our request on them are no fault.
int ignore_errors(Display*, XErrorEvent*) { return 0; }

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s PROGRAM [ARGS...]\n", argv[0]);
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "no X display\n");
    return 2;
  }
  int damage_event = 0;
  int damage_error = 0;
  if (!XDamageQueryExtension(display, &damage_event, &damage_error)) {
    std::fprintf(stderr, "the X server has no DAMAGE extension\n");
    return 2;
  }
  XSetErrorHandler(ignore_errors);
  const Window root = DefaultRootWindow(display);
  XSelectInput(display, root, SubstructureNotifyMask);
  XSync(display, False);

  int out[2];
  if (pipe(out) != 0) return 2;
  const Clock::time_point forked = Clock::now();
  const pid_t child = fork();
  if (child == 0) {
    dup2(out[1], STDOUT_FILENO);
    close(out[0]);
    close(out[1]);
    execv(argv[1], argv + 1);
    _exit(127);
  }
  close(out[1]);

  std::set<Window> mapped;
  double mapped_ms = -1;
  double frame_ms = -1;
  const int fd = ConnectionNumber(display);
  while (frame_ms < 0 && Clock::now() - forked < std::chrono::seconds(10)) {
    if (XPending(display) == 0) {
      pollfd p{fd, POLLIN, 0};
      poll(&p, 1, 100);
      continue;
    }
    XEvent event;
    XNextEvent(display, &event);
    const Clock::time_point now = Clock::now();
    if (event.type == CreateNotify) {
      // Watched from creation on, so no drawing slips past between the map and our request.
      XDamageCreate(display, event.xcreatewindow.window, XDamageReportNonEmpty);
      XFlush(display);
    } else if (event.type == MapNotify && event.xmap.event == root) {
      mapped.insert(event.xmap.window);
      if (mapped_ms < 0)
        mapped_ms = std::chrono::duration<double, std::milli>(now - forked).count();
    } else if (event.type == damage_event + XDamageNotify) {
      const auto* damage = reinterpret_cast<const XDamageNotifyEvent*>(&event);
      if (mapped.count(damage->drawable) != 0)
        frame_ms = std::chrono::duration<double, std::milli>(now - forked).count();
    }
  }
  // The program reports once it has settled, which may come after its first frame.
  std::string report;
  while (report.find('\n') == std::string::npos &&
         Clock::now() - forked < std::chrono::seconds(10)) {
    pollfd p{out[0], POLLIN, 0};
    if (poll(&p, 1, 100) <= 0) continue;
    char buffer[512];
    const ssize_t n = read(out[0], buffer, sizeof buffer);
    if (n <= 0) break;
    report.append(buffer, static_cast<std::size_t>(n));
  }
  kill(child, SIGTERM);
  int status = 0;
  waitpid(child, &status, 0);
  report.resize(std::min(report.size(), report.find('\n')));
  if (frame_ms < 0 || report.empty()) {
    std::fprintf(stderr, "no frame seen from %s\n", argv[1]);
    return 1;
  }
  std::printf("%s fork_mono_ms=%.3f mapped_ms=%.3f frame_ms=%.3f\n", report.c_str(),
              mono_ms(forked), mapped_ms, frame_ms);
  XCloseDisplay(display);
  return 0;
}
