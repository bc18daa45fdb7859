#pragma once
// One line of start-up figures for bench/run, printed by both start-up programs: wall time
// from main() and from the moment the application object exists, the process's CPU time
// and its peak resident memory, all taken once the window has settled and painted.

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace bench {

using StartClock = std::chrono::steady_clock;

// CPU time of the whole process (all threads) so far, in milliseconds.
inline double process_cpu_ms() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_utime.tv_sec * 1e3 + usage.ru_utime.tv_usec / 1e3 + usage.ru_stime.tv_sec * 1e3 +
         usage.ru_stime.tv_usec / 1e3;
}

// Taken first thing in main(): loading the libraries before it is the same for both programs.
struct StartMark {
  StartClock::time_point wall = StartClock::now();
  double cpu_ms = process_cpu_ms();
};

inline void print_startup_report(const char* scenario, const StartMark& at_main,
                                 StartClock::time_point app_made) {
  const StartClock::time_point now = StartClock::now();
  const double cpu_ms = process_cpu_ms() - at_main.cpu_ms;
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto ms = [](StartClock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
  };
  // main_mono_ms: main's moment on the monotonic clock, which bench_first_frame shares.
  std::printf("%s wall_ms=%.3f after_app_ms=%.3f cpu_ms=%.3f maxrss_kb=%ld main_mono_ms=%.3f\n",
              scenario, ms(now - at_main.wall), ms(now - app_made), cpu_ms, usage.ru_maxrss,
              ms(at_main.wall.time_since_epoch()));
  std::fflush(stdout);
}

// Under bench_first_frame the window must stay until the X server has its first frame:
// with RC_BENCH_HOLD set the program keeps running its loop until it is ended.
inline bool hold_asked() { return std::getenv("RC_BENCH_HOLD") != nullptr; }

}  // namespace bench
