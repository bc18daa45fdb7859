/*
 * Computes how much of an insertion fits, without copying the text.
 */
#include "platform/edit.hpp"

#include <algorithm>

namespace platform {

std::size_t kept_insertion(std::u16string_view inserted, std::size_t room) {
  const std::size_t line_end = std::min(inserted.find_first_of(u"\r\n"), inserted.size());
  std::size_t kept = std::min(line_end, room);
  const auto high_half = [](char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; };
  // Only a cut made by `room` backs off; text kept whole up to line_end stays.
  if (kept > 0 && kept < line_end && high_half(inserted[kept - 1])) --kept;
  return kept;
}

}  // namespace platform
