#include "codes/code_json.hpp"

#include <array>
#include <charconv>
#include <string>
#include <vector>

#include "codes/code.hpp"

namespace codes {

Json forms_json(uint32_t code) {
  return {
      {"code", code}, {"bin", bin_text(code)}, {"dec", dec_text(code)}, {"hex", hex_text(code)}};
}

Json decode_json(uint32_t code) {
  const std::string letters = pin_letters(code);
  Json pins = Json::object();
  Json pairs10 = Json::array();
  for (int pin = 0; pin < kPins; ++pin) pins[pin_name(pin)] = std::string(1, letters[pin]);
  for (const int pin : pair10_pins(code)) pairs10.push_back(pin_name(pin));
  const Sc1527 sc = sc1527(code);
  const Rtl433Split split = rtl433_split(code);
  Json json = forms_json(code);
  json.update(Json{
      {"jumpers", pairs10.empty() ? Json(letters) : Json(nullptr)},
      {"pins", pins},
      {"pair10", pairs10},
      {"sc1527",
       {{"address", sc.address},
        {"address_hex", hex_text(sc.address).substr(1)},
        {"button", sc.button}}},
      {"rtl_433",
       {{"id", split.id},
        {"cmd", split.cmd},
        {"tristate", split.tristate},
        {"accepted", split.accepted}}},
  });
  return json;
}

void append_decode_fields(std::string& out, uint32_t code) {
  static const auto kPinKeys = [] {
    std::array<std::string, kPins> keys;
    for (int pin = 0; pin < kPins; ++pin)
      // Appended piece by piece: gcc 12 warns (-Wrestrict) on "\"" + a temporary string.
      keys[static_cast<std::size_t>(pin)].append("\"").append(pin_name(pin)).append("\":\"");
    return keys;
  }();
  const auto number = [&out](uint64_t n) {
    char digits[24];
    out.append(digits, std::to_chars(digits, digits + sizeof digits, n).ptr);
  };
  char text[24];
  out += "\"code\":";
  number(code);
  out.append(",\"bin\":\"").append(text, put_bin(text, code));
  out.append("\",\"dec\":\"").append(text, put_dec(text, code));
  out.append("\",\"hex\":\"").append(text, put_hex(text, code));
  const std::string letters = pin_letters(code);
  const std::vector<int> pairs10 = pair10_pins(code);
  if (pairs10.empty()) {
    out.append("\",\"jumpers\":\"").append(letters).append("\",\"pins\":{");
  } else {
    out.append("\",\"jumpers\":null,\"pins\":{");
  }
  for (std::size_t pin = 0; pin < kPinKeys.size(); ++pin) {
    if (pin) out += ',';
    out.append(kPinKeys[pin]).append(1, letters[pin]).append(1, '"');
  }
  out += "},\"pair10\":[";
  for (std::size_t i = 0; i < pairs10.size(); ++i) {
    if (i) out += ',';
    const std::string& key = kPinKeys[static_cast<std::size_t>(pairs10[i])];
    out.append(key, 0, key.size() - 2);  // the quoted name without ":"
  }
  const Sc1527 sc = sc1527(code);
  out += "],\"sc1527\":{\"address\":";
  number(sc.address);
  out.append(",\"address_hex\":\"").append(hex_text(sc.address).substr(1)).append("\",\"button\":");
  number(sc.button);
  const Rtl433Split split = rtl433_split(code);
  out += "},\"rtl_433\":{\"id\":";
  number(split.id);
  out += ",\"cmd\":";
  number(split.cmd);
  out.append(",\"tristate\":\"").append(split.tristate).append("\",\"accepted\":");
  out.append(split.accepted ? "true}" : "false}");
}

}  // namespace codes
