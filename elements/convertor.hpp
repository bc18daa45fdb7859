#pragma once
// TPLConvertor: turns the integer it pulls from `source` into text and continues with it
// on `converted`. Only the binary-digits mode (8) is provided; this program needs no other.

#include <cstdint>
#include <string>

#include "core/data.hpp"
#include "core/element.hpp"
#include "core/link.hpp"

struct TData;

class TPLConvertor : public TPLElement {
 public:
  static constexpr uint8_t kBinaryDigits = 8;

  uint8_t mode = kBinaryDigits;
  int32_t digits = 0;  // minimum number of digits: 2 turns 1 into '01'
  Link source;         // data input
  Link converted;

  // Input point `convert`; the index is ignored. In a mode other than 8 the event is
  // swallowed (nothing continues), as for an unconnected output.
  void convert(TData& record, uint16_t index);

 private:
  RcString last_text_;  // shared with the records it continued with
};

// Binary digits of `value`, most significant first, left-padded with '0' to at least
// max(digits, 1) characters: (5, 2) gives '101', (0xFFFFFFFF, 2) thirty-two '1'.
std::string binary_digits(uint32_t value, int32_t digits);
