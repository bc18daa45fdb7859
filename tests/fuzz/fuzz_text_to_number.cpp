// Text to integer and text to real take any bytes and always give a result; the integer
// rule agrees with a plain reference over the leading sign and digits, and the real rule
// honours its sign, skips stray characters, never gives NaN, and reads the same number
// written with 5,000 more digits of mantissa and an exponent 5,000 lower.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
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

  // Every text stands for a number, never for NaN.
  if (std::isnan(x)) std::abort();

  // The number read as integer digits, fraction digits and exponent, rewritten as one run
  // of digits followed by 5,000 zeros: far more digits than the running value can hold,
  // brought back by the exponent. Beyond the scan's end (a second point) nothing counts.
  const std::size_t sign = kept.empty() || kept[0] != '-' ? 0 : 1;
  const std::size_t mantissa_end = std::min(kept.find_first_of("eE"), kept.size());
  std::string_view mantissa = std::string_view(kept).substr(sign, mantissa_end - sign);
  const std::size_t point = mantissa.find('.');
  const std::size_t second_point =
      point == std::string_view::npos ? point : mantissa.find('.', point + 1);
  int64_t e = 0;
  if (second_point != std::string_view::npos) {
    mantissa = mantissa.substr(0, second_point);
  } else if (mantissa_end < kept.size()) {
    e = text_to_integer(std::string_view(kept).substr(mantissa_end + 1));
  }
  std::string digits(mantissa);
  int64_t fraction_digits = 0;
  if (point != std::string_view::npos) {
    digits.erase(point, 1);
    fraction_digits = static_cast<int64_t>(mantissa.size() - point - 1);
  }
  constexpr int64_t kPadding = 5000;
  const int64_t lowered = e - fraction_digits - kPadding;
  if (lowered < std::numeric_limits<int32_t>::min()) return 0;
  const std::string padded =
      kept.substr(0, sign) + digits + std::string(kPadding, '0') + "e" + std::to_string(lowered);
  const double y = text_to_real(padded);
  if (std::isnan(y)) std::abort();
  // Both sums round differently on the way (each digit step rounds in 64 bits), so they
  // agree to a few units in the last place of a double, away from its range's ends.
  const double magnitude = std::fabs(x);
  if (magnitude > 1e-300 && magnitude < 1e300 && std::fabs(y - x) > magnitude * 1e-14) {
    std::abort();
  }
  return 0;
}
