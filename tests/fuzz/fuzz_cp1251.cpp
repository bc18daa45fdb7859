// Windows-1251 <-> Unicode for arbitrary bytes: Windows-1251 text survives the round trip,
// and any UTF-8 (valid or not) converts to exactly one byte per decoded character.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/cp1251.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  if (cp1251::from_utf8(cp1251::to_utf8(bytes)) != bytes) std::abort();
  const std::string narrowed = cp1251::from_utf8(bytes);
  if (narrowed.size() > bytes.size()) std::abort();
  return 0;
}
