#include "elements/math.hpp"

#include <cstdint>

#include "core/convert.hpp"
#include "core/dataflow.hpp"

void TPLMath::set_initial_result(double value) {
  initial_result_ = value;
  last_value = value;
  error = false;
}

void TPLMath::compute(TData& record, uint16_t) {
  const double a = pull_real(record, first_operand, first_default);
  const double b = pull_real(record, second_operand, second_default);
  switch (operation) {
    case kSum:
      error = false;
      last_value = static_cast<double>(static_cast<long double>(b) + a);
      break;
    case kBitwiseAnd:
      error = false;
      // Two's-complement bits: -1 AND 0xFFFFF0 keeps 0xFFFFF0.
      last_value = static_cast<double>(round_to_int64(a) & round_to_int64(b));
      break;
    default:
      // Codes this program never configures; an element left in error answers empty.
      error = true;
      return;
  }
  // A fresh record, nested: `record` is not armed, so the loop that called us stops here.
  if (result_type == kIntegerResult) {
    fire_integer(result, round_to_integer(last_value));
  } else {
    fire_real(result, last_value);
  }
}

void TPLMath::last_result(TData& record, uint16_t) {
  if (error) {
    record = TData{};
  } else if (result_type == kIntegerResult) {
    record = TData::make_integer(round_to_integer(last_value));
  } else {
    record = TData::make_real(last_value);
  }
}
