#pragma once
// TPLMath: computes one operation of its two pulled real operands and fires the result
// as a fresh record, nested inside `compute`. It offers the last result as a data output
// so that a reader further down the chain can pull it again.

#include <cstdint>

#include "core/element.hpp"
#include "core/link.hpp"

struct TData;

class TPLMath : public TPLElement {
 public:
  enum Operation : uint8_t {
    kSum = 0,         // second + first
    kBitwiseAnd = 4,  // both rounded to 64-bit integers first
  };
  enum class AngleUnit : uint8_t { radians, degrees };
  static constexpr uint8_t kIntegerResult = 0;  // `result type`; anything else is real

  bool error = false;
  double last_value = 0.0;                    // the last result
  AngleUnit angle_unit = AngleUnit::radians;  // not read by the sum or the and
  uint8_t operation = kSum;
  double first_default = 0.0;  // 0.0 means "no default": the event's value is pulled
  double second_default = 0.0;
  uint8_t result_type = kIntegerResult;
  Link result;
  Link first_operand;   // data input
  Link second_operand;  // data input

  // Also sets the last result and clears the error flag.
  void set_initial_result(double value);
  double initial_result() const { return initial_result_; }

  // Input point `compute`; the index is ignored. An operation code other than sum and
  // and computes nothing: it sets the error flag and fires nothing.
  void compute(TData& record, uint16_t index);
  // Data output `last result`: empty while the error flag is set.
  void last_result(TData& record, uint16_t index);

 private:
  double initial_result_ = 0.0;
};
