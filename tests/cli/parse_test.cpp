// Reading typed codes and jumpers: which rule reads a text, and the one line that says
// what is wrong with a text no rule reads.
#include "codes/parse.hpp"

#include <gtest/gtest.h>

namespace {

struct ReadRow {
  const char* name;
  const char* text;
  uint32_t code;
};

TEST(ParseCode, EachRuleReadsItsForm) {
  const ReadRow rows[] = {
      {"hex_with_prefix", "0x555500", 0x555500},
      {"hex_prefix_upper_case_short", "0XfF", 0xFF},
      {"binary_24_digits", "010110111001000001010000", 0x5B9050},
      {"six_hex_digits_with_a_letter", "5b9050", 0x5B9050},
      {"six_digits_without_a_letter_are_decimal", "555500", 555500},
      {"decimal_largest", "16777215", 0xFFFFFF},
      {"decimal_leading_zeros", "0000003", 3},
      {"twenty_four_binary_looking_digits_are_binary_not_decimal", "000000000000000000000011", 3},
      {"binary_with_prefix", "0b0101", 5},
      {"binary_prefix_upper_case_24_digits", "0B111111111111111111111111", 0xFFFFFF},
  };
  for (const ReadRow& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(codes::parse_code(row.text), row.code);
  }
}

struct BadRow {
  const char* name;
  const char* text;
  const char* message;  // a part of the one line
};

TEST(ParseCode, BadTextsSayWhatIsWrong) {
  const BadRow rows[] = {
      {"empty", "", "code is empty"},
      {"over_24_bits_decimal", "16777216", "'16777216' is over 24 bits"},
      {"huge_decimal_does_not_wrap", "99999999999999999999999", "is over 24 bits"},
      {"over_24_bits_hex", "0x1000000", "over 24 bits (at most 6 hexadecimal digits)"},
      {"prefix_alone", "0x", "no digits after 0x"},
      {"bad_hex_digit", "0x12G4", "'G' is not a hexadecimal digit"},
      {"letter_in_decimal", "12a4", "'a' is not a digit"},
      {"minus", "-1", "'-' is not a digit"},
      {"control_byte_is_escaped", "1\x01", "'1\\x01'"},
      {"twenty_five_binary_digits", "1000000000000000000000000", "over 24 bits"},
      {"binary_prefix_alone", "0b", "no digits after 0b"},
      {"binary_prefix_25_digits", "0b1000000000000000000000000", "at most 24 binary digits"},
      // Six hexadecimal digits starting 0B would read either way: 0x says which.
      {"hex_looking_after_0b", "0B1234",
       "'2' is not a binary digit (a hexadecimal code starting "
       "0B needs 0x: '0x0B1234')"},
  };
  for (const BadRow& row : rows) {
    SCOPED_TRACE(row.name);
    try {
      codes::parse_code(row.text);
      ADD_FAILURE() << "read";
    } catch (const codes::InputError& e) {
      EXPECT_NE(std::string(e.what()).find(row.message), std::string::npos) << e.what();
    }
  }
}

TEST(ParseJumpers, NamesThePinOrTheLength) {
  const BadRow rows[] = {
      {"x_at_a3", "0F1X00000000", "pin A3 is 'X', not 0, F or 1"},
      {"space_in_data_pin", "00000000000 ", "pin A11/D0 is ' '"},
      {"eleven", "00000000000", "are 11 characters; twelve are needed"},
      {"thirteen", "0000000000000", "are 13 characters"},
  };
  for (const BadRow& row : rows) {
    SCOPED_TRACE(row.name);
    try {
      codes::parse_jumpers(row.text);
      ADD_FAILURE() << "read";
    } catch (const codes::InputError& e) {
      EXPECT_NE(std::string(e.what()).find(row.message), std::string::npos) << e.what();
    }
  }
}

TEST(ParseCodeOrJumpers, TwelveJumperCharactersAreJumpers) {
  EXPECT_EQ(codes::parse_code_or_jumpers("000000000001"), 3U);  // A11 at 1, not the number 1
  EXPECT_EQ(codes::parse_code_or_jumpers("FFFFFFFF0000"), 0x555500U);
  EXPECT_EQ(codes::parse_code_or_jumpers("0x555500"), 0x555500U);
  EXPECT_EQ(codes::parse_code_or_jumpers("000000000002"), 2U);  // a 2: no jumper text, a number
  EXPECT_THROW(codes::parse_code_or_jumpers("0000000000F2"), codes::InputError);
}

}  // namespace
