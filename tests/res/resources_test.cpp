// The resource table, its lookup, the protocol text, the manifest and the icons, checked
// byte by byte against the stored formats.

#include "res/resources.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "core/cp1251.hpp"
#if RC_RES_EMBEDDED_TABLE
#include "res/embedded_store.hpp"
#endif

namespace {

// Checks the built-in resources through lookups that take a type and a name, and feeds small
// hand-made tables to the overloads that take a table first, where cut or dangling data can be set
// up. RC_RES_EMBEDDED_TABLE adds checks that walk the table itself; RC_RES_WITH_TEXT chooses
// between checking the protocol text and checking that it is absent. Lookups give an optional view
// of bytes, so a fatal ASSERT on presence comes before the view is read. Multi-byte fields are put
// together from single bytes, lowest first, and the pixel tests share one view of icon "1" that
// their fixture fetches before each test.
uint32_t le32(std::span<const uint8_t> b, std::size_t at) {
  // The bytes promote to signed int, so the top one is cast first: shifted by 24 as an int, a
  // value of 0x80 or more would reach the sign bit.
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}
uint16_t le16(std::span<const uint8_t> b, std::size_t at) {
  return static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
}

#if RC_RES_EMBEDDED_TABLE
// Compares names exactly, case included, unlike res::find, so it also proves the spelling stored
// in the table. Gives nullptr when no entry has both the type and the name.
const res::Resource* entry(uint16_t type, std::string_view name) {
  for (const auto& r : res::table()) {
    if (r.type == type && r.name == name) return &r;
  }
  return nullptr;
}
#endif

// One expected resource. The size is checked in every build, the language only where the table is
// compiled in.
struct Stored {
  const char* label;
  uint16_t type;
  std::string_view name;
  uint16_t language;
  std::size_t size;
};

TEST(ResourceTable, EveryResourceHasItsTypeLanguageAndSize) {
  std::vector<Stored> expected = {
      {"icon_group_0", res::type::icon_group, "ICON0", 1049, 20},
      {"icon_group_1", res::type::icon_group, "ICON1", 1049, 20},
      {"icon_image_1", res::type::icon, "1", 1049, 16936},
      {"icon_image_2", res::type::icon, "2", 1049, 16936},
      {"diagram", res::type::bitmap, "BITMAP0", 1049, 1030300},
      {"manifest", res::type::manifest, "1", 0, 581},
  };
#if RC_RES_WITH_TEXT
  // Added only when the text is built in, so that the row count still equals the table size below.
  // The 603 bytes are 602 of text and a closing zero.
  expected.push_back({"protocol_text", res::type::text, "STR1", 1049, 603});
#endif
  for (const auto& row : expected) {
    SCOPED_TRACE(row.label);
    const auto found = res::find(row.type, row.name);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->size(), row.size);
  }
#if RC_RES_EMBEDDED_TABLE
  // The language shows only in the table; a Windows build checks it on the executable
  // (test_windows_resources).
  EXPECT_EQ(res::table().size(), expected.size());
  // The rows are distinct, so finding each one here while the counts agree leaves no room in the
  // table for an extra or a doubled entry.
  for (const auto& row : expected) {
    SCOPED_TRACE(row.label);
    const res::Resource* r = entry(row.type, row.name);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->language, row.language);
  }
#endif
}

TEST(ResourceLookup, NamesMatchWithoutRegardToCase) {
  struct Row {
    const char* label;
    uint16_t type;
    std::string_view asked;
    std::string_view stored;
  };
  const Row rows[] = {
      {"mixed_case_text", res::type::text, "Str1", "STR1"},
      {"lower_case_text", res::type::text, "str1", "STR1"},
      {"lower_case_bitmap", res::type::bitmap, "bitmap0", "BITMAP0"},
      {"mixed_case_icon", res::type::icon_group, "Icon1", "ICON1"},
      {"numeric_name", res::type::icon, "2", "2"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.label);
    const auto stored = res::find(row.type, row.stored);
    // A missing text skips its row; any other missing resource fails the test instead of being
    // passed over.
    if (!stored) {
      ASSERT_EQ(row.type, res::type::text) << "only the text may be left out of a build";
      continue;
    }
    const auto found = res::find(row.type, row.asked);
    ASSERT_TRUE(found.has_value());
    // Compares addresses, not contents: both spellings must lead to the same stored bytes. The two
    // icon images are equal byte for byte, so comparing contents could not tell them apart.
    EXPECT_EQ(found->data(), stored->data());
    EXPECT_EQ(found->size(), stored->size());
  }
}

