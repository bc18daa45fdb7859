// Both backends find the resources in the store res/ gives them and make the pictures
// with their own factories.
#include "platform/resources.hpp"

#include "res/resources.hpp"

namespace platform {

Icon load_icon(std::string_view name) {
  const auto image = res::find_icon_image(name);
  return image ? Icon::from_icon_image(*image, Source::kProgramResource) : Icon{};
}

Bitmap load_bitmap(std::string_view name) {
  if (const auto dib = res::find(res::type::bitmap, name))
    return Bitmap::from_dib(*dib, Source::kProgramResource);
  return res::awaits(res::type::bitmap, name) ? Bitmap::awaited(name) : Bitmap{};
}

std::optional<std::string> load_text_resource(std::string_view name) {
  return res::load_text_resource(name);
}

}  // namespace platform
