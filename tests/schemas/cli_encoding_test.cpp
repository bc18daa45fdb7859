// The command line's codes are the window's: for every jumper setting the three fields of
// the real main window, computed through its own elements, read as codes::encode gives
// them; and the random button's codes come in codes::RandomCodes' order.
#include <array>

#include "codes/code.hpp"
#include "codes/random.hpp"
#include "main_window_fixture.hpp"

namespace {

TEST_F(MainWindowTest, EveryJumperSettingShowsTheCliEncoding) {
  start_and_settle();
  set_boxes("000000000000");
  // Minimised, the window paints nothing while its fields change 531,441 times (under
  // Wine each repaint is a round trip to its server).
  driver::minimise(main_window());
  // All 3^12 settings in reflected ternary Gray order: each step moves one box by one item,
  // as one pick by a person does, and the box raises its `selection changed` as after a pick.
  std::array<int, 12> item{}, direction{};
  direction.fill(1);
  std::string jumpers(12, '0');
  int checked = 0;
  while (true) {
    const uint32_t code = codes::encode(jumpers);
    ASSERT_EQ(text(*schema->BinEdit), codes::bin_text(code)) << jumpers;
    ASSERT_EQ(text(*schema->DecEdit), codes::dec_text(code)) << jumpers;
    ASSERT_EQ(text(*schema->HexEdit), codes::hex_text(code)) << jumpers;
    ++checked;
    // The lowest box that can still move in its direction moves; those below it turn round.
    int k = 11;
    while (k >= 0 && (item[k] + direction[k] < 0 || item[k] + direction[k] > 2))
      direction[k] = -direction[k], --k;
    if (k < 0) break;
    item[k] += direction[k];
    jumpers[k] = "0F1"[item[k]];
    TData pick = TData::make_integer(item[k]);
    schema->JumperBox[k]->select_index(pick, 0);
    TData notice = TData::make_integer(item[k]);
    fire(schema->JumperBox[k]->selection_changed, notice);
  }
  EXPECT_EQ(checked, 531441);
}

TEST_F(MainWindowTest, RandomButtonGivesTheCliRandomSequence) {
  start_and_settle();
  codes::RandomCodes cli;
  for (int press = 0; press < 500; ++press) {
    driver::click(*schema->RandomButton->control());
    const uint32_t code = cli.next();
    ASSERT_EQ(text(*schema->HexEdit), codes::hex_text(code)) << "press " << press + 1;
    ASSERT_EQ(text(*schema->BinEdit), codes::bin_text(code)) << "press " << press + 1;
  }
}

}  // namespace
