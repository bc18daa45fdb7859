#include "codes/random.hpp"

namespace codes {

uint32_t RandomCodes::next() {
  // The generator works on the program-wide state; lend it ours and put the other back,
  // so that a window in the same process keeps its own sequence.
  RandomState& shared = random_state();
  const uint32_t kept = shared.state;
  shared.state = state_;
  standard_generator();
  state_ = shared.state;
  shared.state = kept;
  return state_ & 0xFFFFF0U;
}

}  // namespace codes
