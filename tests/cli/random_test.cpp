// The window's random SC1527 codes, from the window's own generator function.
#include "codes/random.hpp"

#include <gtest/gtest.h>

#include <set>

namespace {

// Pins the generator's output to fixed values and checks its range, its seeding and its
// independence: each RandomCodes object advances a state of its own and leaves the one behind
// random_state() alone.
TEST(RandomCodes, DefaultIsTheWindowsSequence) {
  codes::RandomCodes codes;
  EXPECT_EQ(codes.next(), 0x5B9050U);
  EXPECT_EQ(codes.next(), 0xFFB5B0U);
  EXPECT_EQ(codes.next(), 0xA484B0U);
}

TEST(RandomCodes, EveryCodeHasButtonZeroAndFitsIn24Bits) {
  codes::RandomCodes codes(0xFFFFFFFFU);
  for (int i = 0; i < 10000; ++i) {
    const uint32_t code = codes.next();
    // The mask covers bits 24 to 31 and the low four bits, so 0x5B9050 passes while 0x5B9051 would
    // not.
    ASSERT_EQ(code & 0xFF00000FU, 0U) << i;
  }
}

TEST(RandomCodes, LeavesTheSharedStateToTheWindow) {
  random_state().state = 77;
  codes::RandomCodes codes(5);
  codes.next();
  EXPECT_EQ(random_state().state, 77U);
  random_state().reset();
}

TEST(RandomCodes, AnotherSeedAnotherSequence) {
  codes::RandomCodes window, other(1);
  std::set<uint32_t> a, b;
  for (int i = 0; i < 16; ++i) a.insert(window.next()), b.insert(other.next());
  EXPECT_NE(a, b);
  codes::RandomCodes same(RandomState::kStart);
  EXPECT_EQ(same.next(), 0x5B9050U);
}

}  // namespace
