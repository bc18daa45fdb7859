#include "codes/code.hpp"

namespace codes {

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
  for (const char c : jumpers) code = (code << 2) | jumper_pair(c);
  return code;
}

std::string pin_letters(uint32_t code) {
  std::string letters(kPins, '0');
  for (int pin = 0; pin < kPins; ++pin) letters[pin] = kPairLetter[pair_of(code, pin)];
  return letters;
}

std::vector<int> pair10_pins(uint32_t code) {
  std::vector<int> pins;
  for (int pin = 0; pin < kPins; ++pin)
    if (pair_of(code, pin) == 2) pins.push_back(pin);
  return pins;
}

std::string pin_name(int pin) { return std::string(kPinName[pin]); }

Sc1527 sc1527(uint32_t code) {
  return {(code & kSc1527AddressMask) >> kSc1527ButtonBits, code & kSc1527ButtonMask};
}

Rtl433Split rtl433_split(uint32_t code) {
  Rtl433Split split{code >> 8, code & 0xFFU, std::string(kPins, '0'), false};
  for (int pin = 0; pin < kPins; ++pin) split.tristate[pin] = kRtl433PairLetter[pair_of(code, pin)];
  split.accepted = split.id != 0 && split.cmd != 0;
  return split;
}

}  // namespace codes
