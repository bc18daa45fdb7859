// The code of the jumpers, of typing into the binary field, of the random button and of
// the start-up sequence, read from the three fields of the real window.
#include <algorithm>
#include <vector>

#include "main_window_fixture.hpp"
#include "window_model.hpp"

namespace {

TEST_F(MainWindowTest, StartUpStateArrivesOnlyThroughTheLoop) {
  EXPECT_FALSE(driver::shown(main_window()));  // built hidden
  start_dataflow();
  for (int k = 1; k <= 12; ++k) EXPECT_EQ(selected(k), 0) << "JumperBox" << k;
  EXPECT_EQ(text(*schema->BinEdit), "Edit");
  EXPECT_EQ(text(*schema->DecEdit), "Edit");
  EXPECT_EQ(text(*schema->HexEdit), "Edit");

  ASSERT_TRUE(pump_until([&] { return text(*schema->HexEdit) == "555500"; }));
  for (int k = 1; k <= 8; ++k) EXPECT_EQ(selected(k), 1) << "JumperBox" << k;
  for (int k = 9; k <= 12; ++k) EXPECT_EQ(selected(k), 0) << "JumperBox" << k;
  EXPECT_EQ(text(*schema->BinEdit), "010101010101010100000000");
  EXPECT_EQ(text(*schema->DecEdit), "5592320");
  EXPECT_FALSE(schema->StartTimer->enabled());
}

struct JumperRow {
  const char* name;
  const char* boxes;  // A0 ... A11
  const char* bin;
  const char* dec;
  const char* hex;
};

TEST_F(MainWindowTest, JumpersGiveTheirCodeInAllThreeForms) {
  start_and_settle();
  const JumperRow rows[] = {
      {"all_zero", "000000000000", "000000000000000000000000", "0", "000000"},
      {"all_floating", "FFFFFFFFFFFF", "010101010101010101010101", "5592405", "555555"},
      {"all_one", "111111111111", "111111111111111111111111", "16777215", "FFFFFF"},
      {"a0_one_a1_floating", "1F0000000000", "110100000000000000000000", "13631488", "D00000"},
      {"only_a11_one", "000000000001", "000000000000000000000011", "3", "000003"},
      {"address_floating_a8_one", "FFFFFFFF1000", "010101010101010111000000", "5592512", "5555C0"},
  };
  for (const JumperRow& row : rows) {
    SCOPED_TRACE(row.name);
    set_boxes(row.boxes);
    EXPECT_EQ(text(*schema->BinEdit), row.bin);
    EXPECT_EQ(text(*schema->DecEdit), row.dec);
    EXPECT_EQ(text(*schema->HexEdit), row.hex);
    EXPECT_EQ(schema->CodeMemory->current_value.string.str(), row.bin);
  }
}

TEST_F(MainWindowTest, ABoxPickedWithTheMouseOrTheWheelGivesItsCodeOnce) {
  start_and_settle();
  driver::pick_by_mouse(box(9), 1);
  ASSERT_TRUE(pump_until([&] { return text(*schema->HexEdit) == "555540"; }));
  EXPECT_EQ(selected(9), 1);
  EXPECT_EQ(text(*schema->BinEdit), "010101010101010101000000");
  // An opened list worked with the arrows and closed with Escape: whether the control
  // keeps the item the arrows reached is its own (Windows keeps it, Qt does not), but the
  // code always follows the box.
  driver::pick_in_opened_list(box(12), 1, false);
  pump();
  const int kept = selected(12);
  ASSERT_TRUE(kept == 0 || kept == 1) << kept;
  EXPECT_EQ(text(*schema->HexEdit), kept == 0 ? "555540" : "555541");
  // The wheel: where it steps no box (a page's <select>), the box and the code stay.
  driver::wheel(box(12), false);
  pump();
  if (!driver::wheel_steps_closed_box()) {
    EXPECT_EQ(selected(12), kept);
    EXPECT_EQ(text(*schema->HexEdit), kept == 0 ? "555540" : "555541");
    return;
  }
  const char* const stepped = kept == 0 ? "555541" : "555543";
  ASSERT_TRUE(pump_until([&] { return text(*schema->HexEdit) == stepped; }));
  EXPECT_EQ(selected(12), kept + 1);
}

// Whatever the control tells of it, the code is that of the item the box shows: an opened
// list closed over the item the pointer rests on, with Enter, with Escape or (opened with
// Alt+Down) with Alt+Up, and a later change of another box.
TEST_F(MainWindowTest, TheCodeFollowsTheItemLeftUnderThePointerInAnOpenedList) {
  struct Row {
    const char* name;
    int box, hovered;
    driver::Key close;
    unsigned modifiers;  // kAlt: opened with Alt+Down as well
  };
  const Row rows[] = {
      {"a5_F_pointer_over_1_enter", 5, 2, driver::Key::kEnter, driver::kNoModifier},
      {"a6_F_pointer_over_0_escape", 6, 0, driver::Key::kEscape, driver::kNoModifier},
      {"a10_0_pointer_over_F_enter", 10, 1, driver::Key::kEnter, driver::kNoModifier},
      {"a8_F_alt_down_pointer_over_1_alt_up", 8, 2, driver::Key::kUp, driver::kAlt},
  };
  start_and_settle();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    if (row.modifiers == driver::kAlt) {
      driver::focus(box(row.box));
      driver::press(driver::Key::kDown, driver::kAlt);
      pump();
    }
    driver::hover_in_opened_list(box(row.box), row.hovered);
    driver::press(row.close, row.modifiers);
    pump();
    expect_fields_follow_the_boxes();
  }
  pick(12, 2);
  expect_fields_follow_the_boxes();
}

