#include "core/convert.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

RcString as_string(const TData& record) {
  switch (record.kind) {
    case TData::kInteger:
      return integer_to_text(record.integer);
    case TData::kString:
      return record.string;
    case TData::kReal:
      return real_to_text(record.real);
    default:
      return {};
  }
}

int32_t as_integer(const TData& record) {
  switch (record.kind) {
    case TData::kInteger:
      return record.integer;
    case TData::kString:
      return text_to_integer(record.string.view());
    case TData::kReal:
      return round_to_integer(record.real);
    default:
      return 0;
  }
}

double as_real(const TData& record) {
  switch (record.kind) {
    case TData::kInteger:
      return record.integer;
    case TData::kString:
      return text_to_real(record.string.view());
    case TData::kReal:
      return record.real;
    default:
      return 0.0;
  }
}

std::string integer_to_text(int32_t value) { return std::to_string(value); }

int32_t text_to_integer(std::string_view text) {
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
    negative = text[i] == '-';
    ++i;
  }
  // Unsigned arithmetic: the accumulation wraps modulo 2^32 instead of overflowing.
  uint32_t n = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    n = n * 10u + static_cast<uint32_t>(text[i] - '0');
  }
  if (negative) n = 0u - n;
  return static_cast<int32_t>(n);
}

namespace {

// 10^4931 and 10^-4931 are the widest powers of ten that are finite and normal in the
// 80-bit long double (its range ends near 1.19e4932 and 3.36e-4932). Every power used below
// stays within them, so the running value never becomes infinite, and infinity times an
// underflowed power never makes NaN.
constexpr int kWidestPower = 4931;
// Integer digits stop multiplying here: one more, and 1e4931 * 10 + 9 is still finite.
constexpr long double kIntegerBound = 1e4931L;
// Steps of the final scaling when a single power would leave the range.
constexpr int64_t kScaleStep = 4000;

// 10^n in long double. The browser build's powl is pow on doubles, which gives infinity
// for 10^400; there the power is made by squaring in its 113-bit long double instead, whose
// few rounding steps stay far below a double's last bit.
long double power_of_ten(int64_t n) {
#if defined(__wasm__)
  long double result = 1.0L;
  long double square = 10.0L;
  for (uint64_t k = n < 0 ? -static_cast<uint64_t>(n) : static_cast<uint64_t>(n); k != 0; k >>= 1) {
    if ((k & 1) != 0) result *= square;
    square *= square;
  }
  return n < 0 ? 1.0L / result : result;
#else
  return std::pow(10.0L, static_cast<long double>(n));
#endif
}

// r * 10^scale. Within the widest power it is the single product of the rule; beyond, steps
// of 10^4000 move the value towards the result, so no partial product leaves the range that
// r and the result span: 1e4931 * 10^-4988 goes through 1e931 to 1e-57.
long double scale_by_power_of_ten(long double r, int64_t scale) {
  if (r == 0.0L) return r;  // 0 times a power too large for the format would be NaN
  if (scale >= -kWidestPower && scale <= kWidestPower) {
    return r * power_of_ten(scale);
  }
  while (scale != 0 && r != 0.0L && !std::isinf(r)) {
    const int64_t step = std::clamp(scale, -kScaleStep, kScaleStep);
    r *= power_of_ten(step);
    scale -= step;
  }
  return r;
}

}  // namespace

double text_to_real(std::string_view text) {
  if (text.empty()) return 0.0;
  std::size_t i = 0;
  const bool negative = text[0] == '-';  // "+" is not a sign: it is skipped as a stray character
  if (negative) i = 1;
  long double r = 0.0L;
  bool fraction = false;
  int64_t fraction_digits = 0;
  // Powers of ten kept out of r so that it stays in range: integer digits past the bound
  // count up, runs of leading fraction zeros count down. 0 for every text of fewer than
  // about 4,000 digits, which the plain rule handles alone.
  int64_t scale = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      const int d = c - '0';
      if (!fraction) {
        if (r < kIntegerBound) {
          r = r * 10.0L + d;
        } else {
          ++scale;  // a digit 4,932 places below the first cannot reach a double
        }
      } else if (scale <= 0) {  // with scale > 0, r > 1e4931 and no fraction digit counts
        ++fraction_digits;
        if (r == 0.0L && d == 0 && fraction_digits == kScaleStep) {
          // "0." and 4,000 zeros: the next digit starts afresh, 10^-4000 lower.
          scale -= fraction_digits;
          fraction_digits = 0;
        } else if (fraction_digits <= kWidestPower) {
          // A first nonzero digit lies within 4,000 places, so r >= 1e-4000 and a digit past
          // the widest power is far below its last bit: dropping it changes nothing.
          r += d * power_of_ten(-fraction_digits);
        }
      }
    } else if (c == '.') {
      if (fraction) break;  // '2.5.1' gives 2.5
      fraction = true;
    } else if (c == 'E' || c == 'e') {
      scale += text_to_integer(text.substr(i + 1));
      break;
    }
    // Every other character (',' among them: '1,5' gives 15) is skipped.
  }
  const double result = static_cast<double>(scale_by_power_of_ten(r, scale));
  return negative ? -result : result;
}

std::string real_to_text(double value) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  if (value == 0.0) return "0";
  // 15 significant digits, rounded to nearest with ties to even on the exact binary value;
  // a carry into a sixteenth digit simply raises the exponent (9.9999999999999995 -> 10).
  char buffer[32];
#if !defined(__wasm__)
  // to_chars ignores the locale: printf under ru_RU.UTF-8 writes "3,00000000000000e+00".
  const char* end = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                  std::chars_format::scientific, 14)
                        .ptr;
#else
  // The browser build's C++ library has no floating-point to_chars. Its printf works on the
  // exact binary value too (0.15 is 0.14999999999999999445, written 1.50000000000000e-01),
  // and the decimal point is skipped below whatever character the locale makes it.
  const char* end = buffer + std::snprintf(buffer, sizeof buffer, "%.14e", std::fabs(value));
#endif
  std::string digits;
  digits.reserve(15);
  const char* p = buffer;
  for (; *p != 'e'; ++p) {
    if (*p >= '0' && *p <= '9') digits.push_back(*p);
  }
  ++p;  // "e-05", "e+00", "e+308"
  const bool negative_exponent = *p == '-';
  int exponent = 0;
  std::from_chars(p + 1, end, exponent);
  if (negative_exponent) exponent = -exponent;
  const int n = exponent + 1;  // digits before the decimal point

  std::string text = value < 0 ? "-" : "";
  if (n >= 15) {
    text += digits;
    text.append(static_cast<std::size_t>(n - 15), '0');
    return text;
  }
  std::string body;
  if (n > 0) {
    body = digits.substr(0, static_cast<std::size_t>(n)) + "." +
           digits.substr(static_cast<std::size_t>(n));
  } else {
    body = "0." + std::string(static_cast<std::size_t>(-n), '0') + digits;
  }
  while (body.back() == '0') body.pop_back();
  if (body.back() == '.') body.pop_back();
  return text + body;
}

int64_t round_to_int64(double value) {
  // 2^63: from here on (and for NaN) the hardware conversion answers "integer indefinite".
  constexpr double kLimit = 9223372036854775808.0;
  const double rounded = std::nearbyint(value);  // the default mode: nearest, ties to even
  if (!(rounded < kLimit && rounded >= -kLimit)) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(rounded);
}

int32_t round_to_integer(double value) {
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(round_to_int64(value))));
}
