#include "import.hpp"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "codes/code.hpp"
#include "codes/formats.hpp"
#include "codes/lines.hpp"
#include "codes/parse.hpp"
#include "report.hpp"
#include "stream_lines.hpp"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace cli {

namespace {

void append_number(std::string& out, uint64_t n) {
  char digits[24];
  out.append(digits, std::to_chars(digits, digits + sizeof digits, n).ptr);
}

// 433920000 -> "433.92"
std::string megahertz(uint32_t hz) {
  std::string text = std::to_string(hz / 1'000'000);
  if (const uint32_t rest = hz % 1'000'000) {
    std::string fraction = std::to_string(1'000'000 + rest).substr(1);
    fraction.erase(fraction.find_last_not_of('0') + 1);
    text += "." + fraction;
  }
  return text;
}

class Printer {
 public:
  Printer(Output& out, const std::string& path, const ImportOptions& options)
      : out_(out), path_(path), prefix_(path + ":"), options_(options) {}
  void code(const codes::FoundCode& found) {
    ++printed_;
    if (((found.code >> 1) & ~found.code) & 0x555555U) no_jumper_form_ = true;  // a pair 10
    if (!options_.unique) return print(found, 0);
    const auto [at, fresh] = seen_.try_emplace(found.code, unique_.size());
    if (fresh) {
      unique_.push_back({found, 1});
    } else {
      ++unique_[at->second].count;
    }
  }
  // --unique prints here, once the input has ended.
  void end() {
    for (const Unique& u : unique_) print(u.first, u.count);
    out_.flush();
  }
  std::size_t printed() const { return printed_; }
  bool no_jumper_form() const { return no_jumper_form_; }

 private:
  struct Unique {
    codes::FoundCode first;
    std::size_t count;
  };
  void print(const codes::FoundCode& f, std::size_t count) {
    std::string& text = out_.pending();
    if (options_.json) {
      Json entry = {{"file", path_}, {"line", f.line}};
      entry.update(decode_json(f.code));
      if (f.te) entry["te"] = f.te;
      if (f.frame) entry["frame"] = *f.frame == codes::Frame::pt2262 ? "2262" : "1527";
      if (f.frequency) entry["frequency"] = f.frequency;
      if (count) entry["count"] = count;
      text += entry.dump();
    } else {
      // The part every code has is made in place and appended once.
      char line[24 + 2 + kCodeLineSize + 2 + kJumpersWordsRoom];
      char* at = std::to_chars(line, line + 24, f.line).ptr;
      std::memcpy(at, "  ", 2);
      at = put_code_line(at + 2, f.code);
      std::memcpy(at, "  ", 2);
      at = put_jumpers_words(at + 2, f.code);
      text.append(prefix_).append(line, at);
      if (f.te) text += "  te ", append_number(text, f.te), text += " µs";
      if (f.frame) text += *f.frame == codes::Frame::pt2262 ? "  frame 2262" : "  frame 1527";
      if (f.frequency) text += "  " + megahertz(f.frequency) + " MHz";
      if (count)
        text += "  seen ", append_number(text, count), text += count == 1 ? " time" : " times";
    }
    text += '\n';
    out_.write({});
  }
  Output& out_;
  const std::string& path_;
  const std::string prefix_;  // "PATH:" before the line number
  const ImportOptions& options_;
  std::vector<Unique> unique_;
  std::unordered_map<uint32_t, std::size_t> seen_;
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

int run_import(const std::string& path, const ImportOptions& options, Output& out, std::FILE* err) {
  const bool from_stdin = path == "-";
#ifdef _WIN32
  if (from_stdin) _setmode(_fileno(stdin), _O_BINARY);
#endif
  std::FILE* file = from_stdin ? stdin : std::fopen(path.c_str(), "rb");
  if (!file) {
    std::fprintf(err, "remote-codes-cli: import: %s: cannot open: %s\n", path.c_str(),
                 std::strerror(errno));
    return kBadInput;
  }
  const Closer closer{file};
  return import_stream(file, path, options, out, err);
}

int import_stream(std::FILE* file, const std::string& path, const ImportOptions& options,
                  Output& out, std::FILE* err) {
  Printer printer(out, path, options);
  // Whatever is printed goes out whenever the input makes us wait.
  StreamLines lines(file, [&out] { out.flush(); });
  codes::FileKind kind = codes::FileKind::unknown;
  try {
    std::string_view line;
    std::string whole;  // leading blank lines, kept so that line numbers match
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
    if (content && kind == codes::FileKind::unknown)
      throw codes::InputError(
          "not rtl_433 JSON lines, .ook pulse text or a key/raw file: it starts with " +
              codes::quoted(line),
          lines.number());
    if (content && kind == codes::FileKind::rtl433_json) {
      std::vector<uint32_t> found;
      do {
        if (!line.starts_with('{') && codes::trim(line).empty()) continue;
        codes::read_rtl433_event(line, lines.number(), found);
        for (const uint32_t code : found) printer.code({code, lines.number()});
      } while (lines.next(line));
    } else if (content) {
      do {
        whole.append(line).push_back('\n');
        if (whole.size() > codes::kMaxPulseFile)
          throw codes::InputError(
              "over " + std::to_string(codes::kMaxPulseFile) +
                  " bytes: too big for a pulse or key file (one press is a few KiB)",
              lines.number());
      } while (lines.next(line));
      for (const codes::FoundCode& f :
           kind == codes::FileKind::ook ? codes::read_ook(whole) : codes::read_sub(whole))
        printer.code(f);
    }
  } catch (const codes::InputError& e) {
    printer.end();
    const std::string where = e.line ? path + ":" + std::to_string(e.line) : path;
    const std::string printed = printer.printed()
                                    ? " (" + std::to_string(printer.printed()) +
                                          (printer.printed() == 1 ? " code" : " codes") +
                                          " printed before it)"
                                    : "";
    std::fprintf(err, "remote-codes-cli: import: %s: %s%s\n", where.c_str(), e.what(),
                 printed.c_str());
    return kBadInput;
  }
  printer.end();
  if (printer.printed() == 0) {
    const char* why = kind == codes::FileKind::ook || kind == codes::FileKind::sub
                          ? " (no 24-bit frame in its pulses)"
                          : "";
    std::fprintf(err, "remote-codes-cli: import: %s: no remote codes in it%s\n", path.c_str(), why);
    return kNoCodes;
  }
  return printer.no_jumper_form() ? kNoJumperForm : kDone;
}

}  // namespace cli
