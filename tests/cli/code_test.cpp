// The code forms: the window's three texts, the pins, and the two splits other tools use.
#include "codes/code.hpp"

#include <gtest/gtest.h>

#include "codes/code_json.hpp"
#include "codes/parse.hpp"

namespace {

struct FormRow {
  const char* name;
  const char* jumpers;  // A0 ... A11
  const char* bin;
  const char* dec;
  const char* hex;
};

TEST(CodeForms, JumpersGiveTheWindowsThreeTexts) {
  const FormRow rows[] = {
      {"all_zero", "000000000000", "000000000000000000000000", "0", "000000"},
      {"all_floating_lower_case", "ffffffffffff", "010101010101010101010101", "5592405", "555555"},
      {"all_one", "111111111111", "111111111111111111111111", "16777215", "FFFFFF"},
      {"a0_one_a1_floating", "1F0000000000", "110100000000000000000000", "13631488", "D00000"},
      {"only_a11_one_keeps_leading_zeros", "000000000001", "000000000000000000000011", "3",
       "000003"},
      {"start_up_code", "FFFFFFFF0000", "010101010101010100000000", "5592320", "555500"},
  };
  for (const FormRow& row : rows) {
    SCOPED_TRACE(row.name);
    const uint32_t code = codes::parse_jumpers(row.jumpers);
    EXPECT_EQ(codes::bin_text(code), row.bin);
    EXPECT_EQ(codes::dec_text(code), row.dec);
    EXPECT_EQ(codes::hex_text(code), row.hex);
  }
}

TEST(CodeForms, EveryJumperCodeReadsBackToItsJumpers) {
  // 3^12 settings: the letters of the code of each setting are that setting.
  std::string jumpers(12, '0');
  for (int n = 0; n < 531441; ++n) {
    for (int pin = 11, rest = n; pin >= 0; --pin, rest /= 3) jumpers[pin] = "0F1"[rest % 3];
    const uint32_t code = codes::encode(jumpers);
    ASSERT_EQ(codes::pin_letters(code), jumpers);
    ASSERT_TRUE(codes::pair10_pins(code).empty()) << jumpers;
  }
}

TEST(CodeForms, PairTenNamesItsPinsAndBothSplitsAreKept) {
  const uint32_t code = 0x5B9050;  // the window's first random code
  EXPECT_EQ(codes::pin_letters(code), "FFX1XF00FF00");
  EXPECT_EQ(codes::pair10_pins(code), (std::vector<int>{2, 4}));
  EXPECT_EQ(codes::sc1527(code).address, 0x5B905U);
  EXPECT_EQ(codes::sc1527(code).button, 0U);
  const codes::Rtl433Split split = codes::rtl433_split(code);
  EXPECT_EQ(split.id, 23440U);  // what rtl_433 -R 30 printed for this code
  EXPECT_EQ(split.cmd, 80U);
  EXPECT_EQ(split.tristate, "ZZX1XZ00ZZ00");
  EXPECT_TRUE(split.accepted);
}

TEST(CodeForms, Rtl433DropsAZeroIdOrCmd) {
  EXPECT_FALSE(codes::rtl433_split(0x555500).accepted);  // cmd 0
  EXPECT_FALSE(codes::rtl433_split(0x000003).accepted);  // id 0
  EXPECT_TRUE(codes::rtl433_split(0x000103).accepted);
}

TEST(CodeForms, PinNamesCarryTheDataPinNumbers) {
  EXPECT_EQ(codes::pin_name(0), "A0");
  EXPECT_EQ(codes::pin_name(7), "A7");
  EXPECT_EQ(codes::pin_name(8), "A8/D3");
  EXPECT_EQ(codes::pin_name(11), "A11/D0");
}

// The JSON written in place is what nlohmann-json's tree of the same code dumps, byte for
// byte: every code with a step that visits each pin's four pairs, and the ends.
TEST(CodeJson, WrittenInPlaceAsTheLibraryDumpsIt) {
  for (uint32_t code = 0; code <= codes::kMaxCode; code += code < 4096 ? 1 : 4093) {
    std::string fields = "{";
    codes::append_decode_fields(fields, code);
    fields += '}';
    ASSERT_EQ(fields, codes::decode_json(code).dump()) << code;
  }
  std::string top = "{";
  codes::append_decode_fields(top, codes::kMaxCode);
  EXPECT_EQ(top + "}", codes::decode_json(codes::kMaxCode).dump());
}

}  // namespace
