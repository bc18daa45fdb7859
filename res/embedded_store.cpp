/*
 * Answers lookups by type and name from two places: a fixed table over linked-in byte arrays, and
 * a list of entries whose bytes arrive at run time. The list starts from apart() with empty bytes,
 * and supply() fills them in. Empty bytes are the shared mark for "not given yet", which both
 * find() and awaits() read.
 */
#include "res/embedded_store.hpp"

#include <array>
#include <vector>

#include "res/blobs.hpp"

namespace res {

namespace {

std::span<const uint8_t> blob(const uint8_t* begin, const uint8_t* end) {
  return {begin, static_cast<std::size_t>(end - begin)};
}

}  // namespace

std::span<const Resource> table() {
  // Icon images 1 and 2 are byte for byte the same picture, so they share one blob.
  static const auto resources = std::to_array<Resource>({
    {type::icon_group, "ICON0", kRussian, blob(rc_res_icon0_group, rc_res_icon0_group_end)},
        {type::icon_group, "ICON1", kRussian, blob(rc_res_icon1_group, rc_res_icon1_group_end)},
        {type::icon, "1", kRussian, blob(rc_res_icon_image, rc_res_icon_image_end)},
        {type::icon, "2", kRussian, blob(rc_res_icon_image, rc_res_icon_image_end)},
#if !RC_RES_BITMAP0_APART
        {type::bitmap, "BITMAP0", kRussian, blob(rc_res_bitmap0, rc_res_bitmap0_end)},
#endif
#if RC_RES_WITH_TEXT
        {type::text, "STR1", kRussian, blob(rc_res_text, rc_res_text_end)},
#endif
        {type::manifest, "1", kNeutral, blob(rc_res_manifest, rc_res_manifest_end)},
  });
  return resources;
}

std::span<const Apart> apart() {
#if RC_RES_BITMAP0_APART
  static constexpr std::array<Apart, 1> kApart{{{type::bitmap, "BITMAP0", "bitmap0.bin"}}};
  return kApart;
#else
  return {};
#endif
}

namespace {

// The resources given so far, in the order of apart(); an entry's bytes stay empty until
// it is given.
std::vector<Resource>& given() {
  // Built on the first call and never resized afterwards, so supply() only changes bytes in place.
  static std::vector<Resource> resources = [] {
    std::vector<Resource> r;
    for (const Apart& a : apart()) r.push_back({a.type, a.name, kRussian, {}});
    return r;
  }();
  return resources;
}

}  // namespace

void supply(uint16_t type, std::string_view name, std::span<const uint8_t> bytes) {
  for (Resource& r : given()) {
    // A one-entry span reuses the case-blind match of the table lookup. The first non-empty bytes
    // win; an empty span leaves the entry awaited.
    if (r.bytes.empty() && find(std::span<const Resource>(&r, 1), type, name)) r.bytes = bytes;
  }
}

std::optional<std::span<const uint8_t>> find(uint16_t type, std::string_view name) {
  if (auto bytes = find(table(), type, name)) return bytes;
  const auto late = find(given(), type, name);
  // An entry still waiting reads as none, not as a present but empty resource.
  return late && !late->empty() ? late : std::nullopt;
}

// False for a name that apart() does not list, as well as for one already given.
bool awaits(uint16_t type, std::string_view name) {
  const auto late = find(given(), type, name);
  return late && late->empty();
}

}  // namespace res
