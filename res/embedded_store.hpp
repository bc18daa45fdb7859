#pragma once
// The Linux store of the program's resources: the generated files compiled into the program
// (blobs.cpp). It answers res::find(type, name); Windows builds use the executable's own
// resources instead and have no table.

#include <cstdint>
#include <span>
#include <string_view>

#include "res/resources.hpp"

namespace res {

// Every resource the program carries. Without RC_RES_WITH_TEXT the text is left out; with
// RC_RES_BITMAP0_APART the diagram is (the page's build: it fetches `bitmap0.bin`).
std::span<const Resource> table();

// A resource left out of the table, and the file beside the program that holds its bytes.
struct Apart {
  uint16_t type;
  std::string_view name;
  std::string_view file;
};
// The resources left out of the table, given or not.
std::span<const Apart> apart();
// Gives the store a resource left out of its table; find() answers it from then on. The
// bytes must last as long as the program. Anything but an awaited resource is ignored.
void supply(uint16_t type, std::string_view name, std::span<const uint8_t> bytes);

}  // namespace res