TEST(ResourceLookup, UnknownNamesAndWrongTypesGiveNone) {
  struct Row {
    const char* label;
    uint16_t type;
    std::string_view name;
  };
  // The near misses guard against comparing only the shorter length: "STR" begins "STR1", and
  // "BITMAP00" begins with "BITMAP0". The last two names do exist, but under other types, so a
  // lookup that ignored the type would find them.
  const Row rows[] = {
      {"unknown_name", res::type::text, "STR2"},
      {"prefix_of_a_name", res::type::text, "STR"},
      {"longer_than_a_name", res::type::bitmap, "BITMAP00"},
      {"empty_name", res::type::bitmap, ""},
      {"name_of_another_type", res::type::bitmap, "ICON0"},
      {"manifest_number_as_icon_group", res::type::icon_group, "1"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.label);
    EXPECT_FALSE(res::find(row.type, row.name).has_value());
  }
  EXPECT_FALSE(res::load_text_resource("Str2").has_value());
}

TEST(TextResource, StopsAtTheFirstZeroByteAndIsNoneWhenMissing) {
  // Five bytes with a zero at index 2: the loader must give "ab" and drop "cd".
  static constexpr std::array<uint8_t, 5> kCut = {'a', 'b', 0, 'c', 'd'};
  // No zero at all, so only the length of the view can end the text; reading on for a terminator
  // would leave the array.
  static constexpr std::array<uint8_t, 2> kUnterminated = {'x', 'y'};
  const std::array<res::Resource, 3> own = {{
      {res::type::text, "CUT", 1049, kCut},
      {res::type::text, "OPEN", 1049, kUnterminated},
      {res::type::bitmap, "STR1", 1049, kCut},  // right name, wrong type
  }};
  // An empty optional never equals a string, so this one comparison covers both presence and
  // content. The lower-case name shows that a table passed in is searched without regard to case
  // too.
  EXPECT_EQ(res::load_text_resource(own, "cut"), "ab");
  EXPECT_EQ(res::load_text_resource(own, "Open"), "xy");
  EXPECT_FALSE(res::load_text_resource(own, "Str1").has_value());
}

#if RC_RES_WITH_TEXT

// Splits at CR LF pairs only; a lone CR or LF stays inside its line, where the caller's check can
// find it.
std::vector<std::string> split_lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t from = 0;
  for (std::size_t at; (at = text.find("\r\n", from)) != std::string::npos; from = at + 2) {
    lines.push_back(text.substr(from, at - from));
  }
  // The rest after the last break is always added, even when empty, so 14 breaks give 15 lines and
  // an empty text gives one empty line.
  lines.push_back(text.substr(from));
  return lines;
}

// Lengths of the runs of two or more spaces in `line`, left to right.
std::vector<std::size_t> space_runs(const std::string& line) {
  std::vector<std::size_t> runs;
  for (std::size_t i = 0; i < line.size();) {
    std::size_t j = i;
    while (j < line.size() && line[j] == ' ') ++j;
    if (j - i >= 2) runs.push_back(j - i);
    // Jumps past a run of spaces, or one character on when there was none, so the loop always
    // advances. For "-  a", i goes 0, 1, 3, 4 and the run of 2 is noted at i = 1.
    i = j > i ? j : i + 1;
  }
  return runs;
}

