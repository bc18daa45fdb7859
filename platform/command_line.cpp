#include "platform/command_line.hpp"

namespace platform {

namespace {

bool is_blank(char c) {
  const auto code = static_cast<unsigned char>(c);
  return code >= 1 && code <= 32;
}

// Cuts the argument that starts at or after `pos`; `pos` ends just behind it.
std::string_view next_argument(std::string_view line, std::size_t& pos) {
  while (pos < line.size()) {
    if (is_blank(line[pos])) {
      ++pos;
    } else if (line[pos] == '"' && pos + 1 < line.size() && line[pos + 1] == '"') {
      pos += 2;  // an empty pair where an argument would begin is no argument
    } else {
      break;
    }
  }
  const std::size_t start = pos;
  while (pos < line.size() && !is_blank(line[pos])) {
    if (line[pos] == '"') {
      ++pos;
      while (pos < line.size() && line[pos] != '"') ++pos;
      if (pos < line.size()) ++pos;  // the closing quote belongs to the stretch
    } else {
      ++pos;
    }
  }
  return line.substr(start, pos - start);
}

}  // namespace

std::string raw_command_line(int argc, char** argv) {
  std::string line;
  for (int i = 0; i < argc; ++i) {
    std::string_view arg = argv[i] != nullptr ? std::string_view(argv[i]) : std::string_view();
    // An empty program name (a caller of execve may pass one) would become a "" pair, which
    // the cutter skips, and the first argument would be taken for the name.
    if (i == 0 && arg.empty()) arg = "remote-codes";
    if (i > 0) line += ' ';
    bool quote = arg.empty();
    for (char c : arg) quote = quote || is_blank(c);
    if (quote) line += '"';
    line += arg;
    if (quote) line += '"';
  }
  return line;
}

std::string first_argument(std::string_view raw_line) {
  // A zero byte ends the line, as it ends the C string of a raw command line.
  raw_line = raw_line.substr(0, raw_line.find('\0'));
  std::size_t pos = 0;
  next_argument(raw_line, pos);  // the program's own name
  std::string_view arg = next_argument(raw_line, pos);
  if (arg.size() >= 2 && arg.front() == '"' && arg.back() == '"')
    arg = arg.substr(1, arg.size() - 2);
  return std::string(arg);
}

}  // namespace platform
