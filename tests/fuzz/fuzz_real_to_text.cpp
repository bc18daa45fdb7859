// Real to text for any 64-bit pattern: NaN, infinities, denormals and the largest values
// included. The text must read back (text to real) to the same value within 15 digits.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/convert.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size < sizeof(double)) return 0;
  double x;
  std::memcpy(&x, data, sizeof x);
  const std::string text = real_to_text(x);
  if (text.empty() || text.size() > 400) std::abort();
  if (std::isnan(x)) return text == "NAN" ? 0 : (std::abort(), 0);
  if (std::isinf(x)) return text == (x < 0 ? "-INF" : "INF") ? 0 : (std::abort(), 0);
  // Read back wider than double: 15 rounded digits of the largest double exceed its range.
  const long double back = std::strtold(text.c_str(), nullptr);
  if (x == 0.0) return back == 0.0L ? 0 : (std::abort(), 0);
  // 15 significant digits: relative error at most half a unit in the 15th digit.
  if (std::fabs(back - x) > std::fabs(static_cast<long double>(x)) * 5.1e-15L) std::abort();
  (void)round_to_integer(x);
  return 0;
}
