#pragma once
// A pulse train as an SDR would record it, or as a transmitter takes it: interleaved I/Q
// samples of a carrier keyed on for each high and off for each low. The file formats are
// those rtl_433 reads by their name's suffix: cu8 (unsigned 8-bit, an RTL-SDR's), cs8
// (signed 8-bit, what a HackRF transmits), cs16 (signed 16-bit), cf32 (32-bit float), all
// little-endian, I first.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "codes/pulses.hpp"

namespace codes {

enum class SampleFormat { cu8, cs8, cs16, cf32 };
std::optional<SampleFormat> sample_format(std::string_view name);

struct IqSignal {
  uint32_t rate = 250'000;  // samples a second
  int32_t offset = 0;       // Hz from the tuned frequency; at most half the rate either way
};

// The samples of 10 ms of silence, the train, and 10 ms of silence, appended to `out`;
// `full` runs whenever `out` holds 64 KiB or more, to write it out and clear it. Made in
// place, so a sample is copied once on its way out. The carrier runs on through the lows,
// so its phase is that of one oscillator keyed on and off.
void write_iq(std::span<const Pulse> pulses, SampleFormat format, const IqSignal& signal,
              std::string& out, const std::function<void()>& full);

}  // namespace codes
