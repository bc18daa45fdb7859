#pragma once
// Lines of a stream as they arrive. Reads whatever the input has ready (up to 64 KiB) and
// never waits for more than that, so a line from a live pipe is handed on as soon as it is
// complete; before it waits for input that is not there yet it runs `idle`, where the caller
// writes out what it has pending. A busy pipe or a file is always ready, so its output
// still goes out in large writes. SIGINT, SIGTERM and SIGHUP end the input as its end
// would (signals.hpp).

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "codes/formats.hpp"

namespace cli {

class StreamLines {
 public:
  StreamLines(std::FILE* file, std::function<void()> idle);
  // The next line without its "\n" or "\r\n", valid until the next call; false at the end.
  // A UTF-8 byte-order mark before the first line is dropped. Throws codes::InputError for
  // a line over codes::kMaxLine bytes (with its number; the next call goes on after it) or
  // a failed read (line 0).
  bool next(std::string_view& line);
  std::size_t number() const { return number_; }

 private:
  // Room for the longest line and a read of at least 64 KiB after it.
  static constexpr std::size_t kCapacity = codes::kMaxLine + 1 + 64 * 1024;
  bool take(std::string_view& line, std::size_t end, std::size_t next);
  std::size_t read_some(char* into, std::size_t size);
  std::FILE* file_;
  int fd_;
  int wake_ = -1;  // readable once a signal has ended the input
  std::function<void()> idle_;
  std::unique_ptr<char[]> buffer_;
  std::size_t start_ = 0, end_ = 0;
  std::size_t number_ = 0;
  bool eof_ = false;
  bool discarding_ = false;  // the rest of an over-long line is still to be skipped
};

}  // namespace cli
