#pragma once
// One line of start-up figures, printed by both Windows start-up programs once the window
// has settled and painted: wall time from main(), the process's CPU time and its peak
// working set (under Wine: the Windows view of the process, Wine's own DLLs included).

#include <windows.h>
// GetProcessMemoryInfo and the common controls need the types of <windows.h> first.
#include <commctrl.h>
#include <psapi.h>

#include <chrono>
#include <cstdio>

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
