#pragma once
// The Linux store of the program's resources: the generated files compiled into the program
// (blobs.cpp). It answers res::find(type, name); Windows builds use the executable's own
// resources instead and have no table.

#include <span>

#include "res/resources.hpp"

namespace res {

// Every resource the program carries. Without RC_RES_WITH_TEXT the text is left out.
std::span<const Resource> table();

}  // namespace res
