#pragma once
// The window's random SC1527 codes. Each step runs the window's own generator function
// (elements/random) on a state of this object's own, then keeps bits 4 ... 23 of the new
// state as the window's mask 0xFFFFF0 does: 20 address bits and button 0. From the
// window's start state the codes are 5B9050, FFB5B0, A484B0, ...

#include <cstdint>

#include "elements/random.hpp"

namespace codes {

class RandomCodes {
 public:
  explicit RandomCodes(uint32_t seed = RandomState::kStart) : state_(seed) {}
  uint32_t next();

 private:
  uint32_t state_;
};

}  // namespace codes