// PgUp and PgDn step a closed box that was never opened, each toolkit by its own page (the
// model's table per backend); the code follows the item shown.
TEST_F(MainWindowTest, PageKeysStepAClosedBoxThatWasNeverOpened) {
  struct Row {
    const char* name;
    int box;
    driver::Key key;
    bool down;
  };
  const Row rows[] = {
      {"page_down_on_a9_0", 9, driver::Key::kPageDown, true},
      {"page_up_on_a1_F", 1, driver::Key::kPageUp, false},
  };
  start_and_settle();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const int before = selected(row.box);
    const int step = row.down ? model::backend().page_step : -model::backend().page_step;
    driver::focus(box(row.box));
    driver::press(row.key);
    pump();
    EXPECT_EQ(selected(row.box), std::clamp(before + step, 0, 2));
    expect_fields_follow_the_boxes();
  }
}

// Stands between an element and its original target to log the event, then forwards it.
struct Tap {
  std::vector<std::string>* log;
  std::string tag;
  Link next;
  void input(TData& r, uint16_t) {
    log->push_back(tag);
    fire(next, r);
  }
};

TEST_F(MainWindowTest, OneChangeRerunsEveryEncoderInPinOrderThenTheAssemblyOnce) {
  start_and_settle();
  std::vector<std::string> log;
  std::vector<Tap> taps(13);
  for (int k = 1; k <= 12; ++k) {
    taps[k - 1] =
        Tap{&log, "PairEncoder" + std::to_string(k), schema->PairEncoder[k - 1]->outputs[0]};
    schema->PairEncoder[k - 1]->outputs[0] = link<&Tap::input>(0, taps[k - 1]);
  }
  taps[12] = Tap{&log, "Cat1", schema->Cat[0]->result};
  schema->Cat[0]->result = link<&Tap::input>(0, taps[12]);

  pick(9, 1);  // A8/D3 to "F": one key, one change
  std::vector<std::string> expected;
  for (int k = 1; k <= 12; ++k) expected.push_back("PairEncoder" + std::to_string(k));
  expected.push_back("Cat1");
  EXPECT_EQ(log, expected);
  EXPECT_EQ(text(*schema->HexEdit), "555540");
}

