#include "codes/code_json.hpp"

#include <array>
#include <charconv>
#include <cstring>
#include <string>
#include <string_view>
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
  struct Key {
    char text[16];  // "\"A8/D3\":\""
    std::size_t size;
  };
  static const auto kPinKeys = [] {
    std::array<Key, kPins> keys{};
    for (int pin = 0; pin < kPins; ++pin) {
      std::string key;
      key.append("\"").append(kPinName[pin]).append("\":\"");
      Key& k = keys[static_cast<std::size_t>(pin)];
      key.copy(k.text, sizeof k.text);
      k.size = key.size();
    }
    return keys;
  }();
  // Made on the stack and appended once, not in its 60 pieces.
  char buffer[768];
  char* at = buffer;
  const auto put = [&at](std::string_view text) {
    std::memcpy(at, text.data(), text.size());
    at += text.size();
  };
  const auto number = [&at](uint64_t n) { at = std::to_chars(at, at + 24, n).ptr; };
  put("\"code\":");
  number(code);
  put(",\"bin\":\"");
  at = put_bin(at, code);
  put("\",\"dec\":\"");
  at = put_dec(at, code);
  put("\",\"hex\":\"");
  at = put_hex(at, code);
  // The pins' letters, X for the pair 10; rtl_433's tristate is the same with Z for F.
  const std::string letters = pin_letters(code);
  const bool jumpers = letters.find(kPair10Letter) == std::string::npos;
  if (jumpers) {
    put("\",\"jumpers\":\"");
    put(letters);
    put("\",\"pins\":{");
  } else {
    put("\",\"jumpers\":null,\"pins\":{");
  }
  for (std::size_t pin = 0; pin < kPinKeys.size(); ++pin) {
    if (pin) *at++ = ',';
    put({kPinKeys[pin].text, kPinKeys[pin].size});
    *at++ = letters[pin];
    *at++ = '"';
  }
  put("},\"pair10\":[");
  bool first = true;
  for (std::size_t pin = 0; pin < kPinKeys.size(); ++pin) {
    if (letters[pin] != kPair10Letter) continue;
    if (!first) *at++ = ',';
    first = false;
    put({kPinKeys[pin].text, kPinKeys[pin].size - 2});  // the quoted name without ":"
  }
  const Sc1527 sc = sc1527(code);
  put("],\"sc1527\":{\"address\":");
  number(sc.address);
  put(",\"address_hex\":\"");
  char hex[6];
  put_hex(hex, sc.address);
  put({hex + 1, 5});
  put("\",\"button\":");
  number(sc.button);
  put("},\"rtl_433\":{\"id\":");
  number(code >> 8);
  put(",\"cmd\":");
  number(code & 0xFFU);
  put(",\"tristate\":\"");
  for (int pin = 0; pin < kPins; ++pin) *at++ = kRtl433PairLetter[pair_of(code, pin)];
  // rtl_433 drops a code whose id or cmd is 0.
  put((code >> 8) != 0 && (code & 0xFFU) != 0 ? "\",\"accepted\":true}" : "\",\"accepted\":false}");
  out.append(buffer, at);
}

}  // namespace codes