TEST(TextResource, ProtocolTextHasItsFifteenLinesInWindows1251) {
  const auto stored = res::find(res::type::text, "STR1");
  ASSERT_TRUE(stored.has_value());
  ASSERT_EQ(stored->size(), 603u);
  EXPECT_EQ(stored->back(), 0);

  const auto text = res::load_text_resource("Str1");
  ASSERT_TRUE(text.has_value());
  // One byte less than stored: only the closing zero is cut, so no zero byte stands earlier in the
  // text.
  ASSERT_EQ(text->size(), 602u);
  EXPECT_EQ(std::count(text->begin(), text->end(), '\t'), 0);
  EXPECT_EQ(std::count(text->begin(), text->end(), '\r'), 14);
  EXPECT_EQ(std::count(text->begin(), text->end(), '\n'), 14);

  const auto lines = split_lines(*text);
  // Lengths in bytes, one per character in this encoding. They add up to 574, and 14 breaks of two
  // bytes bring that to 602.
  const std::array<std::size_t, 15> lengths = {86, 0,  13, 42, 38, 54, 0, 13,
                                               44, 77, 67, 0,  42, 48, 50};
  ASSERT_EQ(lines.size(), lengths.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE("line " + std::to_string(i + 1));
    EXPECT_EQ(lines[i].size(), lengths[i]);
    // With the equal counts of CR and LF above, this shows that each one belongs to a CR LF pair.
    EXPECT_EQ(lines[i].find_first_of("\r\n"), std::string::npos);
  }

  EXPECT_EQ(lines[2], "Кодер SC1527:"_cp1251);
  EXPECT_EQ(lines[7], "Кодер PT2262:"_cp1251);
  EXPECT_EQ(lines[12], "Преамбула - импульс 500 мкс и пауза 16 мс."_cp1251);
  EXPECT_EQ(lines[14], "Ноль           - импульс 500 мкс и пауза 1500 мкс."_cp1251);

  // Only these lines carry runs of spaces: "-  " list items and the aligned timing lines.
  for (std::size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE("line " + std::to_string(i + 1));
    // Stays empty for the lines not named below, so a stray double space in any of them fails.
    std::vector<std::size_t> expected;
    if ((i >= 3 && i <= 5) || (i >= 8 && i <= 10)) {
      expected = {2};
      EXPECT_EQ(lines[i].substr(0, 3), "-  ");
    }
    if (i == 13) expected = {6};
    if (i == 14) expected = {11};
    EXPECT_EQ(space_runs(lines[i]), expected);
  }
}

#else

TEST(TextResource, BuildWithoutTheTextFindsNone) {
  EXPECT_FALSE(res::find(res::type::text, "STR1").has_value());
  EXPECT_FALSE(res::load_text_resource("Str1").has_value());
}

#endif

TEST(Manifest, RequestsCommonControlsSix) {
  const auto bytes = res::find(res::type::manifest, "1");
  ASSERT_TRUE(bytes.has_value());
  const std::string xml(bytes->begin(), bytes->end());
  ASSERT_EQ(xml.size(), 581u);
  // rfind with position 0 can match only at the very start, which makes it a prefix test.
  EXPECT_EQ(xml.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"", 0), 0u);
  EXPECT_NE(xml.find("manifestVersion=\"1.0\""), std::string::npos);

  auto count = [&](std::string_view what) {
    std::size_t n = 0;
    for (std::size_t at = xml.find(what); at != std::string::npos; at = xml.find(what, at + 1)) ++n;
    return n;
  };
  // Two identities: the program's own and the one inside the dependency. The trailing space ties
  // the match to an opening tag with attributes.
  EXPECT_EQ(count("<assemblyIdentity "), 2u);
  EXPECT_EQ(count("<dependentAssembly>"), 1u);
  // Searching from the dependency onwards keeps the program's own identity, which also has
  // type="win32" and processorArchitecture="*", from satisfying these checks.
  const auto dependency = xml.substr(xml.find("<dependentAssembly>"));
  for (std::string_view attribute :
       {"type=\"win32\"", "name=\"Microsoft.Windows.Common-Controls\"", "version=\"6.0.0.0\"",
        "processorArchitecture=\"*\"", "publicKeyToken=\"6595b64144ccf1df\"", "language=\"*\""}) {
    SCOPED_TRACE(std::string(attribute));
    EXPECT_NE(dependency.find(attribute), std::string::npos);
  }
  const auto own = xml.substr(0, xml.find("<dependency>"));
  EXPECT_NE(own.find("<assemblyIdentity type=\"win32\""), std::string::npos);
  EXPECT_NE(own.find("version=\"1.0.0.0\" processorArchitecture=\"*\""), std::string::npos);
  EXPECT_NE(xml.find("</assembly>"), std::string::npos);
}

