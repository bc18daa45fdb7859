#include "output.hpp"

#include <fcntl.h>
#include <sys/stat.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>

#ifdef _WIN32
#include <io.h>
#include <process.h>
#define rc_getpid _getpid
#else
#include <unistd.h>
#define rc_getpid getpid
#endif
#ifndef O_BINARY
#define O_BINARY 0
#endif

namespace cli {

namespace {

#ifndef _WIN32
// The file being written under its temporary name, for a signal that ends the run: Ctrl+C
// on `rtl_433 | remote-codes-cli import - -o FILE` must not leave ".FILE.PID-0.part".
std::atomic<const char*> g_temp{nullptr};

void remove_temp_and_end(int signal) {
  if (const char* temp = g_temp.load()) ::unlink(temp);
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

void remove_on_signals(const char* temp) {
  g_temp = temp;
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    struct sigaction current {};
    if (::sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN)
      continue;  // ignored by whoever started us (nohup): stays so
    std::signal(signal, remove_temp_and_end);
  }
  // A write over the file-size limit fails with EFBIG and is reported, instead of ending
  // the run at once.
  std::signal(SIGXFSZ, SIG_IGN);
}
#else
void remove_on_signals(const char*) {}
#endif

void forget_temp() {
#ifndef _WIN32
  g_temp = nullptr;
#endif
}

}  // namespace

Output::Output(const std::string& path) {
  if (path.empty() || path == "-") {
#ifdef _WIN32
    // Key files and samples are written byte for byte: no CR before each LF.
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    file_ = stdout;
    name_ = "standard output";
    return;
  }
  name_ = path;
  // ".NAME.PID-N.part" in the same folder: a rename within one file system is atomic.
  const std::filesystem::path target(path);
  // Appended piece by piece: gcc 12 warns (-Wrestrict) on "." + a temporary string.
  std::string stem(".");
  stem.append(target.filename().string()).append(".").append(std::to_string(rc_getpid()));
  for (int attempt = 0; attempt < 100 && !file_; ++attempt) {
    std::string name = stem;
    name.append("-").append(std::to_string(attempt)).append(".part");
    temp_ = (target.parent_path() / name).string();
    const int fd = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_BINARY, 0666);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) {
      const int error = errno;
      temp_.clear();
      fail("cannot write", error);
    }
    file_ = fdopen(fd, "wb");
  }
  if (!file_) {
    temp_.clear();
    fail("cannot write", EEXIST);
  }
  remove_on_signals(temp_.c_str());
}

Output::Output(std::FILE* file, std::string name) : file_(file), name_(std::move(name)) {}

Output::~Output() {
  if (temp_.empty()) return;
  if (file_) std::fclose(file_);
  std::remove(temp_.c_str());
  forget_temp();
}

void Output::flush() {
  if (!file_) return;  // a text kept in memory
  if (!pending_.empty() &&
      std::fwrite(pending_.data(), 1, pending_.size(), file_) != pending_.size())
    fail("cannot write", errno);
  pending_.clear();
  if (std::fflush(file_) != 0 || std::ferror(file_)) fail("cannot write", errno);
}

void Output::finish() {
  flush();
  if (temp_.empty()) return;
  std::FILE* file = file_;
  file_ = nullptr;
  if (std::fclose(file) != 0) fail("cannot write", errno);
  std::error_code error;
  std::filesystem::rename(temp_, name_, error);
  if (error) fail("cannot rename the finished file into place", error.message());
  forget_temp();
  temp_.clear();
}

void Output::fail(const char* what, int error) {
  fail(what, std::string(std::strerror(error ? error : EIO)));
}

void Output::fail(const char* what, const std::string& reason) {
  throw WriteError(name_ + ": " + what + ": " + reason);
}

}  // namespace cli
