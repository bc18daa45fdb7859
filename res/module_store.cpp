// The Windows store behind res::find(type, name): the executable's own resources, compiled
// in by windres (res/resources.rc.in). FindResourceW compares names without regard to
// case, as the embedded table does, so "Str1" finds "STR1". The bytes stay mapped with the
// module for the life of the process, so the span never dangles.

#include <windows.h>

#include <string>

#include "res/resources.hpp"

namespace res {

std::optional<std::span<const uint8_t>> find(uint16_t type, std::string_view name) {
  if (name.empty()) return std::nullopt;
  // A name of digits only is a numeric id ("1" is the manifest and icon image 1).
  bool numeric = name.size() <= 5;
  unsigned id = 0;
  for (char c : name) {
    if (c < '0' || c > '9') {
      numeric = false;
      break;
    }
    id = id * 10 + static_cast<unsigned>(c - '0');
  }
  std::wstring wide;
  LPCWSTR key = nullptr;
  if (numeric && id <= 0xFFFF) {
    key = MAKEINTRESOURCEW(id);
  } else {
    wide.resize(name.size());
    const int n = MultiByteToWideChar(1251, 0, name.data(), static_cast<int>(name.size()),
                                      wide.data(), static_cast<int>(wide.size()));
    if (n <= 0) return std::nullopt;
    wide.resize(static_cast<std::size_t>(n));
    key = wide.c_str();
  }
  HMODULE self = GetModuleHandleW(nullptr);
  HRSRC found = FindResourceW(self, key, MAKEINTRESOURCEW(type));
  if (!found) return std::nullopt;
  HGLOBAL loaded = LoadResource(self, found);
  const void* bytes = loaded ? LockResource(loaded) : nullptr;
  if (!bytes) return std::nullopt;
  return std::span<const uint8_t>(static_cast<const uint8_t*>(bytes), SizeofResource(self, found));
}

// The executable carries every resource it has.
bool awaits(uint16_t, std::string_view) { return false; }

}  // namespace res
