#pragma once
// TplConvertorEx: converts between numbers and digit texts, one operation per mode. The
// schema links `convert` straight to the operation of the configured mode (convert_link
// picks it); the operations never look at `mode` again.

#include <cstdint>

#include "core/data.hpp"
#include "core/element.hpp"
#include "core/link.hpp"

class TplConvertorEx : public TPLElement {
 public:
  static constexpr uint8_t kHexDigits = 6;
  static constexpr uint8_t kBinaryValue = 7;
  static constexpr uint8_t kBinaryDigits = 8;

  uint8_t mode = kBinaryDigits;
  int32_t digits = 0;       // minimum digit count; mode 6 keeps only its low four bits
  RcString last_text;       // mode 7: the input text; modes 6 and 8: the output text
  int32_t last_number = 0;  // mode 7: the number of the last conversion
  Link source;              // data input
  Link converted;

  // Mode 6: the pulled integer as upper-case hexadecimal digits ('FFFFFFFF' for -1).
  void convert_hex_digits(TData& record, uint16_t index);
  // Mode 7: the value of the leading run of '0'/'1' characters ('10a1' gives 2).
  void convert_binary_value(TData& record, uint16_t index);
  // Mode 8: the pulled integer as binary digits (thirty-two '1' for -1).
  void convert_binary_digits(TData& record, uint16_t index);

  // The `convert` link for this element's mode; unconnected for a mode without an
  // operation, so such an element swallows its events.
  Link convert_link(uint16_t index = 0);
};
