/*
 * Converts a pulled value by one of three operations, keeps the result in the element and arms the
 * record to go on with `converted`. `convert_link` reads `mode` when the link is made, so a link
 * already handed out keeps its operation.
 */
#include "elements/convertor_ex.hpp"

#include <algorithm>
#include <string>

#include "core/dataflow.hpp"
#include "elements/convertor.hpp"

void TplConvertorEx::convert_hex_digits(TData& record, uint16_t) {
  // Unsigned, so the shift brings in zeros and the loop ends for negative input too.
  auto a = static_cast<uint32_t>(pull_integer(record, source, 0));
  // Low four bits only: digits 22 asks for 6 digits, digits 16 for none beyond the first.
  int left = digits & 15;
  std::string text;
  do {
    // Lowest digit first, hence the reversal: 26 yields 'A', then '1', and becomes '1A'.
    text.push_back("0123456789ABCDEF"[a & 15U]);
    a >>= 4;
    --left;
  } while (a != 0 || left > 0);
  std::reverse(text.begin(), text.end());
  last_text = RcString(std::move(text));
  continue_with_string(record, last_text, converted);
}

void TplConvertorEx::convert_binary_value(TData& record, uint16_t) {
  last_text = pull_string(record, source, RcString());
  uint32_t n = 0;  // unsigned: thirty-two '1' wrap to -1, more digits keep wrapping
  for (const char c : last_text.view()) {
    // Stops without failing; a text that doesn't begin with a binary digit gives 0.
    if (c != '0' && c != '1') break;
    n = n * 2U + static_cast<uint32_t>(c - '0');
  }
  last_number = static_cast<int32_t>(n);
  continue_with_integer(record, last_number, converted);
}

void TplConvertorEx::convert_binary_digits(TData& record, uint16_t) {
  const auto a = static_cast<uint32_t>(pull_integer(record, source, 0));
  last_text = binary_digits(a, digits);
  continue_with_string(record, last_text, converted);
}

Link TplConvertorEx::convert_link(uint16_t index) {
  switch (mode) {
    case kHexDigits:
      return link<&TplConvertorEx::convert_hex_digits>(index, *this);
    case kBinaryValue:
      return link<&TplConvertorEx::convert_binary_value>(index, *this);
    case kBinaryDigits:
      return link<&TplConvertorEx::convert_binary_digits>(index, *this);
    default:
      return Link{};
  }
}
