#include "report.hpp"

#include <charconv>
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
  return split.id == 0 ? "; -R 30 drops it: id is 0" : "; -R 30 drops it: cmd is 0";
}

std::string hex_digits(uint32_t value, int digits) {
  return codes::hex_text(value).substr(6 - digits);
}

}  // namespace

void append_jumpers_words(std::string& out, uint32_t code) {
  // A pair 10 is a high bit 1 over a low bit 0; most codes have none and take the quick way.
  if ((((code >> 1) & ~code) & 0x555555U) == 0) {
    static constexpr char kLetter[] = {'0', 'F', 'X', '1'};
    char letters[20] = {'j', 'u', 'm', 'p', 'e', 'r', 's', ' '};
    for (int pin = 0; pin < codes::kPins; ++pin)
      letters[8 + pin] = kLetter[(code >> (22 - 2 * pin)) & 3U];
    out.append(letters, sizeof letters);
    return;
  }
  // Written in place: imports of random SC1527 codes, most with a pair 10, spent a fifth
  // of their time making the pin names as strings.
  out.append("jumpers none (pair 10 at ");
  bool first = true;
  for (int pin = 0; pin < codes::kPins; ++pin) {
    if (((code >> (22 - 2 * pin)) & 3U) != 2) continue;
    char name[12] = {',', ' ', 'A'};
    char* at = std::to_chars(name + 3, name + sizeof name, pin).ptr;
    if (pin >= 8) *at++ = '/', *at++ = 'D', *at++ = static_cast<char>('0' + 11 - pin);
    out.append(first ? name + 2 : name, at);
    first = false;
  }
  out.push_back(')');
}

std::string jumpers_words(uint32_t code) {
  std::string out;
  append_jumpers_words(out, code);
  return out;
}

void append_code_line(std::string& out, uint32_t code) {
  char line[64] = {'H', 'E', 'X', ' '};
  char* at = codes::put_hex(line + 4, code);
  std::memcpy(at, "  DEC ", 6);
  at = codes::put_dec(at + 6, code);
  std::memcpy(at, "  BIN ", 6);
  at = codes::put_bin(at + 6, code);
  out.append(line, at);
}

std::string code_line(uint32_t code) {
  std::string out;
  append_code_line(out, code);
  return out;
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
  out += "\nSC1527   address 0x" + hex_digits(sc.address, 5) + " (" + std::to_string(sc.address) +
         "), button " + codes::bin_text(sc.button).substr(20) + "\n";
  const codes::Rtl433Split split = codes::rtl433_split(code);
  out += "rtl_433  id " + std::to_string(split.id) + ", cmd " + std::to_string(split.cmd) +
         ", tristate " + split.tristate + " (its 16/8 split, not the SC1527 one" +
         rejection(split) + ")\n";
  return out;
}

Json decode_json(uint32_t code) {
  const std::string letters = codes::pin_letters(code);
  Json pins = Json::object();
  Json pairs10 = Json::array();
  for (int pin = 0; pin < codes::kPins; ++pin)
    pins[codes::pin_name(pin)] = std::string(1, letters[pin]);
  for (const int pin : codes::pair10_pins(code)) pairs10.push_back(codes::pin_name(pin));
  const codes::Sc1527 sc = codes::sc1527(code);
  const codes::Rtl433Split split = codes::rtl433_split(code);
  Json json = codes::forms_json(code);
  json.update(Json{
      {"jumpers", pairs10.empty() ? Json(letters) : Json(nullptr)},
      {"pins", pins},
      {"pair10", pairs10},
      {"sc1527",
       {{"address", sc.address},
        {"address_hex", hex_digits(sc.address, 5)},
        {"button", sc.button}}},
      {"rtl_433",
       {{"id", split.id},
        {"cmd", split.cmd},
        {"tristate", split.tristate},
        {"accepted", split.accepted}}},
  });
  return json;
}

}  // namespace cli
