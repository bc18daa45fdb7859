// Turns the readable protocol text (UTF-8, one line per line) into the stored form:
// Windows-1251, lines joined by CR LF, no break after the last line, one zero byte at the
// end. A character outside Windows-1251 or a tab stops the build instead of slipping in.
//   make_text <input.txt> <output.bin>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/cp1251.hpp"
#include "res/tools/raster.hpp"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_text <input.txt> <output.bin>\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  const std::string utf8((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in && !in.eof()) {
    std::fprintf(stderr, "make_text: cannot read %s\n", argv[1]);
    return 1;
  }

  // The source file ends with one newline like any text file; it is not part of the text.
  std::string_view text = utf8;
  if (text.ends_with('\n')) text.remove_suffix(1);

  std::vector<uint8_t> out;
  std::size_t pos = 0;
  int line = 1;
  while (pos < text.size()) {
    if (text[pos] == '\r') {  // a checkout with CR LF endings gives the same bytes
      ++pos;
      continue;
    }
    if (text[pos] == '\n') {
      out.push_back('\r');
      out.push_back('\n');
      ++pos;
      ++line;
      continue;
    }
    const char32_t cp = cp1251::next_utf8(text, pos);
    const int byte = cp1251::from_unicode(cp);
    if (byte < 0 || cp == U'\t' || cp == 0) {
      std::fprintf(stderr, "make_text: line %d: character U+%04X cannot be stored\n", line,
                   static_cast<unsigned>(cp));
      return 1;
    }
    out.push_back(static_cast<uint8_t>(byte));
  }
  out.push_back(0);

  if (!raster::write_file(argv[2], out)) {
    std::fprintf(stderr, "make_text: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
