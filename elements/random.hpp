#pragma once
// TPLRandom: draws a number from its generator, scales it to [minimum, maximum] and
// continues with it as an integer on `random value`. All elements share one generator
// state that nothing seeds, so every run gives the same sequence.

#include <cstdint>

#include "core/element.hpp"
#include "core/link.hpp"

struct TData;

// The one program-wide generator state, in one place so that tests can reset it.
struct RandomState {
  static constexpr uint32_t kStart = 305419896;  // 0x12345678
  uint32_t state = kStart;
  void reset() { state = kStart; }
};

RandomState& random_state();

// One step of the standard generator, on any state: state * 134775813 + 1, modulo 2^32.
// The window's generator steps the shared state with it; the command line's random codes
// step a state of their own.
constexpr uint32_t next_random_state(uint32_t state) { return state * 134775813U + 1U; }

// Advances the shared state (state * 134775813 + 1, modulo 2^32) and returns the new
// state / 2^32, a real in [0, 1).
double standard_generator();

class TPLRandom : public TPLElement {
 public:
  double last_value = 0.0;
  double minimum = 0.0;
  double maximum = 0.0;  // inclusive
  double (*generator)() = standard_generator;
  Link random_value;

  // Input point `generate`; the index is ignored.
  void generate(TData& record, uint16_t index);
  // Data output `generator state`: the shared state's bits as a signed 32-bit integer.
  void generator_state(TData& record, uint16_t index);
};
