#include <charconv>

#include "codes/code.hpp"
#include "codes/formats.hpp"

namespace codes {

namespace {
void append_number(std::string& out, int64_t value) {
  char digits[24];
  out.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}
constexpr uint32_t kRawPerLine = 512;
}  // namespace

std::string write_ook(std::span<const Pulse> pulses) {
  std::string out = ";pulse data\n;version 1\n;timescale 1us\n;ook ";
  append_number(out, static_cast<int64_t>(pulses.size()));
  out += " pulses\n;freq1 433920000\n";
  for (const Pulse& p : pulses) {
    append_number(out, p.high);
    out += ' ';
    append_number(out, p.low);
    out += '\n';
  }
  out += ";end\n";
  return out;
}

std::string write_sub_key(uint32_t code, uint32_t te) {
  std::string out =
      "Filetype: Flipper SubGhz Key File\nVersion: 1\nFrequency: 433920000\n"
      "Preset: FuriHalSubGhzPresetOok650Async\nProtocol: Princeton\nBit: 24\n"
      "Key: 00 00 00 00 00 ";
  const std::string hex = hex_text(code);
  out += hex.substr(0, 2) + ' ' + hex.substr(2, 2) + ' ' + hex.substr(4, 2) + "\nTE: ";
  append_number(out, te);
  out += '\n';
  return out;
}

std::string write_sub_raw(std::span<const Pulse> pulses) {
  std::string out =
      "Filetype: Flipper SubGhz RAW File\nVersion: 1\nFrequency: 433920000\n"
      "Preset: FuriHalSubGhzPresetOok650Async\nProtocol: RAW\n";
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