// A group is a 6-byte header and one 14-byte entry, 20 bytes in all. The entry ends in the number
// of its image, and image number 1 is the icon resource named "1".
TEST(Icons, GroupsPointAtTheirImages) {
  struct Row {
    const char* group;
    uint16_t image_id;
    std::string_view image_name;
  };
  for (const Row& row : {Row{"ICON0", 1, "1"}, Row{"ICON1", 2, "2"}}) {
    SCOPED_TRACE(row.group);
    const auto group = res::find(res::type::icon_group, row.group);
    ASSERT_TRUE(group.has_value());
    ASSERT_EQ(group->size(), 20u);
    EXPECT_EQ(le16(*group, 0), 0);   // reserved
    EXPECT_EQ(le16(*group, 2), 1);   // icon
    EXPECT_EQ(le16(*group, 4), 1);   // one entry
    EXPECT_EQ((*group)[6], 64);      // width
    EXPECT_EQ((*group)[7], 64);      // height
    EXPECT_EQ((*group)[8], 0);       // colour count
    EXPECT_EQ((*group)[9], 0);       // reserved
    EXPECT_EQ(le16(*group, 10), 1);  // planes
    EXPECT_EQ(le16(*group, 12), 32);
    // Must equal the size of the icon resource: 40 bytes of header, 64 * 64 * 4 = 16384 of colour
    // and 64 * 8 = 512 of mask.
    EXPECT_EQ(le32(*group, 14), 16936u);
    EXPECT_EQ(le16(*group, 18), row.image_id);

    const auto image = res::find_icon_image(row.group);
    const auto direct = res::find(res::type::icon, row.image_name);
    ASSERT_TRUE(image.has_value());
    ASSERT_TRUE(direct.has_value());
    // Only the address shows that the group led to its own image, because the two images hold the
    // same bytes, as checked after the loop.
    EXPECT_EQ(image->data(), direct->data());
  }
  const auto one = res::find(res::type::icon, "1");
  const auto two = res::find(res::type::icon, "2");
  ASSERT_TRUE(one && two);
  EXPECT_TRUE(std::equal(one->begin(), one->end(), two->begin(), two->end()));
}

// Each group breaks one rule, and each must end in an empty result, not in a read past its bytes.
TEST(Icons, MalformedOrDanglingGroupsGiveNoImage) {
  // Well formed, but its last field names image 7, which the table below lacks. The size bytes
  // 0x28, 0x42 read as 0x4228 = 16936.
  static constexpr std::array<uint8_t, 20> kToImage7 = {0, 0, 1,  0, 1,    0,    64, 64, 0, 0,
                                                        1, 0, 32, 0, 0x28, 0x42, 0,  0,  7, 0};
  // Type 2 marks a cursor directory. Its image number 1 does exist in the table, so only the type
  // field can cause the refusal.
  static constexpr std::array<uint8_t, 20> kCursorDirectory = {
      0, 0, 2, 0, 1, 0, 64, 64, 0, 0, 1, 0, 32, 0, 0x28, 0x42, 0, 0, 1, 0};
  static constexpr std::array<uint8_t, 6> kNoEntries = {0, 0, 1, 0, 0, 0};
  // Announces one entry but ends after 12 bytes, before the image number at offset 18.
  static constexpr std::array<uint8_t, 12> kCutEntry = {0, 0, 1, 0, 1, 0, 64, 64, 0, 0, 1, 0};
  static constexpr std::array<uint8_t, 4> kImage = {1, 2, 3, 4};
  const std::array<res::Resource, 5> own = {{
      {res::type::icon_group, "DANGLING", 1049, kToImage7},
      {res::type::icon_group, "CURSOR", 1049, kCursorDirectory},
      {res::type::icon_group, "EMPTY", 1049, kNoEntries},
      {res::type::icon_group, "CUT", 1049, kCutEntry},
      {res::type::icon, "1", 1049, kImage},
  }};
  for (const char* name : {"DANGLING", "CURSOR", "EMPTY", "CUT", "MISSING"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(res::find_icon_image(own, name).has_value());
  }
}

// Gives the tests a view of icon "1" and reads single pixels from it. The readers check no bounds:
// x and y must be 0 to 63 and the image its full 16936 bytes. A failed ASSERT in SetUp keeps the
// test body from running.
class IconImage : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto found = res::find(res::type::icon, "1");
    ASSERT_TRUE(found.has_value());
    bytes = *found;
  }
  // Blue, green, red, alpha of pixel (x, y), y from the top.
  std::array<uint8_t, 4> pixel(int x, int y) const {
    // Rows are stored bottom first after the 40-byte header. Pixel (0, 63) is at 40, pixel (0, 0)
    // at 40 + 63 * 64 * 4 = 16168.
    const std::size_t at = 40 + (static_cast<std::size_t>(63 - y) * 64 + x) * 4;
    return {bytes[at], bytes[at + 1], bytes[at + 2], bytes[at + 3]};
  }
  bool mask_bit(int x, int y) const {
    // The mask follows the colour data, one bit per pixel, 8 bytes a row, again bottom row first.
    // The leftmost pixel is the highest bit: (10, 63) is in byte 16425, shifted right by 5.
    const std::size_t at = 40 + 16384 + static_cast<std::size_t>(63 - y) * 8 + x / 8;
    return (bytes[at] >> (7 - x % 8)) & 1;
  }
  std::span<const uint8_t> bytes;
};

