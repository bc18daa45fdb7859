#include "codes/pulses.hpp"

#include <algorithm>

namespace codes {

namespace {
constexpr uint32_t kPauseTe = 32;  // 16 ms at 500 µs
constexpr uint32_t kRowEndTe = 6;  // past the longest low inside a frame, 3 te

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
  if (pulses.empty()) return found;
  // A bit lasts 4 te, high and low together; the median over all pulses is a bit's even
  // when a few are pauses or noise spikes.
  std::vector<uint64_t> periods;
  periods.reserve(pulses.size());
  for (const Pulse& p : pulses) periods.push_back(uint64_t{p.high} + p.low);
  std::nth_element(periods.begin(), periods.begin() + periods.size() / 2, periods.end());
  const uint64_t te = periods[periods.size() / 2] / 4;
  if (te == 0) return found;

  auto take_row = [&](std::span<const Pulse> row) {
    if (row.size() != 24) return;
    uint32_t code = 0;
    for (const Pulse& p : row) code = (code << 1) | (p.high > 2 * te ? 1U : 0U);
    found.push_back({code, row.front().line});
  };

  std::size_t start = 0;
  for (std::size_t i = 0; i < pulses.size(); ++i) {
    if (pulses[i].low > kRowEndTe * te) {
      take_row(pulses.subspan(start, i - start));  // the last high closes the row
      start = i + 1;
    }
  }
  std::span<const Pulse> last = pulses.subspan(start);
  // A capture cut right after the closing high has no pause to end the row.
  if (last.size() == 25 && last.back().low == 0) last = last.first(24);
  take_row(last);
  // Consecutive repeats of one frame are one press.
  found.erase(std::unique(found.begin(), found.end(),
                          [](const FoundCode& a, const FoundCode& b) { return a.code == b.code; }),
              found.end());
  return found;
}

}  // namespace codes
