#include "elements/random.hpp"

#include "core/convert.hpp"
#include "core/data.hpp"
#include "core/dataflow.hpp"

RandomState& random_state() {
  static RandomState state;
  return state;
}

double standard_generator() {
  RandomState& s = random_state();
  s.state = next_random_state(s.state);
  return s.state / 4294967296.0;
}

void TPLRandom::generate(TData& record, uint16_t) {
  const long double x = generator();
  // Extended precision, in this order. For 0 .. 16777215 the value lies in
  // [-0.5, 16777215.5) and rounds (ties to even) into that range: -0.5 gives 0.
  last_value =
      static_cast<double>(x * (static_cast<long double>(maximum) - minimum + 1) + minimum - 0.5L);
  continue_with_integer(record, round_to_integer(last_value), random_value);
}

void TPLRandom::generator_state(TData& record, uint16_t) {
  record = TData::make_integer(static_cast<int32_t>(random_state().state));
}
