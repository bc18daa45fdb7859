// TPLComboBox on a real combo box: the list it starts with, the deferred notice of a user's
// selection, and the silent selections of `select index`.
#include "ui/combo_box.hpp"

#include <QAbstractItemView>
#include <QComboBox>
#include <QImage>
#include <QTest>
#include <memory>
#include <string>

#include "controls_fixture.hpp"
#include "platform/combo_box.hpp"
#include "platform/qt/native.hpp"

namespace {

using controls_test::ControlTest;
using controls_test::Sink;

class ComboBoxTest : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    jumper = std::make_unique<TPLComboBox>(&form);
    jumper->left = 15;
    jumper->top = 60;
    jumper->width = 35;
    jumper->height = 21;
    jumper->colour = platform::kColorWindow;
    jumper->items = "0\r\nF\r\n1";
    jumper->text = "0";
    jumper->drop_down_count = 3;
    jumper->selection_changed = changed.link();
    jumper->after_select = after.link();
    jumper->create_window();
  }
  QComboBox* box() const {
    return static_cast<QComboBox*>(platform::qt::widget(*jumper->control()));
  }
  int selected() {
    TData answer;
    jumper->selected_index(answer, 0);
    EXPECT_EQ(answer.kind, TData::kInteger);
    return answer.integer;
  }

  Sink changed;
  Sink after;
  std::unique_ptr<TPLComboBox> jumper;
};

// Boxes of one size and one set of colours share their drawn frame; a box of other colours
// must still show its own.
TEST_F(ComboBoxTest, BoxesSharingAFrameStillPaintTheirOwnColours) {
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
  const auto blue = make(60, 15780518);  // light blue, painted between the two white ones
  const auto white_b = make(105, platform::kColorWindow);
  const auto picture = [](const TPLComboBox& b) {
    return platform::qt::widget(*b.control())->grab().toImage();
  };
  const QImage a = picture(*white_a);
  const QImage c = picture(*blue);
  const QImage b = picture(*white_b);
  EXPECT_EQ(a, b);
  ASSERT_EQ(a.size(), c.size());
  // The middle of the box, left of the arrow: the box's own button colour.
  const QColor inside_white = a.pixelColor(a.width() / 3, a.height() / 2);
  const QColor inside_blue = c.pixelColor(c.width() / 3, c.height() / 2);
  EXPECT_GT(inside_white.red(), 230);
  EXPECT_LT(inside_blue.red(), inside_blue.blue() - 40);
}

TEST_F(ComboBoxTest, StartsWithTheItemsInOrderAndItemZeroSelected) {
  ASSERT_EQ(box()->count(), 3);
  EXPECT_EQ(box()->itemText(0), "0");
  EXPECT_EQ(box()->itemText(1), "F");
  EXPECT_EQ(box()->itemText(2), "1");
  EXPECT_FALSE(box()->isEditable());
  EXPECT_EQ(selected(), 0);
  EXPECT_GE(box()->maxVisibleItems(), 3);
  run_loop();
  EXPECT_TRUE(changed.got.empty());  // filling and selecting from the program is silent
}

TEST_F(ComboBoxTest, ArrowKeysRaiseOneDeferredNoticePerChange) {
  QTest::keyClick(box(), Qt::Key_Down);
  EXPECT_EQ(box()->currentIndex(), 1);
  EXPECT_TRUE(changed.got.empty());  // nothing before the loop delivers the notice
  run_loop();
  ASSERT_EQ(changed.got.size(), 1u);
  EXPECT_EQ(changed.got[0].value.kind, TData::kInteger);
  EXPECT_EQ(changed.got[0].value.integer, 1);
  ASSERT_TRUE(changed.got[0].has_next);
  EXPECT_EQ(changed.got[0].next.kind, TData::kInteger);
  EXPECT_EQ(changed.got[0].next.integer, 0);

  QTest::keyClick(box(), Qt::Key_Down);
  QTest::keyClick(box(), Qt::Key_Up);
  QTest::keyClick(box(), Qt::Key_Up);
  run_loop();
  ASSERT_EQ(changed.got.size(), 4u);
  // Each notice reads the selection as it is when the loop delivers it.
  for (std::size_t i = 1; i < 4; ++i) EXPECT_EQ(changed.got[i].value.integer, 0);
  EXPECT_TRUE(after.got.empty());
}

TEST_F(ComboBoxTest, PickingInTheOpenedListRaisesTheNoticeFromTheLoop) {
  platform::qt::widget(form)->show();
  box()->showPopup();
  QAbstractItemView* list = box()->view();
  ASSERT_TRUE(list->isVisible());
  // Moving through the opened list changes nothing yet; Return picks.
  QTest::keyClick(list, Qt::Key_Down);
  QTest::keyClick(list, Qt::Key_Down);
  QTest::keyClick(list, Qt::Key_Return);
  EXPECT_FALSE(list->isVisible());
  EXPECT_EQ(box()->currentIndex(), 2);
  EXPECT_TRUE(changed.got.empty());
  run_loop();
  ASSERT_EQ(changed.got.size(), 1u);
  EXPECT_EQ(changed.got[0].value.integer, 2);
  platform::qt::widget(form)->hide();
}

TEST_F(ComboBoxTest, WithSelectionValueOneTheNoticeCarriesTheText) {
  jumper->selection_value = TPLWinList::SelectionValue::kText;
  QTest::keyClick(box(), Qt::Key_Down);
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
  EXPECT_EQ(box()->currentText().toStdString(), row.shown);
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
  QTest::keyClick(box(), Qt::Key_Down);
  run_loop();
  ASSERT_EQ(changed.got.size(), 1u);
  EXPECT_EQ(changed.got[0].value.integer, selected());
  EXPECT_GE(selected(), 0);
}

TEST_F(ComboBoxTest, ANoticeForABoxThatIsGoneIsDropped) {
  QTest::keyClick(box(), Qt::Key_Down);
  jumper.reset();
  run_loop();
  EXPECT_TRUE(changed.got.empty());
}

}  // namespace
