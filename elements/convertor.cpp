#include "elements/convertor.hpp"

#include <algorithm>

#include "core/dataflow.hpp"

std::string binary_digits(uint32_t value, int32_t digits) {
  std::string text;
  // 64-bit count: a digits value of INT32_MIN must not wrap when counted down.
  int64_t left = digits;
  do {
    text.push_back(static_cast<char>('0' + (value & 1U)));
    value >>= 1;
    --left;
  } while (value != 0 || left > 0);
  std::reverse(text.begin(), text.end());
  return text;
}

void TPLConvertor::convert(TData& record, uint16_t) {
  if (mode != kBinaryDigits) return;
  // -1 is taken as 0xFFFFFFFF: thirty-two '1' digits, never a minus sign.
  const auto n = static_cast<uint32_t>(pull_integer(record, source, 0));
  // A jumper change alters one pair of twelve: the other encoders keep their last text
  // rather than allocate the same two digits again.
  const std::string text = binary_digits(n, digits);
  if (text != last_text_.view()) last_text_ = RcString(text);
  continue_with_string(record, last_text_, converted);
}
