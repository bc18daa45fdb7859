#include "signals.hpp"

#include <atomic>
#include <csignal>

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

namespace cli {

#ifndef _WIN32
namespace {

std::atomic<const char*> g_temp{nullptr};
volatile std::sig_atomic_t g_ended_by = 0;
int g_wake[2] = {-1, -1};

// Only async-signal-safe calls here: write, unlink, signal, raise.
void on_signal(int signal) {
  if (g_wake[1] >= 0 && g_ended_by == 0) {
    g_ended_by = signal;
    const char byte = 0;
    [[maybe_unused]] const auto written = ::write(g_wake[1], &byte, 1);
    return;
  }
  if (const char* temp = g_temp.load()) ::unlink(temp);
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

void install() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    struct sigaction current {};
    if (::sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN)
      continue;  // ignored by whoever started us (nohup): stays so
    struct sigaction action {};
    action.sa_handler = on_signal;
    sigemptyset(&action.sa_mask);
    ::sigaction(signal, &action, nullptr);
  }
  // A write over the file-size limit fails with EFBIG and is reported, instead of ending
  // the run at once.
  std::signal(SIGXFSZ, SIG_IGN);
}

}  // namespace

void remove_on_signals(const char* temp) {
  g_temp = temp;
  if (temp) install();
}

int end_input_on_signals() {
  if (g_wake[0] < 0) {
    if (::pipe(g_wake) != 0) return -1;
    for (const int fd : g_wake) {
      ::fcntl(fd, F_SETFD, FD_CLOEXEC);
      ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    }
    install();
  }
  return g_wake[0];
}

int input_ended_by() { return g_ended_by; }
#else
void remove_on_signals(const char*) {}
int end_input_on_signals() { return -1; }
int input_ended_by() { return 0; }
#endif

}  // namespace cli
