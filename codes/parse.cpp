#include "codes/parse.hpp"

#include <algorithm>

#include "codes/code.hpp"
#include "core/hex_text.hpp"

namespace codes {

namespace {

bool is_hex_digit(char c) { return hex_digit_value(c) >= 0; }
bool is_jumper(char c) { return c == '0' || c == '1' || c == 'F' || c == 'f'; }

// The caller strips any 0x, so `digits` is what gets read while `original` is only for messages.
// Leading zeros count toward the six digits: 0x0555500 is refused although its value would fit.
uint32_t read_hex(std::string_view original, std::string_view digits) {
  if (digits.empty()) throw InputError("code " + quoted(original) + " has no digits after 0x");
  if (digits.size() > 6)
    throw InputError("code " + quoted(original) +
                     " is over 24 bits (at most 6 hexadecimal digits)");
  uint32_t value = 0;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (!is_hex_digit(digits[i]))
      throw InputError("code " + quoted(original) + ": " + quoted(digits.substr(i, 1)) +
                       " is not a hexadecimal digit");
    value = value * 16 + static_cast<uint32_t>(hex_digit_value(digits[i]));
  }
  return value;
}

// Like 0x, 0b is read as a programmer writes it: "0b0101" is 5. A six-digit hexadecimal
// text starting 0B (0B1234) needs its 0x, or it would read either way.
uint32_t read_binary(std::string_view original, std::string_view digits) {
  if (digits.empty()) throw InputError("code " + quoted(original) + " has no digits after 0b");
  if (digits.size() > 24)
    throw InputError("code " + quoted(original) + " is over 24 bits (at most 24 binary digits)");
  // Each digit doubles what came before, so 0101 goes 0, 1, 2, 5. The length check above keeps the
  // result within 24 bits.
  uint32_t value = 0;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (digits[i] != '0' && digits[i] != '1')
      throw InputError("code " + quoted(original) + ": " + quoted(digits.substr(i, 1)) +
                       " is not a binary digit (a hexadecimal code starting 0B needs 0x: " +
                       quoted("0x" + std::string(original)) + ")");
    value = value * 2 + uint32_t(digits[i] - '0');
  }
  return value;
}

}  // namespace

std::string quoted(std::string_view text) {
  static constexpr std::size_t kShown = 40;
  std::string out = "'";
  for (std::size_t i = 0; i < text.size() && i < kShown; ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    // The backslash is escaped too, as \x5c, so a \x in the output always stands for an escaped
    // byte. The unsigned cast above keeps bytes over 0x7F from turning into negative table
    // indexes.
    if (c >= 0x20 && c < 0x7F && c != '\\') {
      out += static_cast<char>(c);
    } else {
      static constexpr char kDigits[] = "0123456789abcdef";
      out += "\\x";
      out += kDigits[c >> 4];
      out += kDigits[c & 15];
    }
  }
  // The cut counts bytes of the input, so a message can hold up to 160 characters of escapes. The
  // dots stand outside the quotes to show they are not part of the text.
  out += text.size() > kShown ? "'..." : "'";
  return out;
}

uint32_t parse_jumpers(std::string_view text) {
  // Characters are checked before the length, so a wrong letter is reported by its pin even when
  // the text is also too short or long. Stopping at kPins keeps the index a real pin for pin_name.
  for (std::size_t i = 0; i < text.size() && i < kPins; ++i)
    if (!is_jumper(text[i]))
      throw InputError("jumpers " + quoted(text) + ": pin " + pin_name(static_cast<int>(i)) +
                       " is " + quoted(text.substr(i, 1)) + ", not 0, F or 1");
  if (text.size() != kPins)
    throw InputError("jumpers " + quoted(text) + " are " + std::to_string(text.size()) +
                     " characters; twelve are needed, A0 to A11/D0");
  return encode(text);
}

uint32_t parse_code(std::string_view text) {
  if (text.empty()) throw InputError("code is empty");
  // The prefixes must be tested first: 0b0101 is also six hexadecimal digits with a letter, and
  // would otherwise become 0x0B0101 instead of 5.
  if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
    return read_hex(text, text.substr(2));
  if (text.size() >= 2 && text[0] == '0' && (text[1] == 'b' || text[1] == 'B'))
    return read_binary(text, text.substr(2));
  // This has to precede the decimal reading, where 24 digits of 0 and 1 would mostly be refused as
  // over 24 bits.
  if (text.size() == 24 &&
      std::all_of(text.begin(), text.end(), [](char c) { return c == '0' || c == '1'; })) {
    uint32_t value = 0;
    for (const char c : text) value = value * 2 + uint32_t(c - '0');
    return value;
  }
  const bool all_decimal =
      std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
  if (text.size() == 6 && !all_decimal && std::all_of(text.begin(), text.end(), is_hex_digit))
    return read_hex(text, text);
  if (!all_decimal) {
    // The search always finds a character, because not all of them are decimal digits here; that
    // makes the dereference below valid.
    const auto bad =
        std::find_if(text.begin(), text.end(), [](char c) { return c < '0' || c > '9'; });
    throw InputError("code " + quoted(text) + ": " + quoted(std::string_view(&*bad, 1)) +
                     " is not a digit (hexadecimal needs 0x or six digits with a letter A-F; "
                     "binary needs 24 digits)");
  }
  uint64_t value = 0;
  for (const char c : text) {
    value = value * 10 + uint64_t(c - '0');
    // Checking after each digit keeps `value` at most 0xFFFFFF before the next multiplication, so
    // a text of any length cannot overflow it.
    if (value > kMaxCode)
      throw InputError("code " + quoted(text) +
                       " is over 24 bits (largest is 16777215 = 0xFFFFFF)");
  }
  return static_cast<uint32_t>(value);
}

// An empty text passes the all_of test but neither length test, so parse_code reports it as empty.
uint32_t parse_code_or_jumpers(std::string_view text) {
  // Eight or more of them with an F can only be jumpers: FFFFFFFF100 is eleven pins, not a
  // bad number (FFFFFF, six, is hexadecimal).
  if (std::all_of(text.begin(), text.end(), is_jumper) &&
      (text.size() == kPins ||
       (text.size() >= 8 && text.find_first_of("Ff") != std::string_view::npos)))
    return parse_jumpers(text);
  return parse_code(text);
}

uint32_t parse_unsigned(std::string_view text, uint32_t largest, std::string_view what) {
  const std::string name(what);
  if (text.empty()) throw InputError(name + " is empty");
  uint64_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') throw InputError(name + " " + quoted(text) + " is not a whole number");
    value = value * 10 + uint64_t(c - '0');
    // The limit is tested per digit: at most 4294967295 is multiplied by 10, which 64 bits hold
    // easily. Leading zeros are accepted, signs are not.
    if (value > largest)
      throw InputError(name + " " + quoted(text) + " is over " + std::to_string(largest));
  }
  return static_cast<uint32_t>(value);
}

uint32_t parse_u32(std::string_view text, std::string_view what) {
  // A bare 0x is too short for this branch and is refused by parse_unsigned at its x.
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    const std::optional<uint64_t> value = hex_number(text.substr(2), 8);
    if (!value)
      throw InputError(std::string(what) + " " + quoted(text) +
                       " is not a 32-bit number (0x and 1 to 8 hexadecimal digits)");
    return static_cast<uint32_t>(*value);
  }
  return parse_unsigned(text, 0xFFFFFFFFU, what);
}

}  // namespace codes
