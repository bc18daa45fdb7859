// Start-up of two programs side by side: runs each N times, alternating, stdout to
// /dev/null, and prints the median wall time and the median CPU time (user + system, from
// the kernel's account of the child) of each, and their ratios. On a shared machine the
// CPU time is the steadier of the two: wall time also counts waiting for other work.
//   bench_cli_spawn N -- PROGRAM ARGS... -- FLOOR ARGS...
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

extern char** environ;

namespace {

struct Times {
  double wall_us;
  double cpu_us;
};

Times run_once(std::vector<char*>& argv, posix_spawn_file_actions_t* actions) {
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], actions, nullptr, argv.data(), environ) != 0) {
    std::perror(argv[0]);
    std::exit(2);
  }
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  const double us =
      std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
  const auto micros = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_usec);
  };
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "%s failed\n", argv[0]);
    std::exit(2);
  }
  return {us, micros(usage.ru_utime) + micros(usage.ru_stime)};
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 6) return 2;
  const int n = std::atoi(argv[1]);
  std::vector<char*> program, floor;
  int i = 3;
  for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) program.push_back(argv[i]);
  for (++i; i < argc; ++i) floor.push_back(argv[i]);
  program.push_back(nullptr);
  floor.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  std::vector<double> wall_a, wall_b, cpu_a, cpu_b;
  for (int k = 0; k < n; ++k) {
    const Times a = run_once(program, &actions), b = run_once(floor, &actions);
    wall_a.push_back(a.wall_us), cpu_a.push_back(a.cpu_us);
    wall_b.push_back(b.wall_us), cpu_b.push_back(b.cpu_us);
  }
  const double wa = median(wall_a), wb = median(wall_b), ca = median(cpu_a), cb = median(cpu_b);
  std::printf(
      "start-up median of %d runs: wall %.0f us, floor %.0f us, ratio %.2f; cpu %.0f us, floor "
      "%.0f us, ratio %.2f\n",
      n, wa, wb, wa / wb, ca, cb, ca / cb);
  return 0;
}
