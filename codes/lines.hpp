#pragma once
// Walks a text line by line, counting lines from 1, without the line end ("\n" or
// "\r\n"); a line over kMaxLine throws.

#include <cstddef>
#include <string_view>

namespace codes {

class Lines {
 public:
  explicit Lines(std::string_view text) : rest_(text) {}
  // The next line, or false at the end of the text.
  bool next(std::string_view& line);
  std::size_t number() const { return number_; }

 private:
  std::string_view rest_;
  std::size_t number_ = 0;
};

// The text without spaces and tabs at both ends.
std::string_view trim(std::string_view text);

}  // namespace codes