TEST_F(MainWindowTest, TypingIntoTheBinaryFieldUpdatesOnlyDecimalAndHexadecimal) {
  start_and_settle();
  struct Row {
    const char* name;
    const char* typed;
    const char* dec;
    const char* hex;
  };
  const Row rows[] = {
      {"binary_digits", "101", "5", "000005"},
      {"stops_at_a_letter", "10a1", "2", "000002"},
      {"leading_blank", " 11", "0", "000000"},
      {"cleared", "", "0", "000000"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    type_into_bin(row.typed);
    EXPECT_EQ(text(*schema->BinEdit), row.typed);
    EXPECT_EQ(text(*schema->DecEdit), row.dec);
    EXPECT_EQ(text(*schema->HexEdit), row.hex);
  }
  // Typing reached neither the stored code nor the boxes; the next change puts the code back.
  EXPECT_EQ(schema->CodeMemory->current_value.string.str(), "010101010101010100000000");
  EXPECT_EQ(selected(1), 1);
  pick(12, 2);
  EXPECT_EQ(text(*schema->BinEdit), "010101010101010100000011");
  EXPECT_EQ(text(*schema->HexEdit), "555503");
}

TEST_F(MainWindowTest, BinaryFieldTakesAtMost24TypedCharacters) {
  start_and_settle();
  type_into_bin("1111111111111111111111110");
  EXPECT_EQ(text(*schema->BinEdit), "111111111111111111111111");
  EXPECT_EQ(text(*schema->DecEdit), "16777215");
  EXPECT_EQ(text(*schema->HexEdit), "FFFFFF");
  // Read-only fields take no typing, though the program writes them.
  driver::focus(*schema->DecEdit->control());
  driver::type(U"7");
  pump();
  EXPECT_EQ(text(*schema->DecEdit), "16777215");

  // Text an input method commits goes in up to the limit too.
  type_into_bin(std::string(23, '1'));
  driver::commit_text(U"00");
  pump();
  EXPECT_EQ(text(*schema->BinEdit), std::string(23, '1') + "0");
  EXPECT_EQ(text(*schema->HexEdit), "FFFFFE");
}

// A character outside the BMP is two UTF-16 units; where the limit leaves room for one,
// it is refused whole, typed or pasted. Typed before another one with the same high half
// (U+1F301 before U+1F300, both D83C + low half), it once left half a character behind.
TEST_F(MainWindowTest, TheLimitNeverLeavesHalfACharacterInTheBinaryField) {
  start_and_settle();
  const std::u16string zeros21(21, u'0');
  type_into_bin(std::string(21, '0'));
  driver::type(U"\U0001F300");
  driver::press(driver::Key::kHome);
  for (int i = 0; i < 21; ++i) driver::press(driver::Key::kRight);
  driver::type(U"\U0001F301");
  pump();
  EXPECT_EQ(driver::text(*schema->BinEdit->control()), zeros21 + u"\U0001F300");

  type_into_bin(std::string(23, '0'));
  driver::press(driver::Key::kEnd);
  driver::type(U"\U0001F600");
  pump();
  EXPECT_EQ(driver::text(*schema->BinEdit->control()), std::u16string(23, u'0'));
  driver::paste(U"\U0001F600x");
  pump();
  EXPECT_EQ(driver::text(*schema->BinEdit->control()), std::u16string(23, u'0'));
  driver::paste(U"1\U0001F600x", true);
  pump();
  EXPECT_EQ(driver::text(*schema->BinEdit->control()), std::u16string(23, u'0') + u"1");
  // What does not fit still replaces the selection: with the "1" selected, the paste that
  // leaves it none of its characters deletes it.
  driver::press(driver::Key::kLeft, driver::kShift);
  driver::paste(U"\U0001F600x");
  pump();
  EXPECT_EQ(driver::text(*schema->BinEdit->control()), std::u16string(23, u'0'));
}

TEST_F(MainWindowTest, RandomButtonGivesTheFixedSequenceAndLeavesTheBoxesAlone) {
  start_and_settle();
  struct Press {
    const char* name;
    bool by_space;
    const char* bin;
    const char* dec;
    const char* hex;
  };
  const Press presses[] = {
      {"first_by_mouse", false, "010110111001000001010000", "6000720", "5B9050"},
      {"second_by_space", true, "111111111011010110110000", "16758192", "FFB5B0"},
      {"third_by_mouse", false, "101001001000010010110000", "10781872", "A484B0"},
  };
  for (const Press& press : presses) {
    SCOPED_TRACE(press.name);
    press_button(*schema->RandomButton, press.by_space);
    EXPECT_EQ(text(*schema->BinEdit), press.bin);
    EXPECT_EQ(text(*schema->DecEdit), press.dec);
    EXPECT_EQ(text(*schema->HexEdit), press.hex);
    EXPECT_EQ(text(*schema->BinEdit).substr(20), "0000");  // button code 0
  }
  // Enter on the focused button does not press it.
  driver::focus(*schema->RandomButton->control());
  driver::press(driver::Key::kEnter);
  pump();
  EXPECT_EQ(text(*schema->HexEdit), "A484B0");
  for (int k = 1; k <= 8; ++k) EXPECT_EQ(selected(k), 1);
  for (int k = 9; k <= 12; ++k) EXPECT_EQ(selected(k), 0);
  pick(1, 0);  // a box change replaces the random code with the boxes' code
  EXPECT_EQ(text(*schema->BinEdit), "000101010101010100000000");
  EXPECT_EQ(text(*schema->HexEdit), "155500");
}

}  // namespace
