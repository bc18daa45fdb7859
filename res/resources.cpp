/*
 * Looks resources up by a linear scan and builds the text and icon helpers on that. Each helper
 * comes in two forms, one over a given span and one over the program's store, and both forms share
 * one body. Results of the byte lookups are views into the stored bytes, while text is copied into
 * a string.
 */
#include "res/resources.hpp"

#include <array>
#include <charconv>

namespace res {

namespace {

// Folds ASCII letters only; any other byte must match exactly.
char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool same_name(std::string_view stored, std::string_view asked) {
  if (stored.size() != asked.size()) return false;
  for (std::size_t i = 0; i < stored.size(); ++i) {
    if (upper(stored[i]) != upper(asked[i])) return false;
  }
  return true;
}

// Little-endian; the caller must make sure that at + 1 lies within b.
uint16_t le16(std::span<const uint8_t> b, std::size_t at) {
  return static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
}

// A missing resource gives none, an empty one gives an empty string. Without a zero byte the whole
// resource is taken.
std::optional<std::string> text_up_to_zero(std::optional<std::span<const uint8_t>> bytes) {
  if (!bytes) return std::nullopt;
  std::string text;
  for (uint8_t b : *bytes) {
    if (b == 0) break;
    text.push_back(static_cast<char>(b));
  }
  return text;
}

// `lookup(type, name)` answers from a table or from the program's store.
template <typename Lookup>
std::optional<std::span<const uint8_t>> icon_image(std::string_view group_name, Lookup lookup) {
  const auto group = lookup(type::icon_group, group_name);
  // Directory: reserved, type (1 = icon), count; then 14-byte entries.
  constexpr std::size_t kHead = 6, kEntry = 14;
  if (!group || group->size() < kHead || le16(*group, 2) != 1) return std::nullopt;
  const std::size_t count = le16(*group, 4);
  // Keeps every read in the loop in range: one entry needs 6 + 14 = 20 bytes.
  if (count == 0 || group->size() < kHead + count * kEntry) return std::nullopt;

  uint16_t best_id = 0;
  long best_score = -1;
  for (std::size_t i = 0; i < count; ++i) {
    const auto entry = group->subspan(kHead + i * kEntry, kEntry);
    // Width and height 0 stand for 256.
    const long w = entry[0] ? entry[0] : 256, h = entry[1] ? entry[1] : 256;
    // The factor 64 lets area outrank any depth below 64 bits: 32 x 32 at 32 bits scores 65568, 64
    // x 64 at 32 bits 262176.
    const long score = w * h * 64 + le16(entry, 6);
    // Strictly greater, so the earliest of equal entries wins.
    if (score > best_score) {
      best_score = score;
      best_id = le16(entry, 12);
    }
  }
  // Icons are stored under decimal names, so id 2 becomes "2". A 16-bit id has at most five digits
  // and fits.
  std::array<char, 8> digits{};
  const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), best_id).ptr;
  return lookup(type::icon,
                std::string_view(digits.data(), static_cast<std::size_t>(end - digits.data())));
}

}  // namespace

std::optional<std::span<const uint8_t>> find(std::span<const Resource> in, uint16_t type,
                                             std::string_view name) {
  for (const Resource& r : in) {
    if (r.type == type && same_name(r.name, name)) return r.bytes;
  }
  return std::nullopt;
}

std::optional<std::string> load_text_resource(std::span<const Resource> in, std::string_view name) {
  return text_up_to_zero(find(in, type::text, name));
}

std::optional<std::string> load_text_resource(std::string_view name) {
  return text_up_to_zero(find(type::text, name));
}

std::optional<std::span<const uint8_t>> find_icon_image(std::span<const Resource> in,
                                                        std::string_view group_name) {
  return icon_image(group_name, [in](uint16_t t, std::string_view n) { return find(in, t, n); });
}

std::optional<std::span<const uint8_t>> find_icon_image(std::string_view group_name) {
  return icon_image(group_name, [](uint16_t t, std::string_view n) { return find(t, n); });
}

}  // namespace res
