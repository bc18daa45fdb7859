// Any pulse train, read back: the codes the train gives directly and after a trip through
// the .ook and raw-file writers and readers are the same, and none is over 24 bits.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "codes/code.hpp"
#include "codes/formats.hpp"
#include "codes/parse.hpp"
#include "codes/pulses.hpp"

namespace {
std::vector<uint32_t> codes_of(const std::vector<codes::FoundCode>& found) {
  std::vector<uint32_t> out;
  for (const codes::FoundCode& f : found) out.push_back(f.code);
  return out;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  // Two bytes a duration, in units of 8 µs: up to about 0.5 s. A zero low is left out of a
  // raw file, so lows start at one unit.
  // At most 200 pulses, eight frames: longer trains add time, not new paths.
  std::vector<codes::Pulse> pulses;
  for (std::size_t i = 0; i + 3 < size && i < 800; i += 4) {
    const uint32_t high = (uint32_t{data[i]} << 8 | data[i + 1]) * 8 + 8;
    const uint32_t low = (uint32_t{data[i + 2]} << 8 | data[i + 3]) * 8 + 8;
    pulses.push_back({high, low, i / 4 + 1});
  }
  const std::vector<uint32_t> direct = codes_of(codes::demodulate(pulses));
  for (const uint32_t code : direct)
    if (code > codes::kMaxCode) std::abort();
  // Written trains are good files: reading them back never fails.
  if (codes_of(codes::read_ook(codes::write_ook(pulses))) != direct) std::abort();
  if (pulses.empty()) return 0;  // a raw file needs a duration
  if (codes_of(codes::read_sub(codes::write_sub_raw(pulses))) != direct) std::abort();
  return 0;
}
