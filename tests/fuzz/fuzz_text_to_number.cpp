// Text to integer and text to real take any bytes and always give a result; the integer
// rule agrees with a plain reference over the leading sign and digits, and the real rule
// honours its sign and skips stray characters.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/convert.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const int32_t n = text_to_integer(text);

  std::size_t i = 0;
  uint32_t reference = 0;
  const bool negative = !text.empty() && text[0] == '-';
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) i = 1;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
    reference = reference * 10 + (text[i] - '0');
  if (negative) reference = 0u - reference;
  if (static_cast<uint32_t>(n) != reference) std::abort();

  const double x = text_to_real(text);
  (void)real_to_text(x);  // whatever came out, including infinities, must print

  // Only a leading "-" is a sign: putting one in front of any other text negates the result.
  if (!text.empty() && text[0] != '-') {
    const double negated = text_to_real("-" + std::string(text));
    if (!(negated == -x || (std::isnan(negated) && std::isnan(x)))) std::abort();
  }
  // Before the exponent every character but digits and points is skipped: dropping them
  // changes nothing.
  const std::size_t exponent = text.find_first_of("eE");
  std::string kept(text.substr(0, text.empty() || text[0] != '-' ? 0 : 1));
  for (std::size_t j = kept.size(); j < std::min(exponent, text.size()); ++j) {
    if ((text[j] >= '0' && text[j] <= '9') || text[j] == '.') kept += text[j];
  }
  if (exponent != std::string_view::npos) kept += text.substr(exponent);
  const double filtered = text_to_real(kept);
  if (!(filtered == x || (std::isnan(filtered) && std::isnan(x)))) std::abort();
  return 0;
}