TEST_F(IconImage, HeaderDescribesColourAndMaskHalves) {
  ASSERT_EQ(bytes.size(), 16936u);
  EXPECT_EQ(le32(bytes, 0), 40u);
  EXPECT_EQ(le32(bytes, 4), 64u);
  // Twice the 64 visible rows, because an icon's header counts the colour half and the mask half
  // together.
  EXPECT_EQ(le32(bytes, 8), 128u);
  EXPECT_EQ(le16(bytes, 12), 1);
  EXPECT_EQ(le16(bytes, 14), 32);
  EXPECT_EQ(le32(bytes, 16), 0u);
  // The colour half alone, 64 * 64 * 4; the 512 mask bytes are not counted in it.
  EXPECT_EQ(le32(bytes, 20), 16384u);
  EXPECT_EQ(le32(bytes, 24), 2834u);
  EXPECT_EQ(le32(bytes, 28), 2834u);
  EXPECT_EQ(le32(bytes, 32), 0u);
  EXPECT_EQ(le32(bytes, 36), 0u);
}

TEST_F(IconImage, HasPartialAlphaAndAMaskThatMatchesIt) {
  int transparent = 0, partial = 0, opaque = 0;
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      const uint8_t a = pixel(x, y)[3];
      (a == 0 ? transparent : a == 255 ? opaque : partial)++;
      // A mask bit is set exactly where alpha is 0; even a nearly invisible pixel with alpha 1
      // must have it clear.
      EXPECT_EQ(mask_bit(x, y), a == 0) << x << "," << y;
    }
  }
  EXPECT_GT(transparent, 400);
  EXPECT_GT(partial, 400);  // the translucent box alone covers more
  EXPECT_GT(opaque, 400);
}

TEST_F(IconImage, ShowsBlueWavesAboveADarkBaseWithAGreenLight) {
  // Counts the matching pixels in rows y0 to y1, both included, over the full width.
  auto count = [&](int y0, int y1, auto pred) {
    int n = 0;
    for (int y = y0; y <= y1; ++y) {
      for (int x = 0; x < 64; ++x) n += pred(pixel(x, y)) ? 1 : 0;
    }
    return n;
  };
  // The sum is worked out as int and cannot wrap: with red at 135 or more, no blue value passes,
  // as 255 is not above 255.
  const auto blue = [](std::array<uint8_t, 4> p) { return p[3] > 200 && p[0] > p[2] + 120; };
  // The upper limits on red and blue keep white and other pale pixels, which are also high in
  // green, from counting.
  const auto green = [](std::array<uint8_t, 4> p) {
    return p[3] > 200 && p[1] > 200 && p[2] < 200 && p[0] < 200;
  };
  // Needs full opacity, so translucent dark pixels do not count towards the base.
  const auto dark = [](std::array<uint8_t, 4> p) {
    return p[3] == 255 && p[0] < 90 && p[1] < 90 && p[2] < 90;
  };
  EXPECT_GT(count(0, 20, blue), 60);
  EXPECT_EQ(count(40, 63, blue), 0);
  EXPECT_GT(count(48, 60, green), 6);
  EXPECT_EQ(count(0, 44, green), 0);
  // Rows 48 to 60 hold 13 * 64 = 832 pixels, so the base must fill more than a third of them.
  EXPECT_GT(count(48, 60, dark), 300);
}

}  // namespace
