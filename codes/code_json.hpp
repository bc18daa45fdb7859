#pragma once
// A code as every command's --json gives it: the number and the window's three texts.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

namespace codes {

using Json = nlohmann::ordered_json;

// {"code": 5592320, "bin": "0101...", "dec": "5592320", "hex": "555500"}
Json forms_json(uint32_t code);

// decode's whole view: the forms, the jumpers (null where a pin has the pair 10), each
// pin's letter, the pins with the pair 10, the SC1527 split and rtl_433's 16/8 split.
Json decode_json(uint32_t code);
// decode_json's fields as its dump() writes them, without the braces, appended to `out`:
// written in place without a JSON tree, for the batches and imports of millions of codes.
void append_decode_fields(std::string& out, uint32_t code);

}  // namespace codes
