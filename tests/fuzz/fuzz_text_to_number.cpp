// Text to integer and text to real take any bytes and always give a result; the integer
// rule agrees with a plain reference over the leading sign and digits.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/convert.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const int32_t n = text_to_integer(text);

  std::size_t i = 0;
  uint32_t reference = 0;
  const bool negative = !text.empty() && text[0] == '-';
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) i = 1;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) reference = reference * 10 + (text[i] - '0');
  if (negative) reference = 0u - reference;
  if (static_cast<uint32_t>(n) != reference) std::abort();

  const double x = text_to_real(text);
  (void)real_to_text(x);  // whatever came out, including infinities, must print
  return 0;
}
