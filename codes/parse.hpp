#pragma once
// Reading codes and jumpers that a person typed. Every rejected text throws InputError
// with one line that names the text and what is wrong with it.
//
// How a code text is read, in this order:
//   "0x"/"0X" and 1 to 6 hexadecimal digits          -> hexadecimal ("0x555500")
//   "0b"/"0B" and 1 to 24 binary digits               -> binary ("0b0101" is 5)
//   exactly 24 characters, all 0 or 1                 -> binary, A0's pair first
//   exactly 6 hexadecimal digits with a letter A-F    -> hexadecimal ("5B9050")
//   only decimal digits                                -> decimal ("555500" is 555500)
// A window's HEX field such as 555500 is all digits: write it as 0x555500.

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace codes {

// A bad input. `line` is the 1-based line of a file it was found on, 0 for a command-line
// argument.
class InputError : public std::runtime_error {
 public:
  explicit InputError(const std::string& what, std::size_t line = 0)
      : std::runtime_error(what), line(line) {}
  std::size_t line;
};

// Twelve characters of 0, F, f and 1, A0 first.
uint32_t parse_jumpers(std::string_view text);
// A code by the rule above; at most 0xFFFFFF.
uint32_t parse_code(std::string_view text);
// Twelve characters all of 0, F, f and 1 are jumpers ("000000000001" is pin A11 at 1, not
// the number 1), and so are 8 or more of them with an F, refused for their length;
// anything else is a code.
uint32_t parse_code_or_jumpers(std::string_view text);
// A decimal count or value: digits only, at most `largest`; `what` names it in the message.
uint32_t parse_unsigned(std::string_view text, uint32_t largest, std::string_view what);

// A 32-bit value, decimal or 0x and 1 to 8 hexadecimal digits; `what` names it.
uint32_t parse_u32(std::string_view text, std::string_view what);

// The text as it may be shown inside a message: quoted, bytes outside printable ASCII as
// \xNN, cut at 40 characters.
std::string quoted(std::string_view text);

}  // namespace codes
