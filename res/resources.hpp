#pragma once
// The program's resources and their lookup, as a Windows module answers FindResource: by
// numeric type and by name, names compared without regard to case ("Str1" finds "STR1").
// Numeric names are kept as their decimal text ("1"). Qt-free; the platform layer turns the
// bytes into pictures.
//
// The store behind find(type, name) depends on the target: the table compiled into the
// program (res/embedded_store.hpp) on Linux and in the browser, the executable's own
// resources (res/module_store.cpp) on Windows. The helpers over a span work on any table.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace res {

namespace type {
inline constexpr uint16_t bitmap = 2;
inline constexpr uint16_t icon = 3;
inline constexpr uint16_t icon_group = 14;
inline constexpr uint16_t manifest = 24;
inline constexpr uint16_t text = 100;  // application-defined: the protocol text
}  // namespace type

inline constexpr uint16_t kRussian = 1049;
inline constexpr uint16_t kNeutral = 0;

struct Resource {
  uint16_t type;
  std::string_view name;  // upper case
  uint16_t language;
  std::span<const uint8_t> bytes;
};

// The bytes of the resource of `type` called `name` (any case) in `in`, or none.
std::optional<std::span<const uint8_t>> find(std::span<const Resource> in, uint16_t type,
                                             std::string_view name);
// The same from the program's store.
std::optional<std::span<const uint8_t>> find(uint16_t type, std::string_view name);

// Whether the program's store is still to be given resource `name` of `type`: the page
// leaves its 1 MB diagram out of the module, so that the module starts without waiting
// for it, and fetches it beside itself (res/embedded_store.hpp). Never on the desktop.
bool awaits(uint16_t type, std::string_view name);

// A text resource (type 100) read up to its first zero byte, as Windows-1251 bytes; none
// when there is no such resource.
std::optional<std::string> load_text_resource(std::span<const Resource> in, std::string_view name);
std::optional<std::string> load_text_resource(std::string_view name);

// The icon image an icon group names: the group's entry with the most pixels and bits, then
// the icon resource with that entry's number. None when the group or the image is missing
// or the group is malformed.
std::optional<std::span<const uint8_t>> find_icon_image(std::span<const Resource> in,
                                                        std::string_view group_name);
std::optional<std::span<const uint8_t>> find_icon_image(std::string_view group_name);

}  // namespace res
