/*
 * Gathers text in pending_ and passes it to a stream, or to a temporary file that takes its final
 * name only at the end. A filled temp_ marks a file still unfinished: finish() renames it and
 * clears the member, otherwise the destructor deletes it. The signal handler keeps just a pointer
 * to the characters of temp_, so that string must not change while it is registered.
 */
#include "output.hpp"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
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
#include "signals.hpp"

#ifndef O_BINARY
#define O_BINARY 0
#endif

namespace cli {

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
    // O_EXCL refuses a name that exists, so a leftover ending in -0.part moves the next try to
    // -1.part instead of being overwritten.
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
  // Pending text is not written here: a caller must reach flush() or finish() first.
  if (temp_.empty()) return;
  if (file_) std::fclose(file_);
  std::remove(temp_.c_str());
  remove_on_signals(nullptr);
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
  // Cleared before the close, since fclose() ends the stream even when it fails and the destructor
  // would close it again.
  file_ = nullptr;
  if (std::fclose(file) != 0) fail("cannot write", errno);
  std::error_code error;
  std::filesystem::rename(temp_, name_, error);
  if (error) fail("cannot rename the finished file into place", error.message());
  remove_on_signals(nullptr);
  temp_.clear();
}

void Output::fail(const char* what, int error) {
  // An errno of 0 becomes EIO, so the message cannot read as success.
  fail(what, std::string(std::strerror(error ? error : EIO)));
}

void Output::fail(const char* what, const std::string& reason) {
  throw WriteError(name_ + ": " + what + ": " + reason);
}

}  // namespace cli
