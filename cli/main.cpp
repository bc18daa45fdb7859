// remote-codes-cli: encode jumpers, decode codes, make the window's random SC1527 codes,
// export a code for other tools (as text, files, or I/Q samples) and import what those tools
// captured.

#include <CLI/CLI.hpp>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#ifdef _WIN32
#include <io.h>
#define isatty _isatty
#define STDOUT_FILENO 1
#else
#include <unistd.h>
#endif

#include "codes/code.hpp"
#include "codes/code_json.hpp"
#include "codes/lines.hpp"
#include "codes/parse.hpp"
#include "codes/random.hpp"
#include "event_module.hpp"
#include "export.hpp"
#include "import.hpp"
#include "output.hpp"
#include "report.hpp"
#include "stream_lines.hpp"

namespace {

constexpr const char* kExitCodes =
    "Exit codes: 0 done; 1 decode or import met a code with no jumper form (a pair 10); 2 bad "
    "usage, unreadable input or output that could not be written (said on stderr); 3 "
    "import found no remote codes in its input.";

constexpr const char* kCodeRule =
    "CODE is read in this order: 0x and 1-6 hexadecimal digits (0x555500); 0b and 1-24 binary "
    "digits (0b0101); 24 characters of 0 and 1 (binary, A0's pair first); 6 hexadecimal digits "
    "with a letter A-F (5B9050); else decimal 0-16777215 (so 555500 is decimal: write the "
    "window's HEX as 0x555500). A CODE of - reads one a line from standard input.";

struct Options {
  bool json = false;
  bool unique = false;
  std::string model;
  std::string value;
  std::string output;
  std::string count = "1", seed;
  std::string format, te = "500", repeats = "4", frame = "2262";
  std::string frequency = "433.92", preset = "ook650", rate = "250k", offset = "0";
  // The export options given on the command line, as ExportOption bits.
  unsigned given = 0;
};

// One code or jumper text, or, for "-", each line of standard input in turn: `one` is called
// with the text and the line (0 for the argument). Returns the largest exit code of `one`.
template <class One>
int each_value(const Options& o, cli::Output& out, One one) {
  if (o.value != "-") return one(o.value, 0);
  cli::StreamLines lines(stdin, [&out] { out.flush(); });
  std::string_view line;
  int rc = 0;
  while (lines.next(line)) {
    const std::string_view text = codes::trim(line);
    if (text.empty()) continue;
    try {
      rc = std::max(rc, one(std::string(text), lines.number()));
    } catch (const codes::InputError& e) {
      throw codes::InputError(e.what(), lines.number());
    }
  }
  return rc;
}

// A line of a batch (`-`) in one line of text, for a script to line up with its input:
// "-:LINE  INPUT  HEX ...  DEC ...  BIN ...  jumpers ...".
void batch_line(cli::Output& out, std::size_t line, const std::string& input, uint32_t code) {
  char text[cli::kCodeLineSize + 2 + cli::kJumpersWordsRoom];
  char* at = cli::put_code_line(text, code);
  std::memcpy(at, "  ", 2);
  at = cli::put_jumpers_words(at + 2, code);
  std::string& pending = out.pending();
  pending.append("-:").append(std::to_string(line)).append("  ").append(input).append("  ");
  pending.append(text, at).push_back('\n');
  out.write({});
}

// The input and its line, first in a batch's JSON.
cli::Json batch_json(std::size_t line, const std::string& input) {
  return line ? cli::Json{{"line", line}, {"input", input}} : cli::Json::object();
}

int encode(const Options& o, cli::Output& out) {
  return each_value(o, out, [&](const std::string& text, std::size_t line) {
    const uint32_t code = codes::parse_jumpers(text);
    if (o.json) {
      cli::Json json = batch_json(line, text);
      json["jumpers"] = codes::pin_letters(code);
      json.update(codes::forms_json(code));
      out.write(json.dump() + "\n");
    } else if (line) {
      batch_line(out, line, text, code);
    } else {
      out.write("BIN " + codes::bin_text(code) + "\nDEC " + codes::dec_text(code) + "\nHEX " +
                codes::hex_text(code) + "\n");
    }
    return 0;
  });
}

int decode(const Options& o, cli::Output& out) {
  return each_value(o, out, [&](const std::string& text, std::size_t line) {
    const uint32_t code = codes::parse_code_or_jumpers(text);
    if (o.json) {
      // The input is a code's text, already read: digits and letters, nothing to escape.
      std::string& json = out.pending();
      json += '{';
      if (line)
        json.append("\"line\":")
            .append(std::to_string(line))
            .append(",\"input\":\"")
            .append(text)
            .append("\",");
      cli::append_decode_fields(json, code);
      json += "}\n";
      out.write({});
    } else if (line) {
      batch_line(out, line, text, code);
    } else {
      out.write(cli::decode_text(code));
    }
    return codes::pair10_pins(code).empty() ? 0 : 1;
  });
}

int random(const Options& o, cli::Output& out) {
  const uint32_t count = codes::parse_unsigned(o.count, 10'000'000, "--count");
  codes::RandomCodes generator = o.seed.empty()
                                     ? codes::RandomCodes()
                                     : codes::RandomCodes(codes::parse_u32(o.seed, "--seed"));
  for (uint32_t i = 0; i < count; ++i) {
    const uint32_t code = generator.next();
    if (o.json) {
      const codes::Sc1527 sc = codes::sc1527(code);
      cli::Json json = codes::forms_json(code);
      json["sc1527"] = {{"address", sc.address}, {"button", sc.button}};
      out.write(json.dump() + "\n");
    } else {
      char line[cli::kCodeLineSize + 1];
      char* const end = cli::put_code_line(line, code);
      *end = '\n';
      out.write({line, end + 1});
    }
  }
  return 0;
}

// Samples a second: a whole number, or a decimal with k or M (250k, 2.4M, 2000000).
uint32_t parse_rate(const std::string& text) {
  std::string_view digits = text;
  uint64_t unit = 1;
  if (digits.ends_with('k') || digits.ends_with('M')) {
    unit = digits.back() == 'k' ? 1000 : 1'000'000;
    digits.remove_suffix(1);
  }
  const std::size_t dot = digits.find('.');
  const std::string_view whole = digits.substr(0, dot);
  const std::string_view fraction = dot == std::string_view::npos ? "" : digits.substr(dot + 1);
  const std::string what = "--rate " + codes::quoted(text);
  if (whole.empty() || whole.size() > 9 || fraction.size() > 6 ||
      (dot != std::string_view::npos && (fraction.empty() || unit == 1)) ||
      whole.find_first_not_of("0123456789") != std::string_view::npos ||
      fraction.find_first_not_of("0123456789") != std::string_view::npos)
    throw codes::InputError(what + " is not a rate: samples a second as 250k, 2.4M or 250000");
  uint64_t scaled = 0;  // in millionths of the unit
  for (const char c : whole) scaled = scaled * 10 + uint64_t(c - '0');
  scaled *= 1'000'000;
  uint64_t part = 0, place = 100'000;
  for (const char c : fraction) part += uint64_t(c - '0') * place, place /= 10;
  scaled += part;
  if ((scaled * unit) % 1'000'000 != 0)
    throw codes::InputError(what + " is not a whole number of samples a second");
  const uint64_t rate = scaled * unit / 1'000'000;
  if (rate > 20'000'000) throw codes::InputError(what + " is over 20M samples a second");
  if (rate < 10'000) throw codes::InputError(what + " is under 10k samples a second");
  return static_cast<uint32_t>(rate);
}

int32_t parse_offset(const std::string& text, uint32_t rate) {
  const bool negative = text.starts_with('-');
  const uint32_t hz =
      codes::parse_unsigned(negative ? text.substr(1) : text, 10'000'000, "--offset");
  // The carrier must stay inside the band the samples cover, with a margin for its keying.
  if (uint64_t{hz} * 10 > uint64_t{rate} * 4)
    throw codes::InputError("--offset " + codes::quoted(text) + " is over 0.4 of the rate (" +
                            std::to_string(rate) + " samples a second)");
  return negative ? -static_cast<int32_t>(hz) : static_cast<int32_t>(hz);
}

int export_code(const Options& o, cli::Output& out) {
  const cli::Format& format = *cli::find_format(o.format);
  static constexpr std::pair<unsigned, const char*> kNames[] = {
      {cli::kTe, "--te"},         {cli::kRepeats, "--repeats"},
      {cli::kFrame, "--frame"},   {cli::kFrequency, "--frequency"},
      {cli::kPreset, "--preset"}, {cli::kRate, "--rate"},
      {cli::kOffset, "--offset"}};
  for (const auto& [bit, name] : kNames)
    if ((o.given & bit) && !(format.options & bit))
      throw codes::InputError(std::string(name) + " does not apply to --format " + format.name);
  if (format.suffix && o.json)
    throw codes::InputError(
        std::string("--json with --format ") + format.name + ": the samples are binary; " +
        (out.to_file()
             ? std::string("leave out --json")
             : std::string("write them with -o FILE") + format.suffix + ", without --json"));
  if (format.suffix && !out.to_file() && ::isatty(STDOUT_FILENO))
    throw codes::InputError(std::string("--format ") + format.name +
                            ": binary samples are not written to a terminal; write them with "
                            "-o FILE" +
                            format.suffix + " or into a pipe");
  if (format.suffix && out.to_file() && !out.name().ends_with(format.suffix))
    throw codes::InputError("-o " + codes::quoted(out.name()) + ": rtl_433 reads " + format.name +
                            " samples from a file named *" + format.suffix);

  cli::ExportJob job;
  job.te = codes::parse_unsigned(o.te, 100'000, "--te");
  if (job.te < 50) throw codes::InputError("--te " + o.te + " is under 50 µs");
  job.repeats = codes::parse_unsigned(o.repeats, 1000, "--repeats");
  if (job.repeats == 0) throw codes::InputError("--repeats 0: at least one frame is needed");
  job.frame = o.frame == "1527" ? codes::Frame::sc1527 : codes::Frame::pt2262;
  job.carrier = {codes::parse_frequency(o.frequency), codes::preset_name(o.preset)};
  job.signal.rate = parse_rate(o.rate);
  job.signal.offset = parse_offset(o.offset, job.signal.rate);
  if (format.suffix && out.to_file()) cli::check_rate_in_name(out.name(), job.signal.rate);

  std::size_t written = 0;
  return each_value(o, out, [&](const std::string& text, std::size_t) {
    job.code = codes::parse_code_or_jumpers(text);
    if (format.one_code && ++written > 1 && !o.json)
      throw codes::InputError(std::string("a second code: a ") +
                              (format.name == std::string_view("sub") ? "key" : "raw") +
                              " file holds one code; export one file a code (a loop in the "
                              "shell, each with its own -o FILE)");
    const std::vector<codes::Pulse> pulses = cli::job_pulses(job);
    if (!o.json) {
      format.write(job, pulses, out);
      return 0;
    }
    // The report names only what the format uses.
    cli::Output text_out(nullptr, "text");
    {
      cli::Json json = {{"code", job.code}, {"hex", codes::hex_text(job.code)}};
      json["format"] = format.name;
      if (format.options & cli::kFrame) json["frame"] = o.frame;
      json["te"] = job.te;
      if (format.options & cli::kRepeats) json["repeats"] = job.repeats;
      if (format.options & cli::kFrequency) json["frequency"] = job.carrier.frequency;
      if (format.options & cli::kPreset) json["preset"] = job.carrier.preset;
      cli::Json durations = cli::Json::array();
      for (const codes::Pulse& p : pulses) durations.push_back({p.high, p.low});
      json["pulses"] = durations;
      format.write(job, pulses, text_out);
      json["text"] = text_out.pending();
      text_out.pending().clear();
      out.write(json.dump() + "\n");
    }
    return 0;
  });
}

int import_codes(const Options& o, cli::Output& out) {
#ifdef RC_EVENT_MODULE
  cli::load_event_module();
#endif
  return cli::run_import(o.value, {o.json, o.unique, o.model}, out, stderr);
}

void output_option(CLI::App& c, Options& o) {
  c.add_option("-o,--output", o.output,
               "Write FILE instead of standard output; it appears only once complete")
      ->type_name("FILE");
}

void encode_options(CLI::App& c, Options& o) {
  c.add_option("JUMPERS", o.value,
               "12 characters of 0, F (or f) and 1, pin A0 first; - reads one a line from "
               "standard input, each printed on one line with its line number and text")
      ->required();
}

void decode_options(CLI::App& c, Options& o) {
  c.add_option("CODE", o.value,
               "The code, or 12 characters of 0/F/1 (read as jumpers); - reads one a line from "
               "standard input, each printed on one line with its line number and text")
      ->required();
  c.footer(kCodeRule);
}

void random_options(CLI::App& c, Options& o) {
  c.add_option("--count", o.count, "How many codes (0-10000000, default 1)")->type_name("N");
  c.add_option("--seed", o.seed,
               "Another start state, decimal or 0x hexadecimal (the window's is 0x12345678)")
      ->type_name("S");
}

void export_options(CLI::App& c, Options& o) {
  c.add_option("CODE_OR_JUMPERS", o.value,
               "A code, or 12 characters of 0/F/1 (read as jumpers); - reads one a line from "
               "standard input")
      ->required();
  std::string formats;
  std::vector<std::string> names;
  for (const cli::Format& f : cli::kFormats) {
    formats += std::string(formats.empty() ? "" : "; ") + f.name + ": " + f.help;
    names.push_back(f.name);
  }
  c.add_option("--format", o.format, formats)->required()->check(CLI::IsMember(names));
  const auto given = [&o](unsigned bit) {
    return [&o, bit](const std::string&) { o.given |= bit; };
  };
  c.add_option("--te", o.te,
               "Base time in µs (default 500): 0 is te high, 3 te low; 1 the other way round")
      ->type_name("US")
      ->each(given(cli::kTe));
  c.add_option("--repeats", o.repeats, "Frames in a row (default 4)")
      ->type_name("N")
      ->each(given(cli::kRepeats));
  c.add_option("--frame", o.frame,
               "2262: bits, closing pulse, 16 ms pause; 1527: preamble, then bits")
      ->type_name("2262|1527")
      ->check(CLI::IsMember({"2262", "1527"}))
      ->each(given(cli::kFrame));
  c.add_option("--frequency", o.frequency,
               "Carrier in MHz (433.92, default) or Hz, for ook, sub and sub-raw: 300-348, "
               "387-464 or 779-928 MHz, as a key file allows")
      ->type_name("MHZ")
      ->each(given(cli::kFrequency));
  c.add_option("--preset", o.preset,
               "Receiver setting of sub and sub-raw: ook650 (default) or ook270")
      ->type_name("NAME")
      ->each(given(cli::kPreset));
  c.add_option("--rate", o.rate,
               "Samples a second of cu8, cs8, cs16, cf32 (default 250k; k and M allowed)")
      ->type_name("RATE")
      ->each(given(cli::kRate));
  c.add_option("--offset", o.offset,
               "Carrier offset in Hz from the tuned frequency, for the I/Q formats (default 0)")
      ->type_name("HZ")
      ->each(given(cli::kOffset));
  c.footer(kCodeRule);
}

void import_options(CLI::App& c, Options& o) {
  c.add_option("FILE", o.value, "A file, or - for standard input")->required();
  c.add_flag("--unique", o.unique,
             "Each code once, with how often it came, printed when the input ends (or a "
             "signal ends it); on a live input each new code is also printed when first heard");
  c.add_option("--model", o.model,
               "Read the rows of the flex decoder that names its events NAME (its n=) as "
               "remotes, whatever their shape")
      ->type_name("NAME");
  c.footer(
      "JSON lines are printed as soon as each is complete. A line that cannot be read is "
      "named on stderr and passed over, and the exit code is then 2; other devices' events "
      "are passed over and counted on stderr at the end. SIGINT, SIGTERM and SIGHUP end the "
      "input as its end would. Pulse and key files (at most 16 MiB) print only when all of "
      "the file is good. Lines are at most 65536 bytes.");
}

struct Command {
  const char* name;
  const char* about;
  void (*options)(CLI::App&, Options&);
  int (*run)(const Options&, cli::Output&);
};

constexpr Command kCommands[] = {
    {"encode", "The code of twelve jumpers: BIN, DEC and HEX as the window shows them",
     encode_options, encode},
    {"decode", "The jumpers of a code, its SC1527 split and rtl_433's 16/8 split", decode_options,
     decode},
    {"random", "The window's random SC1527 codes: 5B9050, FFB5B0, A484B0, ...", random_options,
     random},
    {"export", "A code as pulses, a key or raw file, a library call or I/Q samples", export_options,
     export_code},
    {"import", "The codes in rtl_433 JSON lines, .ook pulse text or a key/raw file", import_options,
     import_codes},
};

const Command* find_command(const char* name) {
  for (const Command& c : kCommands)
    if (std::strcmp(name, c.name) == 0) return &c;
  return nullptr;
}

// Standard output is closed here so that its last write is checked too: a full disk or a
// closed descriptor turns a run that seemed done into exit 2.
int close_stdout(int rc, const char* command) {
  std::cout.flush();
  const bool failed = !std::cout || std::fflush(stdout) != 0 || std::ferror(stdout);
  const int error = errno;
  if (std::fclose(stdout) != 0 || failed) {
    std::fprintf(stderr, "remote-codes-cli: %s%sstandard output: cannot write: %s\n", command,
                 *command ? ": " : "", std::strerror(failed ? error : errno));
    return 2;
  }
  return rc;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<char*> args(argv, argv + argc);
  if (argc == 2 && (std::strcmp(argv[1], "--version") == 0)) {
    std::printf("remote-codes-cli %s\n", RC_VERSION);
    return close_stdout(0, "");
  }
  // `--help export` is `export --help`.
  if (argc == 3 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) &&
      find_command(argv[2]))
    std::swap(args[1], args[2]);

  CLI::App app{
      "The codes of PT2260/2262/2264 jumpers and SC1527 remotes, both ways, and in the files of "
      "the tools that capture and send them.",
      "remote-codes-cli"};
  app.footer(kExitCodes);
  app.set_version_flag("--version", std::string("remote-codes-cli ") + RC_VERSION);
  app.require_subcommand(1);

  const Command* chosen = nullptr;
  if (args.size() > 1 && args[1][0] != '-') {
    chosen = find_command(args[1]);
    if (!chosen) {
      std::fprintf(
          stderr, "remote-codes-cli: unknown command %s (encode, decode, random, export, import)\n",
          codes::quoted(args[1]).c_str());
      return 2;
    }
  }
  // Only the command on the line gets its options; the others are listed by name and
  // summary, for the help and for CLI11 to tell a command from an argument.
  Options o;
  for (const Command& c : kCommands) {
    CLI::App* command = app.add_subcommand(c.name, c.about);
    if (&c != chosen) continue;
    c.options(*command, o);
    output_option(*command, o);
    command->add_flag("--json", o.json, "Print JSON (one object a line)");
    // A command inherits the program's footer, the exit codes: they are printed once.
    const std::string own = command->get_footer();
    command->footer(own.empty() || own == kExitCodes ? kExitCodes : own + "\n\n" + kExitCodes);
  }
  try {
    app.parse(static_cast<int>(args.size()), args.data());
  } catch (const CLI::Success& e) {
    return close_stdout(app.exit(e), "");
  } catch (const CLI::ParseError& e) {
    std::fprintf(stderr, "remote-codes-cli: %s (see --help)\n", e.what());
    return 2;
  }
  std::optional<cli::Output> out;
  try {
    out.emplace(o.output);
    const int rc = chosen->run(o, *out);
    // A file is only made by a run that did its work; on standard output the lines before
    // a bad one are already out, and stay.
    if (rc < 2 || !out->to_file()) out->finish();
    return close_stdout(rc, chosen->name);
  } catch (const codes::InputError& e) {
    // Every line before the bad one goes out first, on standard output; a file is not made.
    try {
      if (out && !out->to_file()) out->flush();
    } catch (const cli::WriteError& w) {
      std::fprintf(stderr, "remote-codes-cli: %s: %s\n", chosen->name, w.what());
    }
    std::string where;  // built piece by piece: gcc 12 warns (-Wrestrict) on "-:" + ...
    if (e.line) where.append("-:").append(std::to_string(e.line)).append(": ");
    std::fprintf(stderr, "remote-codes-cli: %s: %s%s\n", chosen->name, where.c_str(), e.what());
    return 2;
  } catch (const cli::WriteError& e) {
    std::fprintf(stderr, "remote-codes-cli: %s: %s\n", chosen->name, e.what());
    return 2;
  }
}
