#pragma once
// Windows-1251, the code page of every text in memory. Literals are written readable in
// UTF-8 and turned into Windows-1251 bytes at compile time with the _cp1251 suffix:
//   "Код кнопки"_cp1251  ->  std::string_view of 10 bytes ("\xCA\xEE\xE4 ...").
// Runtime conversions map what Windows-1251 cannot hold to '?'.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace cp1251 {

// Unicode code points of the bytes 0x80 ... 0xFF; 0x98 is unassigned and maps to U+0098.
inline constexpr std::array<char16_t, 128> kHighHalf = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  // 98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,  // B8
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,  // C0
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,  // C8
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,  // D0
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,  // D8
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,  // E0
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,  // E8
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,  // F0
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,  // F8
};

constexpr char32_t to_unicode(unsigned char byte) {
  return byte < 0x80 ? char32_t{byte} : char32_t{kHighHalf[byte - 0x80]};
}

// The byte for a code point, or -1 when Windows-1251 has none.
constexpr int from_unicode(char32_t code_point) {
  if (code_point < 0x80) return static_cast<int>(code_point);
  for (std::size_t i = 0; i < kHighHalf.size(); ++i) {
    if (kHighHalf[i] == code_point) return static_cast<int>(0x80 + i);
  }
  return -1;
}

// Decodes one UTF-8 sequence at `pos`, advancing it; malformed input gives U+FFFD.
constexpr char32_t next_utf8(std::string_view s, std::size_t& pos) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char lead = byte(pos++);
  if (lead < 0x80) return lead;
  int extra = 0;
  char32_t cp = 0;
  if ((lead & 0xE0) == 0xC0) {
    extra = 1;
    cp = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2;
    cp = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3;
    cp = lead & 0x07;
  } else {
    return 0xFFFD;
  }
  for (int k = 0; k < extra; ++k) {
    if (pos >= s.size() || (byte(pos) & 0xC0) != 0x80) return 0xFFFD;
    cp = (cp << 6) | (byte(pos++) & 0x3F);
  }
  return cp;
}

std::string from_utf8(std::string_view utf8);
std::string to_utf8(std::string_view bytes);

template <std::size_t N>
struct Utf8Literal {
  char text[N]{};
  consteval Utf8Literal(const char (&s)[N]) {  // NOLINT(google-explicit-constructor)
    for (std::size_t i = 0; i < N; ++i) text[i] = s[i];
  }
};

template <std::size_t N>
struct Bytes {
  std::array<char, N> data{};
  std::size_t size = 0;
};

template <std::size_t N>
consteval Bytes<N> encode_literal(const Utf8Literal<N>& literal) {
  Bytes<N> out;
  const std::string_view s(literal.text, N - 1);
  std::size_t pos = 0;
  while (pos < s.size()) {
    const int b = from_unicode(next_utf8(s, pos));
    if (b < 0) throw "character not in Windows-1251";  // stops the compilation
    out.data[out.size++] = static_cast<char>(b);
  }
  return out;
}

template <Utf8Literal L>
inline constexpr auto kEncoded = encode_literal(L);

}  // namespace cp1251

template <cp1251::Utf8Literal L>
constexpr std::string_view operator""_cp1251() {
  return {cp1251::kEncoded<L>.data.data(), cp1251::kEncoded<L>.size};
}
