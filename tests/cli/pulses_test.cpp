// Pulse trains of both frames and the codes read back out of them.
#include "codes/pulses.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<uint32_t> codes_of(const std::vector<codes::Pulse>& pulses) {
  std::vector<uint32_t> out;
  for (const codes::FoundCode& f : codes::demodulate(pulses)) out.push_back(f.code);
  return out;
}

TEST(FramePulses, Pt2262IsBitsThenTheClosingPulseAndPause) {
  const std::vector<codes::Pulse> p = codes::frame_pulses(0x800001, 500, codes::Frame::pt2262, 2);
  ASSERT_EQ(p.size(), 50U);
  EXPECT_EQ(p[0].high, 1500U);  // the top bit, 1: long high, short low
  EXPECT_EQ(p[0].low, 500U);
  EXPECT_EQ(p[1].high, 500U);  // 0: short high, long low
  EXPECT_EQ(p[1].low, 1500U);
  EXPECT_EQ(p[23].high, 1500U);
  EXPECT_EQ(p[24].high, 500U);   // closing pulse
  EXPECT_EQ(p[24].low, 16000U);  // the 16 ms pause
  EXPECT_EQ(p[25].high, 1500U);  // the second frame starts with the code again
}

TEST(FramePulses, Sc1527IsThePreambleThenBits) {
  const std::vector<codes::Pulse> p = codes::frame_pulses(0x000001, 300, codes::Frame::sc1527, 1);
  ASSERT_EQ(p.size(), 25U);
  EXPECT_EQ(p[0].high, 300U);
  EXPECT_EQ(p[0].low, 9600U);
  EXPECT_EQ(p[1].high, 300U);
  EXPECT_EQ(p[24].high, 900U);  // the last bit, 1, ends the train
  EXPECT_EQ(p[24].low, 300U);
}

TEST(Demodulate, BothFramesAtSeveralTeReadBackWithTheirTeAndKind) {
  const uint32_t table[] = {0x000000, 0xFFFFFF, 0x555500, 0x5B9050, 0xC00000, 0x000003};
  for (const codes::Frame frame : {codes::Frame::pt2262, codes::Frame::sc1527})
    for (const uint32_t te : {150U, 350U, 500U, 1000U})
      for (const uint32_t code : table) {
        SCOPED_TRACE(testing::Message() << std::hex << code << std::dec << " te " << te << " frame "
                                        << (frame == codes::Frame::pt2262 ? 2262 : 1527));
        const std::vector<codes::FoundCode> found =
            codes::demodulate(codes::frame_pulses(code, te, frame, 3));
        ASSERT_EQ(found.size(), 1U);
        EXPECT_EQ(found[0].code, code);
        EXPECT_EQ(found[0].te, te);  // measured from the frame's own pulses
        EXPECT_EQ(found[0].frame, frame);
      }
}

TEST(Demodulate, JitterNoiseAndTwoPressesOfDifferentCodes) {
  std::vector<codes::Pulse> p;
  p.push_back({90, 40000});   // a spike before the press
  p.push_back({400, 12000});  // a row of one pulse: noise
  for (const uint32_t code : {0x5555C0U, 0x555530U}) {
    std::vector<codes::Pulse> frames = codes::frame_pulses(code, 400, codes::Frame::pt2262, 3);
    for (std::size_t i = 0; i < frames.size(); ++i) {
      frames[i].high += (i % 3 == 0) ? 60 : 0;  // up to 15 % off
      frames[i].low -= (i % 4 == 1) ? 50 : 0;
    }
    p.insert(p.end(), frames.begin(), frames.end());
  }
  EXPECT_EQ(codes_of(p), (std::vector<uint32_t>{0x5555C0, 0x555530}));
}

TEST(Demodulate, NoiseBurstsOutnumberingTheFramesAreSkipped) {
  // 300 random pulses of 50 to 1250 µs before, between and after two presses of three
  // frames each (150 pulses): te cannot come from the whole train.
  uint32_t seed = 12345;
  auto noise = [&](std::vector<codes::Pulse>& p) {
    for (int i = 0; i < 100; ++i) {
      seed = seed * 1103515245U + 12345U;
      p.push_back({50 + (seed >> 8) % 600, 50 + (seed >> 20) % 600});
    }
    p.push_back({300, 20000});  // silence
  };
  std::vector<codes::Pulse> p;
  noise(p);
  for (const uint32_t code : {0x5B9050U, 0xFFB5B0U}) {
    const std::vector<codes::Pulse> frames =
        codes::frame_pulses(code, 320, codes::Frame::pt2262, 3);
    p.insert(p.end(), frames.begin(), frames.end());
    noise(p);
  }
  EXPECT_EQ(codes_of(p), (std::vector<uint32_t>{0x5B9050, 0xFFB5B0}));
}

TEST(Demodulate, TwoRemotesOfDifferentTeInOneCapture) {
  std::vector<codes::Pulse> p = codes::frame_pulses(0x555530, 250, codes::Frame::pt2262, 2);
  const std::vector<codes::Pulse> slow =
      codes::frame_pulses(0xA484B0, 700, codes::Frame::sc1527, 3);
  p.insert(p.end(), slow.begin(), slow.end());
  EXPECT_EQ(codes_of(p), (std::vector<uint32_t>{0x555530, 0xA484B0}));
}

// A press's kind is what most of its frames show, not what comes before the first: a
// stray 220 µs pulse and an 8 ms gap before four PT2262 frames at te 350 lead the first
// frame as a preamble would.
TEST(Demodulate, AStrayPulseBeforeTheFirstFrameDoesNotMakeItAPreamble) {
  std::vector<codes::Pulse> p = codes::frame_pulses(0x555530, 350, codes::Frame::pt2262, 4);
  p.insert(p.begin(), codes::Pulse{220, 8000});
  const std::vector<codes::FoundCode> found = codes::demodulate(p);
  ASSERT_EQ(found.size(), 1U);
  EXPECT_EQ(found[0].frame, codes::Frame::pt2262);
  // An SC1527's single frame is led and not closed, a PT2262's the other way round.
  for (const codes::Frame frame : {codes::Frame::pt2262, codes::Frame::sc1527}) {
    const std::vector<codes::FoundCode> one =
        codes::demodulate(codes::frame_pulses(0x5B9050, 350, frame, 1));
    ASSERT_EQ(one.size(), 1U);
    EXPECT_EQ(one[0].frame, frame);
  }
}

TEST(Demodulate, ACaptureCutAfterTheClosingHighStillReads) {
  std::vector<codes::Pulse> p = codes::frame_pulses(0x123450, 500, codes::Frame::pt2262, 1);
  p.back().low = 0;
  EXPECT_EQ(codes_of(p), std::vector<uint32_t>{0x123450});
}

TEST(Demodulate, RowsOfOtherLengthsGiveNothing) {
  std::vector<codes::Pulse> p = codes::frame_pulses(0x123450, 500, codes::Frame::pt2262, 1);
  p.erase(p.begin() + 3);  // 23 bits
  EXPECT_TRUE(codes_of(p).empty());
  EXPECT_TRUE(codes_of({}).empty());
  EXPECT_TRUE(codes_of({{0, 500}, {0, 700}}).empty());
}

}  // namespace
