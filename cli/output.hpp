#pragma once
// Where a command's output goes: standard output, or a file that appears only when it is
// complete. A file is written beside its final name under a temporary one and renamed into
// place by finish(), so a failed or interrupted run leaves the old file (or none), never a
// half-written one. Every write, flush and close is checked: a full disk or a closed
// standard output throws WriteError instead of passing for success.

#include <cstdio>
#include <stdexcept>
#include <string>
#include <string_view>

namespace cli {

class WriteError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Output {
 public:
  // "" or "-": standard output. Otherwise the file `path`, made by finish().
  explicit Output(const std::string& path = "");
  // An open stream that stays the caller's (benchmarks and fuzzing write to /dev/null);
  // with no stream, the text stays in pending().
  Output(std::FILE* file, std::string name);
  ~Output();
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;

  // Text waits here until about 64 KiB have gathered, or until flush().
  void write(std::string_view text) {
    pending_.append(text);
    if (pending_.size() >= kFlushAt) flush();
  }
  // The waiting text, for writers that append to it in place; call write({}) after.
  std::string& pending() { return pending_; }
  void flush();
  // Flushes, and for a file closes it and renames it into place.
  void finish();
  // "standard output" or the path, for messages.
  const std::string& name() const { return name_; }
  bool to_file() const { return !temp_.empty(); }

 private:
  static constexpr std::size_t kFlushAt = 64 * 1024;
  [[noreturn]] void fail(const char* what, int error);
  [[noreturn]] void fail(const char* what, const std::string& reason);
  std::FILE* file_ = nullptr;
  std::string name_;
  std::string temp_;  // the file being written, beside name_; empty for a stream
  std::string pending_;
};

}  // namespace cli
