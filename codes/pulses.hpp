#pragma once
// Pulse trains of both frames, and the codes read back out of a train.
//
// A bit is a high then a low: 0 is te high, 3 te low; 1 is 3 te high, te low. A PT2262
// frame is 24 bits, then a closing te high and a pause of 32 te (16 ms at te 500 µs); an
// SC1527 frame is the preamble (te high, 32 te low), then 24 bits. Repeated SC1527 frames
// therefore look on air like PT2262 frames: each preamble closes the frame before it.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace codes {

enum class Frame { pt2262, sc1527 };

struct Pulse {
  uint32_t high;         // µs
  uint32_t low;          // µs; the pause after the high
  std::size_t line = 0;  // where a file gave it, for messages
};

std::vector<Pulse> frame_pulses(uint32_t code, uint32_t te, Frame frame, uint32_t repeats);

// A code found in a train: `line` is the line of its first pulse. What the train or the
// file tells besides is kept where it is known (0 where not): the te measured from the
// frame's pulses (or a key file's TE), the frame it came in, the carrier frequency in Hz
// that the file names.
struct FoundCode {
  uint32_t code;
  std::size_t line;
  uint32_t te = 0;
  std::optional<Frame> frame = std::nullopt;
  uint32_t frequency = 0;
};

// The 24-bit frames of a train, in order, a repeat of the frame just before it left out.
// Rows split at pauses (a low over 8 times its high); a row that ends in a pause has its
// last high as the closing pulse (PT2262) or the next preamble (SC1527), a row that ends
// with the train needs none. Each row of 24 bits takes te from its own pulses, so any te
// reads, and noise around the frames is skipped: rows of other lengths, or whose bits do
// not keep one length. A press (one code's frames in a row) is an SC1527's when more of
// its frames are led by a preamble (a te high and a pause) than closed by the closing
// pulse; else a PT2262's.
std::vector<FoundCode> demodulate(std::span<const Pulse> pulses);

}  // namespace codes
