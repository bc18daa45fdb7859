/*
 * Turns a 24-bit code into text, either as one string of several lines or as bytes placed straight
 * into a caller's buffer. The put_ functions check no bounds and return the position just past
 * their text, so that more can follow; report.hpp gives the room they need.
 */
#include "report.hpp"

#include <array>
#include <bit>
#include <cstring>

#include "codes/code.hpp"
#include "codes/code_json.hpp"

namespace cli {

namespace {

std::string pin_list(const std::vector<int>& pins) {
  std::string out;
  for (const int pin : pins) out += (out.empty() ? "" : ", ") + codes::pin_name(pin);
  return out;
}

std::string rejection(const codes::Rtl433Split& split) {
  if (split.accepted) return "";
  // Only id is tested: a refused split with a nonzero id is put down to cmd, so rtl433_split()
  // must refuse for no other reason.
  return split.id == 0 ? "; -R 30 drops it: id is 0" : "; -R 30 drops it: cmd is 0";
}

std::string hex_digits(uint32_t value, int digits) {
  // Cuts leading digits from the six of hex_text(): 0x5B905 with digits 5 goes from "05B905" to
  // "5B905". The value must fit in `digits`.
  return codes::hex_text(value).substr(6 - digits);
}

}  // namespace

char* put_jumpers_words(char* at, uint32_t code) {
  // A pair 10 is a high bit 1 over a low bit 0, marked here on the low bit of its pair.
  uint32_t pairs10 = ((code >> 1) & ~code) & 0x555555U;
  if (pairs10 == 0) {
    std::memcpy(at, "jumpers ", 8);
    for (int pin = 0; pin < codes::kPins; ++pin)
      at[8 + pin] = codes::kPairLetter[codes::pair_of(code, pin)];
    return at + 8 + codes::kPins;
  }
  // Each name with its ", " after it, made once: the copy is 8 bytes whole, fixed-size.
  struct Name {
    // Name, comma and space must fit in the 8 bytes copied, so a name has at most six characters.
    char text[9];
    std::size_t size;
  };
  static constexpr auto kNames = [] {
    std::array<Name, codes::kPins> names{};
    for (int pin = 0; pin < codes::kPins; ++pin) {
      const std::string_view name = codes::kPinName[pin];
      for (std::size_t i = 0; i < name.size(); ++i) names[pin].text[i] = name[i];
      names[pin].text[name.size()] = ',';
      names[pin].text[name.size() + 1] = ' ';
      names[pin].size = name.size() + 2;
    }
    return names;
  }();
  std::memcpy(at, "jumpers none (pair 10 at ", 25);
  at += 25;
  while (pairs10) {  // A0's pair is the highest
    // The highest mark left gives the next pin in order: bit 18 is pin (22 - 18) / 2 = 2.
    const int bit = 31 - std::countl_zero(pairs10);
    pairs10 &= ~(1U << bit);
    const Name& name = kNames[(22 - bit) / 2];
    // Writes 8 bytes but advances by the text alone, so the next name overwrites the surplus;
    // after the last one it lies past the returned end and needs room too.
    std::memcpy(at, name.text, 8);
    at += name.size;
  }
  at[-2] = ')';  // in place of the last ", "
  return at - 1;
}

char* put_code_line(char* at, uint32_t code) {
  // The longest line is 4 + 6 + 6 + 8 + 6 + 24 = 54 bytes, which is kCodeLineSize; a longer label
  // must raise it.
  std::memcpy(at, "HEX ", 4);
  at = codes::put_hex(at + 4, code);
  std::memcpy(at, "  DEC ", 6);
  at = codes::put_dec(at + 6, code);
  std::memcpy(at, "  BIN ", 6);
  return codes::put_bin(at + 6, code);
}

std::string decode_text(uint32_t code) {
  const std::string letters = codes::pin_letters(code);
  const std::vector<int> pairs10 = codes::pair10_pins(code);
  std::string out = "BIN      " + codes::bin_text(code) + "\nDEC      " + codes::dec_text(code) +
                    "\nHEX      " + codes::hex_text(code) + "\n";
  if (pairs10.empty()) {
    out += "jumpers  " + letters + "\n";
  } else {
    out += "jumpers  none: " + pin_list(pairs10) + (pairs10.size() == 1 ? " has" : " have") +
           " the pair 10, which no jumper gives\n";
  }
  out += "pins    ";
  for (int pin = 0; pin < codes::kPins; ++pin)
    out.append(" ").append(codes::pin_name(pin)).append("=").push_back(letters[pin]);
  const codes::Sc1527 sc = codes::sc1527(code);
  // The button is the last four of 24 binary digits: 0x5B9050 gives address 0x5B905 (375045) and
  // button 0000.
  out += "\nSC1527   address 0x" + hex_digits(sc.address, 5) + " (" + std::to_string(sc.address) +
         "), button " + codes::bin_text(sc.button).substr(20) + "\n";
  const codes::Rtl433Split split = codes::rtl433_split(code);
  out += "rtl_433  id " + std::to_string(split.id) + ", cmd " + std::to_string(split.cmd) +
         ", tristate " + split.tristate + " (its 16/8 split, not the SC1527 one" +
         rejection(split) + ")\n";
  return out;
}

}  // namespace cli
