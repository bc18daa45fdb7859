#include "res/embedded_store.hpp"

#include <array>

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
        {type::bitmap, "BITMAP0", kRussian, blob(rc_res_bitmap0, rc_res_bitmap0_end)},
#if RC_RES_WITH_TEXT
        {type::text, "STR1", kRussian, blob(rc_res_text, rc_res_text_end)},
#endif
        {type::manifest, "1", kNeutral, blob(rc_res_manifest, rc_res_manifest_end)},
  });
  return resources;
}

std::optional<std::span<const uint8_t>> find(uint16_t type, std::string_view name) {
  return find(table(), type, name);
}

}  // namespace res
