// TPLComboBox on a real combo box: the list it starts with, the deferred notice of a user's
// selection, and the silent selections of `select index`.
#include "ui/combo_box.hpp"

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "combo_box_fixture.hpp"
#include "platform/combo_box.hpp"
#include "support/pixels.hpp"

namespace {

using controls_test::ComboBoxTest;

TEST_F(ComboBoxTest, StartsWithTheItemsInOrderAndItemZeroSelected) {
  ASSERT_EQ(box().item_count(), 3);
  EXPECT_EQ(box().item_text(0), "0");
  EXPECT_EQ(box().item_text(1), "F");
  EXPECT_EQ(box().item_text(2), "1");
  EXPECT_EQ(selected(), 0);
  EXPECT_EQ(driver::selected(box()), 0);
  EXPECT_EQ(driver::text(box()), u"0");
  run_loop();
  EXPECT_TRUE(changed.got.empty());  // filling and selecting from the program is silent
}

TEST_F(ComboBoxTest, ArrowKeysRaiseOneDeferredNoticePerChange) {
  driver::focus(box());
  driver::press(driver::Key::kDown);
  EXPECT_EQ(driver::selected(box()), 1);
  EXPECT_TRUE(changed.got.empty());  // nothing before the loop delivers the notice
  run_loop();
  ASSERT_EQ(changed.got.size(), 1u);
  EXPECT_EQ(changed.got[0].value.kind, TData::kInteger);
  EXPECT_EQ(changed.got[0].value.integer, 1);
  ASSERT_TRUE(changed.got[0].has_next);
  EXPECT_EQ(changed.got[0].next.kind, TData::kInteger);
  EXPECT_EQ(changed.got[0].next.integer, 0);

  driver::press(driver::Key::kDown);
  driver::press(driver::Key::kUp);
  driver::press(driver::Key::kUp);
  run_loop();
  ASSERT_EQ(changed.got.size(), 4u);
  // Each notice reads the selection as it is when the loop delivers it.
  for (std::size_t i = 1; i < 4; ++i) EXPECT_EQ(changed.got[i].value.integer, 0);
  EXPECT_TRUE(after.got.empty());
}

TEST_F(ComboBoxTest, PickingInTheOpenedListRaisesTheNoticeFromTheLoop) {
  // Opened and closed again with Escape: nothing picked.
  driver::pick_in_opened_list(box(), 0, false);
  run_loop();
  EXPECT_EQ(driver::selected(box()), 0);
  EXPECT_TRUE(changed.got.empty());
  // Two down and Enter picks "1". Windows' list tells each step it moves the selection,
  // Qt's only the pick: one notice or more, each posted, each reading the selection as the
  // loop delivers it.
  driver::pick_in_opened_list(box(), 2, true);
  EXPECT_EQ(driver::selected(box()), 2);
  EXPECT_TRUE(changed.got.empty());
  run_loop();
  ASSERT_FALSE(changed.got.empty());
  for (const auto& notice : changed.got) EXPECT_EQ(notice.value.integer, 2);
  // A mouse click on an item of the opened list picks it.
  changed.got.clear();
  driver::pick_by_mouse(box(), 1);
  EXPECT_EQ(driver::selected(box()), 1);
  EXPECT_TRUE(changed.got.empty());
  run_loop();
  ASSERT_EQ(changed.got.size(), 1u);
  EXPECT_EQ(changed.got[0].value.integer, 1);
}

TEST_F(ComboBoxTest, WithSelectionValueOneTheNoticeCarriesTheText) {
  jumper->selection_value = TPLWinList::SelectionValue::kText;
  driver::focus(box());
  driver::press(driver::Key::kDown);
  run_loop();
  ASSERT_EQ(changed.got.size(), 1u);
  EXPECT_EQ(changed.got[0].value.kind, TData::kString);
  EXPECT_EQ(changed.got[0].value.string.str(), "F");
}

struct SelectRow {
  const char* name;
  TData record;
  int index;  // selected afterwards; -1 none
  const char* shown;
};

class SelectIndexTest : public ComboBoxTest, public ::testing::WithParamInterface<SelectRow> {};

TEST_P(SelectIndexTest, SelectsSilentlyAndRaisesAfterSelect) {
  const SelectRow& row = GetParam();
  TData record = row.record;
  jumper->select_index(record, 0);
  EXPECT_EQ(record.kind, row.record.kind);  // the record is not consumed
  EXPECT_EQ(selected(), row.index);
  const std::string shown = row.shown;
  EXPECT_EQ(driver::text(box()), std::u16string(shown.begin(), shown.end()));
  ASSERT_EQ(after.got.size(), 1u);
  EXPECT_EQ(after.got[0].value.integer, row.index);
  // An item brings its data (0) along; no selection has none.
  EXPECT_EQ(after.got[0].has_next, row.index >= 0);
  run_loop();
  EXPECT_TRUE(changed.got.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, SelectIndexTest,
    ::testing::Values(SelectRow{"one_selects_F", TData::make_integer(1), 1, "F"},
                      SelectRow{"last_item", TData::make_integer(2), 2, "1"},
                      SelectRow{"past_the_end_clears", TData::make_integer(5), -1, ""},
                      SelectRow{"minus_one_clears", TData::make_integer(-1), -1, ""},
                      SelectRow{"text_is_read_as_a_number", TData::make_string("2"), 2, "1"},
                      SelectRow{"empty_record_is_zero", TData(), 0, "0"}),
    [](const ::testing::TestParamInfo<SelectRow>& info) { return std::string(info.param.name); });

TEST_F(ComboBoxTest, AfterAClearedSelectionTheUserCanPickAgain) {
  TData clear = TData::make_integer(-1);
  jumper->select_index(clear, 0);
  driver::focus(box());
  driver::press(driver::Key::kDown);
  run_loop();
  ASSERT_EQ(changed.got.size(), 1u);
  EXPECT_EQ(changed.got[0].value.integer, selected());
  EXPECT_GE(selected(), 0);
}

TEST_F(ComboBoxTest, ANoticeForABoxThatIsGoneIsDropped) {
  driver::focus(box());
  driver::press(driver::Key::kDown);
  jumper.reset();
  run_loop();
  EXPECT_TRUE(changed.got.empty());
}

using controls_test::ControlTest;

platform::RgbColour commonest_face_colour(const driver::Pixels& p) {
  std::map<std::tuple<int, int, int>, int> counts;
  for (int y = 3; y < p.height - 3; ++y)
    for (int x = 3; x < p.width * 2 / 3; ++x) {
      const platform::RgbColour c = p.at(x, y);
      ++counts[{c.red, c.green, c.blue}];
    }
  const auto most =
      std::max_element(counts.begin(), counts.end(),
                       [](const auto& l, const auto& r) { return l.second < r.second; });
  const auto [red, green, blue] = most->first;
  return {static_cast<uint8_t>(red), static_cast<uint8_t>(green), static_cast<uint8_t>(blue)};
}

// Boxes of one size and one set of colours may share what they draw; a box of other colours
// must still show its own.
TEST_F(ControlTest, ComboBoxesOfOneSizeStillShowTheirOwnColours) {
  auto make = [this](int left, uint32_t colour) {
    auto b = std::make_unique<TPLComboBox>(&form);
    b->left = left;
    b->top = 100;
    b->width = 35;
    b->height = 21;
    b->colour = colour;
    b->items = "0\r\nF\r\n1";
    b->text = "0";
    b->create_window();
    return b;
  };
  const auto white_a = make(15, platform::kColorWindow);
  const auto blue = make(60, controls_test::kLightBlue);  // painted between the two white ones
  const auto white_b = make(105, platform::kColorWindow);
  const driver::Pixels a = driver::grab(*white_a->control());
  const driver::Pixels c = driver::grab(*blue->control());
  const driver::Pixels b = driver::grab(*white_b->control());
  ASSERT_GT(a.width, 0);
  EXPECT_EQ(a.rgb, b.rgb);
  ASSERT_EQ(a.width, c.width);
  ASSERT_EQ(a.height, c.height);
  // The commonest colour of the face left of the arrow is the box's own: a single point may
  // fall on the digit's stroke (the page draws its "0" over columns 7 to 12 of a 35-pixel box).
  const platform::RgbColour inside_white = commonest_face_colour(a);
  const platform::RgbColour inside_blue = commonest_face_colour(c);
  EXPECT_GT(inside_white.red, 230);
  EXPECT_LT(inside_blue.red + 40, inside_blue.blue);
}

}  // namespace
