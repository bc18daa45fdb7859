#include "codes/code.hpp"

namespace codes {

namespace {
uint32_t pair_of(uint32_t code, int pin) { return (code >> (22 - 2 * pin)) & 3U; }
}  // namespace

std::string bin_text(uint32_t code) {
  char text[24];
  return std::string(text, put_bin(text, code));
}

std::string dec_text(uint32_t code) {
  char text[10];
  return std::string(text, put_dec(text, code));
}

std::string hex_text(uint32_t code) {
  char text[6];
  return std::string(text, put_hex(text, code));
}

uint32_t encode(std::string_view jumpers) {
  uint32_t code = 0;
  for (const char c : jumpers) code = (code << 2) | (c == '1' ? 3U : c == '0' ? 0U : 1U);
  return code;
}

std::string pin_letters(uint32_t code) {
  static constexpr char kLetter[] = {'0', 'F', 'X', '1'};  // pairs 00, 01, 10, 11
  std::string letters(kPins, '0');
  for (int pin = 0; pin < kPins; ++pin) letters[pin] = kLetter[pair_of(code, pin)];
  return letters;
}

std::vector<int> pair10_pins(uint32_t code) {
  std::vector<int> pins;
  for (int pin = 0; pin < kPins; ++pin)
    if (pair_of(code, pin) == 2) pins.push_back(pin);
  return pins;
}

std::string pin_name(int pin) {
  // Appended piece by piece: gcc 12 warns (-Wrestrict) on "/D" + std::to_string(...).
  std::string name = "A";
  name += std::to_string(pin);
  if (pin >= 8) name.append("/D").append(std::to_string(11 - pin));
  return name;
}

Sc1527 sc1527(uint32_t code) { return {code >> 4, code & 15U}; }

Rtl433Split rtl433_split(uint32_t code) {
  Rtl433Split split{code >> 8, code & 0xFFU, pin_letters(code), false};
  for (char& c : split.tristate)
    if (c == 'F') c = 'Z';
  split.accepted = split.id != 0 && split.cmd != 0;
  return split;
}

}  // namespace codes
