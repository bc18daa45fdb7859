/*
 * Each code is the stepped state masked; the state itself stays unmasked.
 */
#include "codes/random.hpp"

#include "codes/pins.hpp"

namespace codes {

uint32_t RandomCodes::next() {
  state_ = next_random_state(state_);
  return state_ & kSc1527AddressMask;
}

}  // namespace codes
