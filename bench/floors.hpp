#pragma once
// The logic floor: the three code texts computed straight from the twelve box indexes (or
// from a random code) with plain code, into fixed buffers: the command line's writers of
// the three forms and the generator's step, without the dataflow. What the program's
// dataflow does is measured against this; the program itself never computes its texts
// this way.

#include <array>
#include <cstdint>
#include <string>

#include "codes/code.hpp"
#include "elements/random.hpp"

namespace bench {

struct CodeTexts {
  char bin[25];
  char dec[12];
  char hex[7];
};

// Index 0 "0" -> 00, 1 "F" -> 01, 2 "1" -> 11; box 1 (A0) gives the two top bits.
inline uint32_t code_of(const std::array<int, 12>& boxes) {
  static constexpr uint32_t kPair[3] = {0, 1, 3};
  uint32_t n = 0;
  for (const int i : boxes) n = (n << 2) | kPair[i];
  return n;
}

inline void texts_of(uint32_t code, CodeTexts& t) {
  *codes::put_bin(t.bin, code) = '\0';
  *codes::put_dec(t.dec, code) = '\0';
  *codes::put_hex(t.hex, code) = '\0';
}

// The random code of one press, from the shared generator state: the state steps once and
// its bits 4 ... 23 are the code.
inline uint32_t next_random_code(uint32_t& state) {
  state = next_random_state(state);
  return state & 0xFFFFF0u;
}

// The jumper changes the benchmarks cycle through: change i turns box i mod 12 to its next
// item, so every change alters the code and all three texts; after 36 changes the boxes
// are back where they started.
struct JumperCycle {
  std::array<int, 12> boxes{1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0};  // the settled start-up state
  int step = 0;
  int next_box() {
    const int k = step % 12;
    boxes[k] = (boxes[k] + 1) % 3;
    step = (step + 1) % 36;
    return k;
  }
};

}  // namespace bench
