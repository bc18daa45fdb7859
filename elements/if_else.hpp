#pragma once
// TPLIf_else: passes the incoming record, unchanged, to `when true` or `when false`
// depending on how its two pulled operands compare. The kind of the first operand decides
// how they are compared; it converts only the second one.

#include <cstdint>

#include "core/data.hpp"
#include "core/element.hpp"
#include "core/link.hpp"

class TPLIf_else : public TPLElement {
 public:
  // Always read as `first relation second`.
  enum CompareMode : uint8_t {
    kEqual = 0,
    kLess = 1,
    kGreater = 2,
    kLessOrEqual = 3,
    kGreaterOrEqual = 4,
    kNotEqual = 5,
  };

  uint8_t compare_mode = kEqual;
  TData first_default;
  TData second_default;
  Link second_operand;  // data input
  Link first_operand;   // data input
  Link when_true;
  Link when_false;

  // Input point `compare`; the index is ignored.
  void compare(TData& record, uint16_t index);

  // The comparison on its own: an empty `a` holds exactly when `b` is empty too, whatever
  // the mode; kinds other than empty, integer, string and real never hold.
  static bool test(const TData& a, const TData& b, uint8_t mode);
};
