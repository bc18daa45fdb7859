#pragma once
// What the commands print about a code, as text for people and as JSON for scripts.

#include <cstddef>
#include <cstdint>
#include <string>

#include "codes/code_json.hpp"

namespace cli {

using Json = codes::Json;

// decode's full view: the three forms, the jumpers or the pins with the pair 10, the
// SC1527 split and rtl_433's 16/8 split.
std::string decode_text(uint32_t code);
using codes::append_decode_fields;
using codes::decode_json;

// One line per code, for random and import, written at `at` and returning the end:
// "HEX 5B9050  DEC 6000720  BIN ...", at most kCodeLineSize bytes.
inline constexpr std::size_t kCodeLineSize = 54;
char* put_code_line(char* at, uint32_t code);
// "jumpers FFFFFFFF0000" or "jumpers none (pair 10 at A2, A4)"; `at` must have room for
// kJumpersWordsRoom bytes, a few past the longest text.
inline constexpr std::size_t kJumpersWordsRoom = 96;
char* put_jumpers_words(char* at, uint32_t code);

}  // namespace cli
