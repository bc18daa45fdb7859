// The command-line cutter on any bytes. Cut straight from a raw line, the first argument is
// a piece of that line (or that piece without its surrounding quotes). Built from an argv
// (the bytes split at zero bytes) whose arguments hold no quote, the line gives back the
// first non-empty argument after the program name, whatever that name: empty arguments
// become "" pairs, which are skipped.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/command_line.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  const std::string cut = platform::first_argument(bytes);
  const std::string_view line = bytes.substr(0, bytes.find('\0'));
  if (line.find(cut) == std::string_view::npos &&
      line.find('"' + cut + '"') == std::string_view::npos)
    std::abort();

  std::vector<std::string> args;
  std::size_t start = 0;
  while (args.size() < 64) {
    const std::size_t end = bytes.find('\0', start);
    args.emplace_back(bytes.substr(start, end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  const std::string raw = platform::raw_command_line(static_cast<int>(args.size()), argv.data());
  const std::string first = platform::first_argument(raw);
  if (bytes.find('"') != std::string_view::npos) return 0;
  std::string expected;
  for (std::size_t i = 1; i < args.size(); ++i) {
    if (!args[i].empty()) {
      expected = args[i];
      break;
    }
  }
  if (first != expected) std::abort();
  return 0;
}
