#include "import.hpp"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

#include "codes/code.hpp"
#include "codes/formats.hpp"
#include "codes/lines.hpp"
#include "codes/parse.hpp"
#include "report.hpp"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace cli {

namespace {

// Lines of a stream, read in large blocks; a line is valid until the next call.
class StreamLines {
 public:
  explicit StreamLines(std::FILE* file) : file_(file) {}
  bool next(std::string_view& line) {
    while (true) {
      const std::size_t end = buffer_.find('\n', start_);
      if (end != std::string::npos) return take(line, end, end + 1);
      if (buffer_.size() - start_ > codes::kMaxLine) break;
      if (eof_) {
        if (start_ == buffer_.size()) return false;
        return take(line, buffer_.size(), buffer_.size());
      }
      buffer_.erase(0, start_);
      start_ = 0;
      const std::size_t had = buffer_.size();
      buffer_.resize(had + kBlock);
      const std::size_t got = std::fread(buffer_.data() + had, 1, kBlock, file_);
      buffer_.resize(had + got);
      if (got == 0) {
        if (std::ferror(file_))
          throw codes::InputError(std::string("read failed: ") + std::strerror(errno));
        eof_ = true;
      }
    }
    ++number_;
    throw codes::InputError("line is over " + std::to_string(codes::kMaxLine) + " bytes", number_);
  }
  std::size_t number() const { return number_; }

 private:
  static constexpr std::size_t kBlock = 1 << 16;  // 64 KiB: one read a few hundred lines
  bool take(std::string_view& line, std::size_t end, std::size_t next) {
    ++number_;
    line = std::string_view(buffer_).substr(start_, end - start_);
    start_ = next;
    if (line.size() > codes::kMaxLine)
      throw codes::InputError("line is over " + std::to_string(codes::kMaxLine) + " bytes",
                              number_);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return true;
  }
  std::FILE* file_;
  std::string buffer_;
  std::size_t start_ = 0;
  std::size_t number_ = 0;
  bool eof_ = false;
};

class Printer {
 public:
  Printer(std::FILE* out, const std::string& path, bool json, bool live)
      : out_(out), path_(path), json_(json), live_(live) {}
  ~Printer() { flush(); }
  void code(uint32_t code, std::size_t line) {
    if (json_) {
      Json entry = {{"file", path_}, {"line", line}};
      entry.update(decode_json(code));
      buffer_ += entry.dump();
    } else {
      buffer_ += path_;
      buffer_ += ':';
      char number[24];
      buffer_.append(number, std::to_chars(number, number + sizeof number, line).ptr);
      buffer_ += "  ";
      append_code_line(buffer_, code);
      buffer_ += "  ";
      append_jumpers_words(buffer_, code);
    }
    buffer_ += '\n';
    ++printed_;
    if (((code >> 1) & ~code) & 0x555555U) no_jumper_form_ = true;  // a pair 10
    if (live_ || buffer_.size() > (1 << 16)) flush();
  }
  void flush() {
    std::fwrite(buffer_.data(), 1, buffer_.size(), out_);
    std::fflush(out_);
    buffer_.clear();
  }
  std::size_t printed() const { return printed_; }
  bool no_jumper_form() const { return no_jumper_form_; }

 private:
  std::FILE* out_;
  std::string path_;
  bool json_;
  bool live_;
  std::string buffer_;
  std::size_t printed_ = 0;
  bool no_jumper_form_ = false;
};

struct Closer {
  std::FILE* file;
  ~Closer() {
    if (file && file != stdin) std::fclose(file);
  }
};

}  // namespace

int run_import(const std::string& path, bool json, std::FILE* out, std::FILE* err) {
  const bool from_stdin = path == "-";
#ifdef _WIN32
  if (from_stdin) _setmode(_fileno(stdin), _O_BINARY);
#endif
  std::FILE* file = from_stdin ? stdin : std::fopen(path.c_str(), "rb");
  if (!file) {
    std::fprintf(err, "remote-codes-cli: import: %s: cannot open: %s\n", path.c_str(),
                 std::strerror(errno));
    return 2;
  }
  const Closer closer{file};
  return import_stream(file, path, json, from_stdin, out, err);
}

int import_stream(std::FILE* file, const std::string& path, bool json, bool live, std::FILE* out,
                  std::FILE* err) {
  Printer printer(out, path, json, live);
  StreamLines lines(file);
  try {
    std::string_view line;
    std::string whole;  // leading blank lines, kept so that line numbers match
    codes::FileKind kind = codes::FileKind::unknown;
    bool content = false;
    while (lines.next(line)) {
      if (!codes::trim(line).empty()) {
        content = true;
        kind = codes::guess_kind(line);
        break;
      }
      whole += '\n';
    }
    // `line` is only valid while `content` says a line was found.
    if (!content) throw codes::InputError("empty: no codes");
    if (kind == codes::FileKind::unknown)
      throw codes::InputError(
          "not rtl_433 JSON lines, .ook pulse text or a key/raw file: it starts with " +
              codes::quoted(line),
          lines.number());
    if (kind == codes::FileKind::rtl433_json) {
      do {
        if (codes::trim(line).empty()) continue;
        for (const uint32_t code : codes::read_rtl433_event(line, lines.number()))
          printer.code(code, lines.number());
      } while (lines.next(line));
    } else {
      do {
        whole.append(line).push_back('\n');
        if (whole.size() > codes::kMaxPulseFile)
          throw codes::InputError(
              "over " + std::to_string(codes::kMaxPulseFile) +
                  " bytes: too big for a pulse or key file (one press is a few KiB)",
              lines.number());
      } while (lines.next(line));
      const std::vector<codes::FoundCode> found =
          kind == codes::FileKind::ook ? codes::read_ook(whole) : codes::read_sub(whole);
      for (const codes::FoundCode& f : found) printer.code(f.code, f.line);
    }
  } catch (const codes::InputError& e) {
    printer.flush();
    const std::string where = e.line ? path + ":" + std::to_string(e.line) : path;
    const std::string printed = printer.printed()
                                    ? " (" + std::to_string(printer.printed()) +
                                          (printer.printed() == 1 ? " code" : " codes") +
                                          " printed before it)"
                                    : "";
    std::fprintf(err, "remote-codes-cli: import: %s: %s%s\n", where.c_str(), e.what(),
                 printed.c_str());
    return 2;
  }
  printer.flush();
  if (printer.printed() == 0)
    std::fprintf(err, "remote-codes-cli: import: %s: no remote codes in it\n", path.c_str());
  return printer.no_jumper_form() ? 1 : 0;
}

}  // namespace cli
