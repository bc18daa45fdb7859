#include "stream_lines.hpp"

#include <cerrno>
#include <cstring>

#include "codes/formats.hpp"
#include "codes/parse.hpp"
#include "signals.hpp"

#ifdef _WIN32
#include <io.h>
#else
#include <poll.h>
#include <unistd.h>
#endif

namespace cli {

StreamLines::StreamLines(std::FILE* file, std::function<void()> idle)
    : file_(file),
      fd_(fileno(file)),
      idle_(std::move(idle)),
      buffer_(std::make_unique<char[]>(kCapacity)) {
  if (fd_ >= 0) wake_ = end_input_on_signals();
}

std::size_t StreamLines::read_some(char* into, std::size_t size) {
  if (fd_ < 0) {  // a stream in memory: all of it is ready
    const std::size_t got = std::fread(into, 1, size, file_);
    if (got == 0 && std::ferror(file_))
      throw codes::InputError(std::string("read failed: ") + std::strerror(errno));
    return got;
  }
#ifdef _WIN32
  // No way to ask a console or pipe whether a read would wait without the window layer:
  // what is pending goes out before every read.
  idle_();
  const int got = _read(fd_, into, static_cast<unsigned>(size));
#else
  // The input, and the pipe a signal writes to (see signals.hpp).
  pollfd ready[2] = {{fd_, POLLIN, 0}, {wake_, POLLIN, 0}};
  const nfds_t watched = wake_ >= 0 ? 2 : 1;
  if (::poll(ready, watched, 0) == 0) {
    idle_();
    while (::poll(ready, watched, -1) < 0 && errno == EINTR) continue;
  }
  if (input_ended_by() != 0) return 0;
  ssize_t got;
  do got = ::read(fd_, into, size);
  while (got < 0 && errno == EINTR && input_ended_by() == 0);
  if (got < 0 && input_ended_by() != 0) return 0;
#endif
  if (got < 0) throw codes::InputError(std::string("read failed: ") + std::strerror(errno));
  return static_cast<std::size_t>(got);
}

bool StreamLines::next(std::string_view& line) {
  char* const data = buffer_.get();
  // The rest of a line that was too long, up to its end.
  while (discarding_) {
    const void* found = std::memchr(data + start_, '\n', end_ - start_);
    if (found) {
      start_ = static_cast<std::size_t>(static_cast<const char*>(found) - data) + 1;
      discarding_ = false;
      break;
    }
    start_ = end_ = 0;
    if (eof_) return false;
    end_ = read_some(data, kCapacity);
    eof_ = end_ == 0;
    if (eof_) discarding_ = false;
  }
  while (true) {
    const void* found = std::memchr(data + start_, '\n', end_ - start_);
    if (found) {
      const auto end = static_cast<std::size_t>(static_cast<const char*>(found) - data);
      return take(line, end, end + 1);
    }
    if (end_ - start_ > codes::kMaxLine) break;
    if (eof_) {
      // A line cut short by a signal is dropped: it is not what was sent.
      if (start_ == end_ || input_ended_by() != 0) return false;
      return take(line, end_, end_);
    }
    std::memmove(data, data + start_, end_ - start_);
    end_ -= start_;
    start_ = 0;
    const std::size_t got = read_some(data + end_, kCapacity - end_);
    end_ += got;
    eof_ = got == 0;
  }
  ++number_;
  discarding_ = true;
  start_ = end_ = 0;
  throw codes::InputError("line is over " + std::to_string(codes::kMaxLine) + " bytes", number_);
}

bool StreamLines::take(std::string_view& line, std::size_t end, std::size_t next) {
  ++number_;
  line = std::string_view(buffer_.get() + start_, end - start_);
  start_ = next;
  if (number_ == 1 && line.starts_with("\xEF\xBB\xBF")) line.remove_prefix(3);
  if (line.size() > codes::kMaxLine)
    throw codes::InputError("line is over " + std::to_string(codes::kMaxLine) + " bytes", number_);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return true;
}

}  // namespace cli
