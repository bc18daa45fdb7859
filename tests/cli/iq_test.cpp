// I/Q samples of a pulse train: the carrier on exactly for each high, at the sample rate,
// in each of the four sample formats, and turning at the offset frequency.
#include "codes/iq.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstring>
#include <string>
#include <vector>

namespace {

std::string samples(const std::vector<codes::Pulse>& pulses, codes::SampleFormat format,
                    codes::IqSignal signal) {
  std::string bytes, pending;
  codes::write_iq(pulses, format, signal, pending, [&] {
    bytes += pending;
    pending.clear();
  });
  return bytes + pending;
}

// The sample at `index` as I and Q on a scale where full scale is 1.
std::complex<double> at(const std::string& bytes, codes::SampleFormat format, std::size_t index) {
  switch (format) {
    case codes::SampleFormat::cu8:
      return {(static_cast<uint8_t>(bytes[2 * index]) - 128) / 127.0,
              (static_cast<uint8_t>(bytes[2 * index + 1]) - 128) / 127.0};
    case codes::SampleFormat::cs8:
      return {static_cast<int8_t>(bytes[2 * index]) / 127.0,
              static_cast<int8_t>(bytes[2 * index + 1]) / 127.0};
    case codes::SampleFormat::cs16: {
      int16_t iq[2];
      std::memcpy(iq, bytes.data() + 4 * index, 4);
      return {iq[0] / 32767.0, iq[1] / 32767.0};
    }
    case codes::SampleFormat::cf32: {
      float iq[2];
      std::memcpy(iq, bytes.data() + 8 * index, 8);
      return {iq[0], iq[1]};
    }
  }
  return {};
}

TEST(Iq, TheCarrierIsOnForEachHighInEveryFormat) {
  // Two bits at te 500 µs and 250 k samples a second: a 0 (125 samples on, 375 off), then a
  // 1 (375 on, 125 off), after 10 ms (2500 samples) of silence and before as much again.
  const std::vector<codes::Pulse> pulses{{500, 1500}, {1500, 500}};
  const struct {
    const char* name;
    codes::SampleFormat format;
    std::size_t bytes_per_sample;
  } rows[] = {
      {"cu8", codes::SampleFormat::cu8, 2},
      {"cs8", codes::SampleFormat::cs8, 2},
      {"cs16", codes::SampleFormat::cs16, 4},
      {"cf32", codes::SampleFormat::cf32, 8},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const std::string bytes = samples(pulses, row.format, {250'000, 0});
    ASSERT_EQ(bytes.size(), (2500 + 500 + 500 + 2500) * row.bytes_per_sample);
    const auto on = [&](std::size_t i) { return std::abs(at(bytes, row.format, i)) > 0.7; };
    const auto off = [&](std::size_t i) { return std::abs(at(bytes, row.format, i)) < 0.01; };
    EXPECT_TRUE(off(0) && off(2499));
    EXPECT_TRUE(on(2500) && on(2624));
    EXPECT_TRUE(off(2625) && off(2999));
    EXPECT_TRUE(on(3000) && on(3374));
    EXPECT_TRUE(off(3375) && off(5999));
    EXPECT_NEAR(at(bytes, row.format, 2500).real(), 0.8, 0.01);  // 0.8 of full scale
  }
}

TEST(Iq, AnOffsetTurnsTheCarrierAndItsPhaseRunsThroughTheLows) {
  // 62.5 kHz at 250 k is a quarter turn a sample.
  const std::vector<codes::Pulse> pulses{{40, 40}, {40, 40}};  // 10 samples on, 10 off, twice
  const std::string bytes = samples(pulses, codes::SampleFormat::cf32, {250'000, 62'500});
  for (const std::size_t i : {2500U, 2501U, 2502U, 2503U, 2520U, 2521U}) {
    SCOPED_TRACE(i);
    const std::complex<double> expected = std::polar(0.8, (i % 4) * std::acos(-1.0) / 2);
    EXPECT_NEAR(at(bytes, codes::SampleFormat::cf32, i).real(), expected.real(), 1e-6);
    EXPECT_NEAR(at(bytes, codes::SampleFormat::cf32, i).imag(), expected.imag(), 1e-6);
  }
}

}  // namespace
