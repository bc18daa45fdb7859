#pragma once
// One line of start-up figures, printed by both Windows start-up programs once the window
// has settled and painted: wall time from main(), the process's CPU time and its peak
// working set (under Wine: the Windows view of the process, Wine's own DLLs included).
// Then the same programs time jumper changes on the settled window (posted_message_us).

#include <windows.h>
// GetProcessMemoryInfo and the common controls need the types of <windows.h> first.
#include <commctrl.h>
#include <psapi.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace bench {

using StartClock = std::chrono::steady_clock;

inline double process_cpu_ms() {
  FILETIME created, ended, kernel, user;
  GetProcessTimes(GetCurrentProcess(), &created, &ended, &kernel, &user);
  const auto ticks = [](FILETIME t) {
    return (static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
  };
  return static_cast<double>(ticks(kernel) + ticks(user)) / 1e4;  // 100 ns ticks
}

struct StartMark {
  StartClock::time_point wall = StartClock::now();
  double cpu_ms = process_cpu_ms();
};

// Handles everything waiting, paints included.
inline void drain() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

// The median time, in microseconds, from a posted message to the end of its handling, over
// `runs` rounds. `post(i)` posts round i's message; the clock starts once it has returned
// and stops when the one posted message has been dispatched (paints and other queued work
// come after, outside the clock). `check(i)` then says whether the round did its work.
template <class Post, class Check>
double posted_message_us(int runs, Post post, Check check) {
  std::vector<double> samples;
  for (int i = 0; i < runs; ++i) {
    drain();
    post(i);
    const auto start = StartClock::now();
    MSG msg;
    if (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE | PM_QS_POSTMESSAGE)) DispatchMessageW(&msg);
    samples.push_back(std::chrono::duration<double, std::micro>(StartClock::now() - start).count());
    if (!check(i)) {
      std::fprintf(stderr, "round %d of the posted changes did not change the text\n", i);
      return -1;
    }
  }
  std::sort(samples.begin(), samples.end());
  return samples[samples.size() / 2];
}

// Moments of the start-up's phases, printed after the report as milliseconds each phase
// took. With RC_BENCH_MARKS set each moment also asks Wine's server for an event named
// "rc-mark-" + the phase, so that a trace of the server's requests (wineserver -d1) can be
// cut into the same phases.
class Phases {
 public:
  explicit Phases(const StartMark& at_main)
      : last_(at_main.wall), marks_(std::getenv("RC_BENCH_MARKS") != nullptr) {}
  void mark(const char* name) {
    const auto now = StartClock::now();
    if (marks_) {
      char event[64];
      std::snprintf(event, sizeof event, "rc-mark-%s", name);
      if (HANDLE h = OpenEventA(SYNCHRONIZE, FALSE, event)) CloseHandle(h);
    }
    std::snprintf(line_ + used_, sizeof line_ - used_, " %s_ms=%.3f", name,
                  std::chrono::duration<double, std::milli>(now - last_).count());
    used_ = std::strlen(line_);
    last_ = now;
  }
  void print(const char* scenario) const {
    std::printf("%s_phases%s\n", scenario, line_);
    std::fflush(stdout);
  }

 private:
  StartClock::time_point last_;
  bool marks_;
  char line_[512] = {};
  std::size_t used_ = 0;
};

inline void print_jumper_report(const char* scenario, double jumper_us) {
  std::printf("%s jumper_us=%.2f\n", scenario, jumper_us);
  std::fflush(stdout);
}

inline void print_startup_report(const char* scenario, const StartMark& at_main) {
  const double wall_ms =
      std::chrono::duration<double, std::milli>(StartClock::now() - at_main.wall).count();
  PROCESS_MEMORY_COUNTERS memory{};
  memory.cb = sizeof memory;
  GetProcessMemoryInfo(GetCurrentProcess(), &memory, sizeof memory);
  std::printf("%s wall_ms=%.3f cpu_ms=%.3f peak_kb=%llu\n", scenario, wall_ms,
              process_cpu_ms() - at_main.cpu_ms,
              static_cast<unsigned long long>(memory.PeakWorkingSetSize / 1024));
  std::fflush(stdout);
}

}  // namespace bench
