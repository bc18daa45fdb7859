#pragma once
// Begin and end symbols of the generated files that blobs.cpp links in. Internal to rc_res.

#include <cstdint>

extern "C" {
extern const uint8_t rc_res_icon_image[], rc_res_icon_image_end[];
extern const uint8_t rc_res_icon0_group[], rc_res_icon0_group_end[];
extern const uint8_t rc_res_icon1_group[], rc_res_icon1_group_end[];
#if !RC_RES_BITMAP0_APART
extern const uint8_t rc_res_bitmap0[], rc_res_bitmap0_end[];
#endif
extern const uint8_t rc_res_manifest[], rc_res_manifest_end[];
#if RC_RES_WITH_TEXT
extern const uint8_t rc_res_text[], rc_res_text_end[];
#endif
}
