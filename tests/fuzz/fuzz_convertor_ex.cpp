// The three extended-converter modes on arbitrary input: the binary text value (mode 7)
// from any bytes, and hexadecimal (mode 6) and binary (mode 8) digits of any integer and
// digit count. Each result must read back to the number it came from.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/dataflow.hpp"
#include "elements/convertor_ex.hpp"

namespace {

struct Catch {
  TData seen;
  void input(TData& r, uint16_t) { seen = r; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size < 5) return 0;
  if (!dataflow().active) start_dataflow();
  int32_t n;
  std::memcpy(&n, data, 4);
  const int32_t digits =
      static_cast<int8_t>(data[4]);  // a setting, not outside input: keep it small
  const std::string text(reinterpret_cast<const char*>(data + 5), size - 5);

  Catch sink;
  TplConvertorEx hex, value, binary;
  hex.mode = TplConvertorEx::kHexDigits;
  value.mode = TplConvertorEx::kBinaryValue;
  binary.mode = TplConvertorEx::kBinaryDigits;
  hex.digits = binary.digits = digits;
  for (TplConvertorEx* c : {&hex, &value, &binary}) c->converted = link<&Catch::input>(0, sink);

  TData r = TData::make_integer(n);
  fire(hex.convert_link(), r);
  const std::string hex_text = sink.seen.string.str();
  if (hex_text.size() < static_cast<std::size_t>(std::max(1, digits & 15))) std::abort();
  if (static_cast<uint32_t>(std::strtoul(hex_text.c_str(), nullptr, 16)) !=
      static_cast<uint32_t>(n))
    std::abort();

  r = TData::make_integer(n);
  fire(binary.convert_link(), r);
  const std::string bits = sink.seen.string.str();
  if (bits.size() < static_cast<std::size_t>(std::max(1, digits)) || bits.size() > 128)
    std::abort();
  if (static_cast<uint32_t>(std::strtoull(bits.c_str(), nullptr, 2)) != static_cast<uint32_t>(n))
    std::abort();

  r = TData::make_string(text);
  fire(value.convert_link(), r);
  uint32_t expected = 0;
  for (const char c : text) {
    if (c != '0' && c != '1') break;
    expected = expected * 2 + static_cast<uint32_t>(c - '0');
  }
  if (sink.seen.kind != TData::kInteger || static_cast<uint32_t>(sink.seen.integer) != expected)
    std::abort();
  return 0;
}
