#include "codes/code_json.hpp"

#include "codes/code.hpp"

namespace codes {

Json forms_json(uint32_t code) {
  return {
      {"code", code}, {"bin", bin_text(code)}, {"dec", dec_text(code)}, {"hex", hex_text(code)}};
}

}  // namespace codes
