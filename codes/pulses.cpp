#include "codes/pulses.hpp"

#include <algorithm>
#include <array>

namespace codes {

namespace {
constexpr uint32_t kPauseTe = 32;  // 16 ms at 500 µs
constexpr uint32_t kRowEndHighs = 8;

void add_bits(std::vector<Pulse>& out, uint32_t code, uint32_t te) {
  for (int bit = 23; bit >= 0; --bit) {
    const bool one = (code >> bit) & 1U;
    out.push_back({one ? 3 * te : te, one ? te : 3 * te});
  }
}
}  // namespace

std::vector<Pulse> frame_pulses(uint32_t code, uint32_t te, Frame frame, uint32_t repeats) {
  std::vector<Pulse> out;
  out.reserve(size_t{repeats} * 25);
  for (uint32_t r = 0; r < repeats; ++r) {
    if (frame == Frame::sc1527) out.push_back({te, kPauseTe * te});
    add_bits(out, code, te);
    if (frame == Frame::pt2262) out.push_back({te, kPauseTe * te});
  }
  return out;
}

std::vector<FoundCode> demodulate(std::span<const Pulse> pulses) {
  std::vector<FoundCode> found;
  // `preamble`: the row came right after a lone te high and pause.
  auto take_row = [&](std::span<const Pulse> row, bool preamble) {
    if (row.size() != 24) return false;
    // A bit lasts 4 te, high and low together. The last bit's low may run into the end of a
    // capture, so the first 23 set te and must all keep it within 40 %: a row of noise
    // that happens to have 24 pulses does not.
    std::array<uint64_t, 23> periods;
    for (std::size_t i = 0; i < 23; ++i) periods[i] = uint64_t{row[i].high} + row[i].low;
    std::array<uint64_t, 23> sorted = periods;
    std::nth_element(sorted.begin(), sorted.begin() + 11, sorted.end());
    const uint64_t bit = sorted[11];
    if (bit < 4) return false;
    for (const uint64_t period : periods)
      if (period * 10 < bit * 6 || period * 10 > bit * 14) return false;
    uint32_t code = 0;
    for (const Pulse& p : row) code = (code << 1) | (2 * uint64_t{p.high} > bit ? 1U : 0U);
    found.push_back({code, row.front().line, static_cast<uint32_t>((bit + 2) / 4),
                     preamble ? Frame::sc1527 : Frame::pt2262});
    return true;
  };
  // A preamble's high is a te of the frame after it; 40 % either way, as for the bits.
  auto lone_te_high = [&](std::size_t at, std::span<const Pulse> next_row) {
    if (next_row.size() != 24) return false;
    const uint64_t te = (uint64_t{next_row[0].high} + next_row[0].low) / 4;
    return pulses[at].high * 10 >= te * 6 && pulses[at].high * 10 <= te * 14;
  };

  // A pause is a low over 8 times its own high: a 0 bit's low is 3 times, the pause after
  // the closing pulse or the preamble 32 times. So rows split the same at any te.
  // Each row's lead: the pause pulse before it, when that pulse closed no frame.
  std::size_t start = 0;
  bool led = false;
  std::size_t lead = 0;
  auto row_at = [&](std::size_t from, std::size_t end) {
    std::span<const Pulse> row = pulses.subspan(from, end - from);
    // A capture cut right after the closing high has no pause to end the row.
    if (end == pulses.size() && row.size() == 25 && row.back().low == 0) row = row.first(24);
    return row;
  };
  for (std::size_t i = 0; i <= pulses.size(); ++i) {
    if (i < pulses.size() && pulses[i].low <= uint64_t{kRowEndHighs} * pulses[i].high) continue;
    const std::span<const Pulse> row = row_at(start, i);
    const bool taken = take_row(row, led && lone_te_high(lead, row));  // the last high closes it
    led = !taken && i < pulses.size() && i == start;
    lead = i;
    start = i + 1;
  }
  // Consecutive repeats of one frame are one press.
  found.erase(std::unique(found.begin(), found.end(),
                          [](const FoundCode& a, const FoundCode& b) { return a.code == b.code; }),
              found.end());
  return found;
}

}  // namespace codes
