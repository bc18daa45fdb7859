#include "codes/iq.hpp"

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

// One sample's bytes; `on` false is the carrier off.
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
  Writer(SampleFormat format, const IqSignal& signal,
         const std::function<void(std::string_view)>& sink)
      : format_(format), sink_(sink) {
    size_ = put_sample(off_, format, {0.0, 0.0});
    put_sample(on_, format, {1.0, 0.0});
    const double turn = 2 * std::numbers::pi * signal.offset / signal.rate;
    step_ = std::polar(1.0, turn);
    rate_ = signal.rate;
    block_.resize(kBlock + 16);
  }
  // Runs the carrier on or off until `us` µs from the start.
  void until(uint64_t us, bool on) {
    const uint64_t end = (us * rate_ + 500'000) / 1'000'000;
    for (; sample_ < end; ++sample_) {
      if (on && step_ != std::complex<double>(1.0, 0.0)) {
        used_ += put_sample(block_.data() + used_, format_, phase_);
      } else {
        std::memcpy(block_.data() + used_, on ? on_ : off_, size_);
        used_ += size_;
      }
      phase_ *= step_;
      // The product drifts off the unit circle by about 1e-16 a step; pull it back.
      if ((sample_ & 1023U) == 0) phase_ /= std::abs(phase_);
      if (used_ >= kBlock) flush();
    }
  }
  void flush() {
    if (used_) sink_(std::string_view(block_.data(), used_));
    used_ = 0;
  }

 private:
  SampleFormat format_;
  const std::function<void(std::string_view)>& sink_;
  char off_[8], on_[8];
  std::size_t size_;
  std::complex<double> step_, phase_{1.0, 0.0};
  uint64_t rate_;
  uint64_t sample_ = 0;
  std::string block_;
  std::size_t used_ = 0;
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
              const std::function<void(std::string_view)>& sink) {
  Writer writer(format, signal, sink);
  uint64_t us = kSilenceUs;
  writer.until(us, false);
  for (const Pulse& p : pulses) {
    writer.until(us += p.high, true);
    writer.until(us += p.low, false);
  }
  writer.until(us + kSilenceUs, false);
  writer.flush();
}

}  // namespace codes
