// Typed codes and jumpers on any bytes: only InputError may come out; an accepted code fits
// in 24 bits and each of its printed forms reads back to it by the same rule.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "codes/code.hpp"
#include "codes/parse.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const uint32_t code = codes::parse_code(text);
    if (code > codes::kMaxCode) std::abort();
    if (codes::parse_code("0x" + codes::hex_text(code)) != code) std::abort();
    if (codes::parse_code(codes::bin_text(code)) != code) std::abort();
    if (codes::parse_code(codes::dec_text(code)) != code) std::abort();
  } catch (const codes::InputError& e) {
    if (std::string_view(e.what()).find('\n') != std::string_view::npos) std::abort();  // one line
  }
  try {
    const uint32_t code = codes::parse_code_or_jumpers(text);
    if (code > codes::kMaxCode) std::abort();
  } catch (const codes::InputError&) {
  }
  try {
    const uint32_t code = codes::parse_jumpers(text);
    if (codes::pin_letters(code).find('X') != std::string::npos)
      std::abort();  // jumpers never give 10
  } catch (const codes::InputError& e) {
    if (std::string_view(e.what()).find('\n') != std::string_view::npos) std::abort();
  }
  return 0;
}
