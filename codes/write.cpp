#include <charconv>

#include "codes/code.hpp"
#include "codes/formats.hpp"
#include "codes/parse.hpp"

namespace codes {

namespace {
void append_number(std::string& out, int64_t value) {
  char digits[24];
  out.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}
constexpr uint32_t kRawPerLine = 512;
}  // namespace

uint32_t parse_frequency(std::string_view text) {
  const std::string whole = "--frequency " + quoted(text);
  // rtl_433's own spelling, 433.92M, is MHz too.
  const bool mega = text.ends_with('M');
  if (mega) text.remove_suffix(1);
  const std::size_t dot = text.find('.');
  const std::string_view integer = text.substr(0, dot);
  const std::string_view fraction = dot == std::string_view::npos ? "" : text.substr(dot + 1);
  if (integer.empty() || integer.size() > 10 || fraction.size() > 6 ||
      (dot != std::string_view::npos && fraction.empty()) ||
      integer.find_first_not_of("0123456789") != std::string_view::npos ||
      fraction.find_first_not_of("0123456789") != std::string_view::npos)
    throw InputError(whole + " is not a frequency: MHz as 433.92 or 433.92M, or Hz as 433920000");
  uint64_t value = 0;
  for (const char c : integer) value = value * 10 + uint64_t(c - '0');
  // A number under 1000 is MHz: no band starts below 300 MHz.
  if (mega || dot != std::string_view::npos || value < 1000) {
    std::string micro(fraction);
    micro.resize(6, '0');
    value *= 1'000'000;
    uint64_t part = 0;
    for (const char c : micro) part = part * 10 + uint64_t(c - '0');
    value += part;
  }
  const auto in = [&](uint64_t low, uint64_t high) {
    return value >= low * 1'000'000 && value <= high * 1'000'000;
  };
  if (!in(300, 348) && !in(387, 464) && !in(779, 928))
    throw InputError(whole +
                     " is outside the bands a key file takes: 300-348, 387-464, 779-928 MHz");
  return static_cast<uint32_t>(value);
}

std::string preset_name(std::string_view text) {
  if (text == "ook650") return "FuriHalSubGhzPresetOok650Async";
  if (text == "ook270") return "FuriHalSubGhzPresetOok270Async";
  throw InputError("--preset " + quoted(text) +
                   ": these remotes are OOK, so ook650 or ook270 (kHz of bandwidth)");
}

std::string write_ook(std::span<const Pulse> pulses, uint32_t frequency) {
  std::string out = ";pulse data\n;version 1\n;timescale 1us\n;ook ";
  append_number(out, static_cast<int64_t>(pulses.size()));
  out += " pulses\n;freq1 ";
  append_number(out, frequency);
  out += '\n';
  out.reserve(out.size() + pulses.size() * 10 + 6);
  // A train has three shapes of pulse (0, 1 and the pause); each line is formatted once
  // and copied after that, while the pulse stays the same.
  Pulse shown{UINT32_MAX, UINT32_MAX};
  char line[24];
  std::size_t size = 0;
  for (const Pulse& p : pulses) {
    if (p.high != shown.high || p.low != shown.low) {
      char* at = std::to_chars(line, line + 11, p.high).ptr;
      *at++ = ' ';
      at = std::to_chars(at, line + 23, p.low).ptr;
      *at++ = '\n';
      size = static_cast<std::size_t>(at - line);
      shown = p;
    }
    out.append(line, size);
  }
  out += ";end\n";
  return out;
}

std::string write_sub_key(uint32_t code, uint32_t te, const Carrier& carrier) {
  std::string out = "Filetype: Flipper SubGhz Key File\nVersion: 1\nFrequency: ";
  append_number(out, carrier.frequency);
  out += "\nPreset: " + carrier.preset + "\nProtocol: Princeton\nBit: 24\nKey: 00 00 00 00 00 ";
  const std::string hex = hex_text(code);
  const char bytes[] = {hex[0], hex[1], ' ', hex[2], hex[3], ' ', hex[4], hex[5], '\n'};
  out.append(bytes, sizeof bytes);
  out += "TE: ";
  append_number(out, te);
  out += '\n';
  return out;
}

std::string write_sub_raw(std::span<const Pulse> pulses, const Carrier& carrier) {
  std::string out = "Filetype: Flipper SubGhz RAW File\nVersion: 1\nFrequency: ";
  append_number(out, carrier.frequency);
  out += "\nPreset: " + carrier.preset + "\nProtocol: RAW\n";
  uint32_t on_line = 0;
  auto put = [&](int64_t value) {
    if (on_line == kRawPerLine) out += '\n', on_line = 0;
    out += on_line == 0 ? "RAW_Data: " : " ";
    append_number(out, value);
    ++on_line;
  };
  for (const Pulse& p : pulses) {
    put(p.high);
    put(-int64_t{p.low});
  }
  if (on_line) out += '\n';
  return out;
}

std::string write_rcswitch(uint32_t code, uint32_t te, uint32_t repeats) {
  // Its protocol 1 is our frame: bits 1:3 and 3:1, then the 1:31 sync; only te differs.
  std::string out = "mySwitch.setProtocol(1);\nmySwitch.setPulseLength(";
  append_number(out, te);
  out += ");\nmySwitch.setRepeatTransmit(";
  append_number(out, repeats);
  out += ");\n";
  const std::string call = "mySwitch.send(" + dec_text(code) + ", 24);";
  if (pair10_pins(code).empty()) {
    out += "mySwitch.sendTriState(\"" + pin_letters(code) + "\");  // the same as " + call + "\n";
  } else {
    out += call + "  // a pair 10: no tri-state word\n";
  }
  return out;
}

std::string write_pulse_list(std::span<const Pulse> pulses) {
  std::string out;
  for (const Pulse& p : pulses) {
    if (!out.empty()) out += ' ';
    append_number(out, p.high);
    out += ' ';
    append_number(out, p.low);
  }
  out += '\n';
  return out;
}

}  // namespace codes
