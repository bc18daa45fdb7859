#include "codes/random.hpp"

namespace codes {

uint32_t RandomCodes::next() {
  state_ = next_random_state(state_);
  return state_ & 0xFFFFF0U;
}

}  // namespace codes
