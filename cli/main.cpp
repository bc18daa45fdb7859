// remote-codes-cli: encode jumpers, decode codes, make the window's random SC1527 codes,
// export a code as pulses for other tools and import what those tools captured.
// Exit codes: 0 done; 1 decode or import met a code with no jumper form (a pair 10);
// 2 bad usage or unreadable input, with one line on stderr naming what and where.

#include <CLI/CLI.hpp>
#include <cstdio>
#include <cstring>
#include <string>

#include "codes/code.hpp"
#include "codes/formats.hpp"
#include "codes/parse.hpp"
#include "codes/pulses.hpp"
#include "codes/random.hpp"
#include "import.hpp"
#include "report.hpp"

namespace {

constexpr const char* kCodeRule =
    "CODE is read in this order: 0x and 1-6 hexadecimal digits (0x555500); 24 characters of 0 "
    "and 1 (binary, A0's pair first); 6 hexadecimal digits with a letter A-F (5B9050); else "
    "decimal 0-16777215 (so 555500 is decimal: write the window's HEX as 0x555500).";

struct Options {
  bool json = false;
  std::string value;
  std::string count = "1", seed;
  std::string format, te = "500", repeats = "4", frame = "2262";
};

void print(const std::string& text) { std::fwrite(text.data(), 1, text.size(), stdout); }

int encode(const Options& o) {
  const uint32_t code = codes::parse_jumpers(o.value);
  if (o.json) {
    print(cli::Json{{"jumpers", codes::pin_letters(code)},
                    {"code", code},
                    {"bin", codes::bin_text(code)},
                    {"dec", codes::dec_text(code)},
                    {"hex", codes::hex_text(code)}}
              .dump() +
          "\n");
  } else {
    print("BIN " + codes::bin_text(code) + "\nDEC " + codes::dec_text(code) + "\nHEX " +
          codes::hex_text(code) + "\n");
  }
  return 0;
}

int decode(const Options& o) {
  const uint32_t code = codes::parse_code(o.value);
  print(o.json ? cli::decode_json(code).dump() + "\n" : cli::decode_text(code));
  return codes::pair10_pins(code).empty() ? 0 : 1;
}

uint32_t parse_seed(const std::string& text) {
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    uint64_t value = 0;
    for (std::size_t i = 2; i < text.size(); ++i) {
      const char c = text[i];
      const int digit = c >= '0' && c <= '9'   ? c - '0'
                        : c >= 'a' && c <= 'f' ? c - 'a' + 10
                        : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                               : -1;
      if (digit < 0 || i >= 10)
        throw codes::InputError("--seed " + codes::quoted(text) + " is not a 32-bit number");
      value = value * 16 + static_cast<uint64_t>(digit);
    }
    return static_cast<uint32_t>(value);
  }
  return codes::parse_unsigned(text, 0xFFFFFFFFU, "--seed");
}

int random(const Options& o) {
  const uint32_t count = codes::parse_unsigned(o.count, 10'000'000, "--count");
  codes::RandomCodes generator =
      o.seed.empty() ? codes::RandomCodes() : codes::RandomCodes(parse_seed(o.seed));
  std::string out;
  for (uint32_t i = 0; i < count; ++i) {
    const uint32_t code = generator.next();
    if (o.json) {
      const codes::Sc1527 sc = codes::sc1527(code);
      out += cli::Json{{"code", code},
                       {"bin", codes::bin_text(code)},
                       {"dec", codes::dec_text(code)},
                       {"hex", codes::hex_text(code)},
                       {"sc1527", {{"address", sc.address}, {"button", sc.button}}}}
                 .dump();
      out += '\n';
    } else {
      out += cli::code_line(code) + '\n';
    }
    if (out.size() > (1 << 16)) print(out), out.clear();
  }
  print(out);
  return 0;
}

