#pragma once
// A 24-bit remote code and its fixed forms: the three texts the window shows, the twelve
// tri-state pins of a PT2262-family encoder, the SC1527 address/button split and the 16/8
// split rtl_433 reports. Nothing here fails; reading user text is parse.hpp's job.

#include <charconv>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "codes/pins.hpp"

namespace codes {

inline constexpr uint32_t kMaxCode = 0xFFFFFF;

// 24 binary digits, the pair of A0 first: 0x555500 -> "010101010101010100000000".
std::string bin_text(uint32_t code);
// Decimal without leading zeros: 0x555500 -> "5592320".
std::string dec_text(uint32_t code);
// Six upper-case hexadecimal digits, leading zeros kept: 3 -> "000003".
std::string hex_text(uint32_t code);

// The same three forms written into a buffer, for the paths that make millions of them:
// each writes its digits at `at` (24, 1 to 8, 6) and returns the end.
inline char* put_bin(char* at, uint32_t code) {
  // Four digits at a time, from a table of the sixteen.
  static constexpr char kNibbles[16][5] = {"0000", "0001", "0010", "0011", "0100", "0101",
                                           "0110", "0111", "1000", "1001", "1010", "1011",
                                           "1100", "1101", "1110", "1111"};
  for (int shift = 20; shift >= 0; shift -= 4, at += 4)
    std::memcpy(at, kNibbles[(code >> shift) & 15U], 4);
  return at;
}
inline char* put_dec(char* at, uint32_t code) { return std::to_chars(at, at + 10, code).ptr; }
inline char* put_hex(char* at, uint32_t code) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  for (int i = 5; i >= 0; --i) *at++ = kDigits[(code >> (4 * i)) & 15U];
  return at;
}

// The code of twelve pins given as 0, F (or f) and 1, A0 first. The text must already be
// valid (parse_jumpers checks it).
uint32_t encode(std::string_view jumpers);

// Each pin's letter: 0, F, 1, or X where its pair is 10, which no jumper gives.
std::string pin_letters(uint32_t code);
// Pins (0 = A0) whose pair is 10; empty exactly when the code has a jumper form.
std::vector<int> pair10_pins(uint32_t code);
// "A0" ... "A7", then "A8/D3" ... "A11/D0".
std::string pin_name(int pin);

// An SC1527 code split into its 20 address bits and 4 button bits.
struct Sc1527 {
  uint32_t address;
  uint32_t button;
};
Sc1527 sc1527(uint32_t code);

// What rtl_433's generic remote decoder reports: the upper 16 bits as id, the lower 8 as
// cmd, the pins with Z for floating and X for the pair 10. It drops a code whose id or cmd
// is 0, so 0x555500 (cmd 0) never comes out of it.
struct Rtl433Split {
  uint32_t id;
  uint32_t cmd;
  std::string tristate;
  bool accepted;
};
Rtl433Split rtl433_split(uint32_t code);

}  // namespace codes
