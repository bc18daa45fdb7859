// The command line's codes are the window's: for every jumper setting the three fields of
// the real main window, computed through its own elements, read as codes::encode gives
// them; and the random button's codes and codes::RandomCodes' both follow the generator's
// rule.
#include <array>
#include <cstdint>
#include <cstdio>
#include <string>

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

// The window's and the command line's random codes against the rule written out here, apart
// from the program's own generator and formatting: the state steps as state * 134775813 + 1 modulo
// 2^32 from 0x12345678, and a code is the new state's bits 4 ... 23 (20 address bits, button 0).
TEST_F(MainWindowTest, RandomButtonGivesTheCliRandomSequence) {
  start_and_settle();
  uint32_t state = 0x12345678U;
  codes::RandomCodes cli;
  for (int press = 1; press <= 500; ++press) {
    driver::click(*schema->RandomButton->control());
    state = static_cast<uint32_t>(uint64_t{state} * 134775813U + 1U);
    const uint32_t code = state & 0xFFFFF0U;
    char hex[8];
    std::snprintf(hex, sizeof hex, "%06X", static_cast<unsigned>(code));
    std::string bin;
    for (int bit = 23; bit >= 0; --bit) bin += (code >> bit & 1U) != 0 ? '1' : '0';
    ASSERT_EQ(text(*schema->HexEdit), hex) << "press " << press;
    ASSERT_EQ(text(*schema->BinEdit), bin) << "press " << press;
    ASSERT_EQ(text(*schema->DecEdit), std::to_string(code)) << "press " << press;
    ASSERT_EQ(cli.next(), code) << "press " << press;
  }
}

}  // namespace
