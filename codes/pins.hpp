#pragma once
// The PT2262 family's twelve tri-state pins and the SC1527's split of the same 24 bits: the
// one table every reader and writer of codes derives from. A pin sends two bits, A0's the
// highest pair; a jumper to ground sends 00, none (floating) 01, to the supply 11. The pair
// 10 comes from no jumper, only from a learning code such as the SC1527's.

#include <array>
#include <cstdint>
#include <string_view>

namespace codes {

inline constexpr int kPins = 12;

// The two bits of `pin` (0 = A0) in `code`.
constexpr uint32_t pair_of(uint32_t code, int pin) { return (code >> (22 - 2 * pin)) & 3U; }

// A pin's letter by its pair 00, 01, 10, 11: the jumper states 0, F and 1, X for the pair
// 10. rtl_433 writes Z (floating) where this writes F.
inline constexpr std::array<char, 4> kPairLetter = {'0', 'F', 'X', '1'};
inline constexpr std::array<char, 4> kRtl433PairLetter = {'0', 'Z', 'X', '1'};
inline constexpr char kPair10Letter = kPairLetter[2];

// The three jumper states in the order a box lists them, and the pair each sends.
inline constexpr std::array<char, 3> kJumperLetter = {'0', 'F', '1'};
inline constexpr std::array<uint32_t, 3> kJumperPair = {0, 1, 3};
// The same order as a box's item list, one state a line.
inline constexpr std::string_view kJumperItems = "0\r\nF\r\n1";

// The pair of a jumper letter (0, F or f, 1); anything else is taken for F.
constexpr uint32_t jumper_pair(char letter) {
  return letter == kJumperLetter[0]   ? kJumperPair[0]
         : letter == kJumperLetter[2] ? kJumperPair[2]
                                      : kJumperPair[1];
}

// Pin names as the encoder's data sheet prints them: A0 ... A7 are address pins only,
// A8 ... A11 address or data pins D3 ... D0.
inline constexpr std::array<std::string_view, kPins> kPinName = {
    "A0", "A1", "A2", "A3", "A4", "A5", "A6", "A7", "A8/D3", "A9/D2", "A10/D1", "A11/D0"};

// An SC1527 sends 20 address bits, then 4 button bits.
inline constexpr int kSc1527ButtonBits = 4;
inline constexpr uint32_t kSc1527ButtonMask = (1U << kSc1527ButtonBits) - 1;
inline constexpr uint32_t kSc1527AddressMask = 0xFFFFFFU & ~kSc1527ButtonMask;

static_assert(kPairLetter[kJumperPair[0]] == kJumperLetter[0] &&
              kPairLetter[kJumperPair[1]] == kJumperLetter[1] &&
              kPairLetter[kJumperPair[2]] == kJumperLetter[2]);
static_assert(kJumperItems[0] == kJumperLetter[0] && kJumperItems[3] == kJumperLetter[1] &&
              kJumperItems[6] == kJumperLetter[2] && kJumperItems.size() == 7);
static_assert(kSc1527AddressMask == 0xFFFFF0U);

}  // namespace codes
