#include "import.hpp"

#include <sys/stat.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>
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
  // `live`: --unique prints each code also the moment it is first seen.
  Printer(Output& out, const std::string& path, const ImportOptions& options, bool live)
      : out_(out),
        path_(path),
        prefix_(path + ":"),
        // The path as a JSON string; a name that is not UTF-8 gets U+FFFD for its bad bytes.
        file_json_(Json(path).dump(-1, ' ', false, Json::error_handler_t::replace)),
        options_(options),
        live_(live) {}
  void code(const codes::FoundCode& found) {
    ++printed_;
    if (((found.code >> 1) & ~found.code) & 0x555555U) no_jumper_form_ = true;  // a pair 10
    if (!options_.unique) return print(found, 0);
    const auto [at, fresh] = seen_.try_emplace(found.code, unique_.size());
    if (fresh) {
      unique_.push_back({found, 1});
      if (live_) print(found, 0);
    } else {
      ++unique_[at->second].count;
    }
  }
  // --unique prints its table here, once the input has ended.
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
      text.append("{\"file\":").append(file_json_).append(",\"line\":");
      append_number(text, f.line);
      text += ',';
      append_decode_fields(text, f.code);
      if (f.te) text += ",\"te\":", append_number(text, f.te);
      if (f.frame)
        text += *f.frame == codes::Frame::pt2262 ? ",\"frame\":\"2262\"" : ",\"frame\":\"1527\"";
      if (f.frequency) text += ",\"frequency\":", append_number(text, f.frequency);
      if (count) text += ",\"count\":", append_number(text, count);
      text += '}';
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
  const std::string prefix_;     // "PATH:" before the line number
  const std::string file_json_;  // the path as a JSON string
  const ImportOptions& options_;
  const bool live_;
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
  // I/Q samples are a radio's recording, not codes: rtl_433 demodulates them.
  for (const char* suffix : {".cu8", ".cs8", ".cu16", ".cs16", ".cf32", ".cs12"})
    if (path.size() > std::strlen(suffix) && path.ends_with(suffix)) {
      std::fprintf(err,
                   "remote-codes-cli: import: %s: I/Q samples, which rtl_433 reads: rtl_433 -r "
                   "%s -R 30 -F json | remote-codes-cli import -\n",
                   path.c_str(), path.c_str());
      return kBadInput;
    }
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

namespace {

// Other devices' events, counted by model for the line at the end.
class PassedOver {
 public:
  void add(const codes::Rtl433Event& event) {
    const std::string& model = event.model;
    ++total_;
    rows_ = rows_ || event.rows;
    for (auto& [name, count] : models_)
      if (name == model) return void(++count);
    models_.emplace_back(model, 1);
  }
  // "passed over 3 events of other devices: 'Acurite-Tower' 2, 'Doorbell-X' 1 (...)".
  bool any() const { return total_ != 0; }
  void report(const std::string& path, std::FILE* err) const {
    if (total_ == 0) return;
    std::string text = "passed over " + std::to_string(total_) +
                       (total_ == 1 ? " event" : " events") + " of other devices:";
    std::size_t shown = 0;
    for (const auto& [name, count] : models_) {
      if (++shown > 8) {
        text += " ...";
        break;
      }
      text += (shown > 1 ? ", " : " ") + (name.empty() ? "(no model)" : codes::quoted(name)) + " " +
              std::to_string(count);
    }
    if (rows_) text += " (a flex decoder's rows are read as a remote with --model NAME)";
    std::fprintf(err, "remote-codes-cli: import: %s: %s\n", path.c_str(), text.c_str());
  }

 private:
  std::size_t total_ = 0;
  bool rows_ = false;
  std::vector<std::pair<std::string, std::size_t>> models_;
};

// A pipe, a terminal or a FIFO: what comes may be rtl_433 running live.
bool is_live(std::FILE* file) {
  const int fd = fileno(file);
  struct stat info {};
  return fd >= 0 && ::fstat(fd, &info) == 0 && !S_ISREG(info.st_mode);
}

}  // namespace

int import_stream(std::FILE* file, const std::string& path, const ImportOptions& options,
                  Output& out, std::FILE* err) {
  const bool live = is_live(file);
  Printer printer(out, path, options, live);
  PassedOver others;
  std::size_t unreadable = 0;
  // A line that cannot be read is named, and passed over; the exit code says so at the end.
  const auto pass_over = [&](const codes::InputError& e) {
    ++unreadable;
    out.flush();
    std::fprintf(err, "remote-codes-cli: import: %s:%zu: %s (passed over)\n", path.c_str(), e.line,
                 e.what());
  };
  // Whatever is printed goes out whenever the input makes us wait.
  StreamLines lines(file, [&out] { out.flush(); });
  // The next line; an over-long one is passed over like any unreadable line.
  const auto next = [&](std::string_view& line) {
    while (true) {
      try {
        return lines.next(line);
      } catch (const codes::InputError& e) {
        if (e.line == 0) throw;  // a failed read
        pass_over(e);
      }
    }
  };
  codes::FileKind kind = codes::FileKind::unknown;
  try {
    std::string_view line;
    std::string whole;  // leading blank lines, kept so that line numbers match
    bool content = false;
    while (live ? next(line) : lines.next(line)) {
      if (codes::trim(line).empty()) {
        whole += '\n';
        continue;
      }
      kind = codes::guess_kind(line);
      const codes::InputError unknown(
          "not rtl_433 JSON lines, .ook pulse text or a key/raw file: it starts with " +
              codes::quoted(line),
          lines.number());
      // A file that is none of these is refused whole; on a live input (rtl_433 with its
      // messages on the same pipe) such a line is passed over until the events come.
      if (kind == codes::FileKind::unknown && !live) throw unknown;
      if (kind == codes::FileKind::unknown) {
        pass_over(unknown);
        whole += '\n';
        continue;
      }
      content = true;
      break;
    }
    // `line` is only valid while `content` says a line was found.
    if (content && kind == codes::FileKind::rtl433_json) {
      std::vector<uint32_t> found, press;
      std::optional<double> press_time;
      do {
        if (codes::trim(line).empty()) continue;
        codes::Rtl433Event event;
        try {
          event = codes::read_rtl433_event(line, lines.number(), options.model, found);
        } catch (const codes::InputError& e) {
          pass_over(e);
          continue;
        }
        if (!event.remote) {
          others.add(event);
          continue;
        }
        // rtl_433 gives an event for each repeat of a frame it decodes, a few ms apart: the
        // same codes again within a second (or, without times, right after) are the same
        // press, printed and counted once, as a pulse file's repeats are.
        const bool repeat =
            found == press && (press_time && event.time ? std::abs(*event.time - *press_time) <= 1
                                                        : !press_time && !event.time);
        press_time = event.time;
        if (repeat) continue;
        press = found;
        for (const uint32_t code : found) printer.code({code, lines.number()});
      } while (next(line));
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
    others.report(path, err);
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
  others.report(path, err);
  if (printer.printed() == 0) {
    const char* why = kind == codes::FileKind::ook || kind == codes::FileKind::sub
                          ? " (no 24-bit frame in its pulses)"
                      : others.any()
                          ? " (read are rtl_433's Generic-Remote events and a flex decoder's rows)"
                          : "";
    std::fprintf(err, "remote-codes-cli: import: %s: no remote codes in it%s\n", path.c_str(), why);
  }
  if (unreadable) return kBadInput;
  if (printer.printed() == 0) return kNoCodes;
  return printer.no_jumper_form() ? kNoJumperForm : kDone;
}

}  // namespace cli
