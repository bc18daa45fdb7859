#include "codes/iq.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <complex>
#include <cstring>
#include <numbers>
#include <string>

namespace codes {

namespace {

static_assert(std::endian::native == std::endian::little, "the samples are written as in memory");

constexpr uint64_t kSilenceUs = 10'000;
constexpr std::size_t kBlock = 64 * 1024;
// 0.8 of full scale: room for a receiver's gain without clipping.
constexpr double kLevel = 0.8;

// One sample's bytes, the carrier's phase and amplitude given as `z`.
std::size_t put_sample(char* at, SampleFormat format, std::complex<double> z) {
  switch (format) {
    case SampleFormat::cu8: {
      // The cu8 zero is 127.5; rtl_433 and the RTL-SDR take 128 as the middle.
      const auto i = static_cast<uint8_t>(std::lround(128.0 + 127.0 * kLevel * z.real()));
      const auto q = static_cast<uint8_t>(std::lround(128.0 + 127.0 * kLevel * z.imag()));
      at[0] = static_cast<char>(i), at[1] = static_cast<char>(q);
      return 2;
    }
    case SampleFormat::cs8: {
      const auto i = static_cast<int8_t>(std::lround(127.0 * kLevel * z.real()));
      const auto q = static_cast<int8_t>(std::lround(127.0 * kLevel * z.imag()));
      std::memcpy(at, &i, 1), std::memcpy(at + 1, &q, 1);
      return 2;
    }
    case SampleFormat::cs16: {
      const auto i = static_cast<int16_t>(std::lround(32767.0 * kLevel * z.real()));
      const auto q = static_cast<int16_t>(std::lround(32767.0 * kLevel * z.imag()));
      std::memcpy(at, &i, 2), std::memcpy(at + 2, &q, 2);
      return 4;
    }
    case SampleFormat::cf32: {
      const auto i = static_cast<float>(kLevel * z.real());
      const auto q = static_cast<float>(kLevel * z.imag());
      std::memcpy(at, &i, 4), std::memcpy(at + 4, &q, 4);
      return 8;
    }
  }
  return 0;
}

class Writer {
 public:
  Writer(SampleFormat format, const IqSignal& signal, std::string& out,
         const std::function<void()>& full)
      : format_(format),
        out_(out),
        full_(full),
        turn_(2 * std::numbers::pi * signal.offset / signal.rate),
        rate_(signal.rate) {
    size_ = put_sample(off_.data(), format, {0.0, 0.0});
    put_sample(on_.data(), format, {1.0, 0.0});
    // Filled by doubling the copies: a writer is made for every code, and the runs are
    // 4096 samples long.
    for (std::size_t filled = size_; filled < kRun * size_; filled *= 2) {
      std::memcpy(off_.data() + filled, off_.data(), std::min(filled, kRun * size_ - filled));
      std::memcpy(on_.data() + filled, on_.data(), std::min(filled, kRun * size_ - filled));
    }
  }
  // Runs the carrier on or off until `us` µs from the start.
  void until(uint64_t us, bool on) {
    const uint64_t end = (us * rate_ + 500'000) / 1'000'000;
    if (on && turn_ != 0.0) return turning(end);
    // A steady carrier, or none: copies of one sample, as fast as memory goes.
    const char* run = on ? on_.data() : off_.data();
    while (sample_ < end) {
      const std::size_t n = std::min<uint64_t>(end - sample_, kRun);
      out_.append(run, n * size_);
      sample_ += n;
      if (out_.size() >= kBlock) full_();
    }
  }

 private:
  static constexpr std::size_t kRun = 4096;  // samples copied at a time
  // The carrier at the offset: one oscillator that ran on through the lows, so each high
  // starts at the phase the sample's index gives.
  void turning(uint64_t end) {
    const std::complex<double> step = std::polar(1.0, turn_);
    std::complex<double> phase =
        std::polar(1.0, std::fmod(turn_ * static_cast<double>(sample_), 2 * std::numbers::pi));
    for (uint64_t k = 1; sample_ < end; ++sample_, ++k) {
      char sample[8];
      out_.append(sample, put_sample(sample, format_, phase));
      if (out_.size() >= kBlock) full_();
      phase *= step;
      // The product drifts off the unit circle by about 1e-16 a step; pull it back.
      if ((k & 1023U) == 0) phase /= std::abs(phase);
    }
  }
  SampleFormat format_;
  std::string& out_;
  const std::function<void()>& full_;
  double turn_;  // radians a sample
  uint64_t rate_;
  std::array<char, kRun * 8> off_{}, on_{};
  std::size_t size_ = 0;
  uint64_t sample_ = 0;
};

}  // namespace

std::optional<SampleFormat> sample_format(std::string_view name) {
  if (name == "cu8") return SampleFormat::cu8;
  if (name == "cs8") return SampleFormat::cs8;
  if (name == "cs16") return SampleFormat::cs16;
  if (name == "cf32") return SampleFormat::cf32;
  return std::nullopt;
}

void write_iq(std::span<const Pulse> pulses, SampleFormat format, const IqSignal& signal,
              std::string& out, const std::function<void()>& full) {
  Writer writer(format, signal, out, full);
  uint64_t us = kSilenceUs;
  writer.until(us, false);
  for (const Pulse& p : pulses) {
    writer.until(us += p.high, true);
    writer.until(us += p.low, false);
  }
  writer.until(us + kSilenceUs, false);
}

}  // namespace codes
