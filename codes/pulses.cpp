#include "codes/pulses.hpp"

#include <algorithm>
#include <array>
#include <optional>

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
  // What each found frame shows: a te high and a pause right before it (an SC1527's
  // preamble), right after it (a PT2262's closing pulse).
  struct Shows {
    bool lead, closed;
  };
  std::vector<Shows> shows;
  auto take_row = [&](std::span<const Pulse> row, bool lead, bool closed) {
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
    found.push_back({code, row.front().line, static_cast<uint32_t>((bit + 2) / 4)});
    shows.push_back({lead, closed});
    return true;
  };
  // A preamble's or closing pulse's high is a te of the frame; 40 % either way, as for the
  // bits.
  auto te_high = [&](std::size_t at, std::span<const Pulse> row) {
    if (row.size() != 24) return false;
    const uint64_t te = (uint64_t{row[0].high} + row[0].low) / 4;
    return pulses[at].high * 10 >= te * 6 && pulses[at].high * 10 <= te * 14;
  };

  // A pause is a low over 8 times its own high: a 0 bit's low is 3 times, the pause after
  // the closing pulse or the preamble 32 times. So rows split the same at any te.
  std::size_t start = 0;
  std::optional<std::size_t> lead;  // the pause pulse before the row
  for (std::size_t i = 0; i <= pulses.size(); ++i) {
    if (i < pulses.size() && pulses[i].low <= uint64_t{kRowEndHighs} * pulses[i].high) continue;
    std::span<const Pulse> row = pulses.subspan(start, i - start);
    // A capture cut right after the closing high has no pause to end the row.
    const bool cut = i == pulses.size() && row.size() == 25 && row.back().low == 0;
    if (cut) row = row.first(24);
    take_row(row, lead && te_high(*lead, row), cut || (i < pulses.size() && te_high(i, row)));
    lead = i;
    start = i + 1;
  }
  // Consecutive repeats of one frame are one press. Between two repeats one pause pulse
  // both closes a frame and leads the next, so only the ends of a press tell its kind: a
  // PT2262's last frame is closed and its first has no lead, an SC1527's the other way
  // round. A press is an SC1527's when more of its frames are led than closed; a stray
  // pulse before a PT2262's first frame makes a tie, and the closing pulses decide.
  std::vector<FoundCode> presses;
  for (std::size_t first = 0, end; first < found.size(); first = end) {
    std::size_t led = 0, closed = 0;
    for (end = first; end < found.size() && found[end].code == found[first].code; ++end) {
      led += shows[end].lead;
      closed += shows[end].closed;
    }
    presses.push_back(found[first]);
    presses.back().frame = led > closed ? Frame::sc1527 : Frame::pt2262;
  }
  return presses;
}

}  // namespace codes