int export_code(const Options& o) {
  const uint32_t code = codes::parse_code_or_jumpers(o.value);
  const uint32_t te = codes::parse_unsigned(o.te, 100'000, "--te");
  if (te < 50) throw codes::InputError("--te " + o.te + " is under 50 µs");
  const uint32_t repeats = codes::parse_unsigned(o.repeats, 1000, "--repeats");
  if (repeats == 0) throw codes::InputError("--repeats 0: at least one frame is needed");
  const codes::Frame frame = o.frame == "1527" ? codes::Frame::sc1527 : codes::Frame::pt2262;
  const std::vector<codes::Pulse> pulses = codes::frame_pulses(code, te, frame, repeats);
  std::string text;
  if (o.format == "ook") text = codes::write_ook(pulses);
  if (o.format == "sub") text = codes::write_sub_key(code, te);
  if (o.format == "sub-raw") text = codes::write_sub_raw(pulses);
  if (o.format == "rcswitch") text = codes::write_rcswitch(code, te, repeats);
  if (o.format == "pulses") text = codes::write_pulse_list(pulses);
  if (!o.json) {
    print(text);
    return 0;
  }
  cli::Json durations = cli::Json::array();
  for (const codes::Pulse& p : pulses) durations.push_back({p.high, p.low});
  print(cli::Json{{"code", code},
                  {"hex", codes::hex_text(code)},
                  {"format", o.format},
                  {"frame", o.frame},
                  {"te", te},
                  {"repeats", repeats},
                  {"pulses", durations},
                  {"text", text}}
            .dump() +
        "\n");
  return 0;
}

int import_codes(const Options& o) { return cli::run_import(o.value, o.json, stdout, stderr); }

void encode_options(CLI::App& c, Options& o) {
  c.add_option("JUMPERS", o.value, "12 characters of 0, F (or f) and 1, pin A0 first")->required();
}

void decode_options(CLI::App& c, Options& o) {
  c.add_option("CODE", o.value, "The code")->required();
  c.footer(kCodeRule);
}

void random_options(CLI::App& c, Options& o) {
  c.add_option("--count", o.count, "How many codes (0-10000000, default 1)")->type_name("N");
  c.add_option("--seed", o.seed,
               "Another start state, decimal or 0x hexadecimal (the window's is 0x12345678)")
      ->type_name("S");
}

void export_options(CLI::App& c, Options& o) {
  c.add_option("CODE_OR_JUMPERS", o.value, "A code, or 12 characters of 0/F/1 (read as jumpers)")
      ->required();
  c.add_option("--format", o.format,
               "ook (rtl_433 -r), sub (key file), sub-raw (raw file), rcswitch, pulses")
      ->required()
      ->check(CLI::IsMember({"ook", "sub", "sub-raw", "rcswitch", "pulses"}));
  c.add_option("--te", o.te,
               "Base time in µs (default 500): 0 is te high, 3 te low; 1 the other way round")
      ->type_name("US");
  c.add_option("--repeats", o.repeats,
               "Frames in a row (default 4; ook, sub-raw, pulses, rcswitch)")
      ->type_name("N");
  c.add_option("--frame", o.frame,
               "2262: bits, closing pulse, 16 ms pause; 1527: preamble, then bits")
      ->type_name("2262|1527")
      ->check(CLI::IsMember({"2262", "1527"}));
  c.footer(kCodeRule);
}

void import_options(CLI::App& c, Options& o) {
  c.add_option("FILE", o.value, "A file, or - for standard input")->required();
  c.footer(
      "JSON lines are printed as they are read; the first bad line stops with exit 2 and says "
      "how many codes came before it. Pulse and key files (at most 16 MiB) print only when all "
      "of the file is good. Lines are at most 65536 bytes.");
}

struct Command {
  const char* name;
  const char* about;
  void (*options)(CLI::App&, Options&);
  int (*run)(const Options&);
};

constexpr Command kCommands[] = {
    {"encode", "The code of twelve jumpers: BIN, DEC and HEX as the window shows them",
     encode_options, encode},
    {"decode", "The jumpers of a code, its SC1527 split and rtl_433's 16/8 split", decode_options,
     decode},
    {"random", "The window's random SC1527 codes: 5B9050, FFB5B0, A484B0, ...", random_options,
     random},
    {"export", "A code as pulses, a key file, a raw file or a library call", export_options,
     export_code},
    {"import", "The codes in rtl_433 JSON lines, .ook pulse text or a key/raw file", import_options,
     import_codes},
};

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{
      "The codes of PT2260/2262/2264 jumpers and SC1527 remotes, both ways, and in the files of "
      "the tools that capture and send them.",
      "remote-codes-cli"};
  app.footer(
      "Exit codes: 0 done; 1 decode or import met a code with no jumper form (a pair 10); "
      "2 bad usage or unreadable input.");
  app.require_subcommand(1);

  const Command* chosen = nullptr;
  if (argc > 1 && argv[1][0] != '-') {
    for (const Command& c : kCommands)
      if (std::strcmp(argv[1], c.name) == 0) chosen = &c;
    if (!chosen) {
      std::fprintf(
          stderr, "remote-codes-cli: unknown command %s (encode, decode, random, export, import)\n",
          codes::quoted(argv[1]).c_str());
      return 2;
    }
  }
  // Only the command on the line gets its options: making all five sets took 0.11 M of
  // the 2.16 M instructions of a whole `encode` run.
  Options o;
  for (const Command& c : kCommands) {
    CLI::App* command = app.add_subcommand(c.name, c.about);
    if (&c != chosen) continue;
    c.options(*command, o);
    command->add_flag("--json", o.json, "Print JSON (one object a line)");
  }
  try {
    app.parse(argc, argv);
  } catch (const CLI::Success& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    std::fprintf(stderr, "remote-codes-cli: %s (see --help)\n", e.what());
    return 2;
  }
  try {
    return chosen->run(o);
  } catch (const codes::InputError& e) {
    std::fprintf(stderr, "remote-codes-cli: %s: %s\n", chosen->name, e.what());
    return 2;
  }
}
