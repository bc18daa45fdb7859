#pragma once
// A code as every command's --json gives it: the number and the window's three texts.

#include <cstdint>
#include <nlohmann/json.hpp>

namespace codes {

using Json = nlohmann::ordered_json;

// {"code": 5592320, "bin": "0101...", "dec": "5592320", "hex": "555500"}
Json forms_json(uint32_t code);

}  // namespace codes
