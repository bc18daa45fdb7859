// What the user's edits do to the three fields beyond typing: the read-only DEC and HEX
// refuse every way of changing them, what BIN's limit leaves out moves no caret, and undo
// and redo in BIN never bring back text the program has since replaced with a code.
#include <functional>
#include <string>
#include <vector>

#include "main_window_fixture.hpp"

namespace {

using FieldEditsTest = MainWindowTest;

struct Edit {
  const char* name;
  std::function<void()> act;
};

TEST_F(FieldEditsTest, TheReadOnlyFieldsRefuseEveryEdit) {
  start_and_settle();
  const std::string bin = text(*schema->BinEdit), dec = text(*schema->DecEdit),
                    hex = text(*schema->HexEdit);
  for (const TPLEdit* field : {schema->DecEdit.get(), schema->HexEdit.get()}) {
    const platform::Control& c = *field->control();
    std::vector<Edit> edits = {
        {"delete", [] { driver::press(driver::Key::kDelete); }},
        {"backspace", [] { driver::press(driver::Key::kBackspace); }},
        {"cut_ctrl_x", [] { driver::press_letter('x', driver::kControl); }},
        {"cut_shift_delete", [] { driver::press(driver::Key::kDelete, driver::kShift); }},
        {"paste_ctrl_v", [] { driver::paste(U"42"); }},
        {"paste_shift_insert", [] { driver::paste(U"42", true); }},
        {"typed_digit", [] { driver::type(U"7"); }},
        {"input_method_text", [] { driver::commit_text(U"9"); }},
        {"undo", [] { driver::press_letter('z', driver::kControl); }},
    };
    if (driver::drops_text()) edits.push_back({"drop", [&c] { driver::drop_text(c, U"42"); }});
    for (const Edit& edit : edits) {
      SCOPED_TRACE(::testing::Message() << field->name() << ", " << edit.name);
      // Characters 1 to 4 selected with the keys, so that an edit would have text to take.
      driver::focus(c);
      driver::press(driver::Key::kHome);
      driver::press(driver::Key::kRight);
      for (int i = 0; i < 3; ++i) driver::press(driver::Key::kRight, driver::kShift);
      ASSERT_EQ(driver::selection(c).start, 1);
      ASSERT_EQ(driver::selection(c).end, 4);
      edit.act();
      pump();
      EXPECT_EQ(text(*schema->BinEdit), bin);
      EXPECT_EQ(text(*schema->DecEdit), dec);
      EXPECT_EQ(text(*schema->HexEdit), hex);
    }
  }
}

// What BIN's limit of 24 leaves out moves no caret: text typed into the full field leaves
// the caret in place; text typed or pasted over two selected characters puts the caret after
// the two characters that fit.
TEST_F(FieldEditsTest, WhatTheLimitLeavesOutMovesNoCaret) {
  struct Row {
    const char* name;
    int selected;  // characters selected after the caret at 4
    std::function<void()> act;
    std::u16string kept;  // what goes in at 4
  };
  const std::vector<Row> rows = {
      {"typed_letter_into_the_full_field", 0, [] { driver::type(U"\u0416"); }, u""},
      {"typed_emoji_into_the_full_field", 0, [] { driver::type(U"\U0001F600"); }, u""},
      {"typed_over_two_characters", 2, [] { driver::type(U"\u0416\u0416\u0416"); },
       u"\u0416\u0416"},
      {"pasted_over_two_characters", 2, [] { driver::paste(U"1111"); }, u"11"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TearDown();
    SetUp();
    start_and_settle();
    const platform::Control& bin = *schema->BinEdit->control();
    const std::u16string before = driver::text(bin);
    ASSERT_EQ(before.size(), 24u);
    driver::focus(bin);
    driver::press(driver::Key::kHome);
    driver::press(driver::Key::kRight, driver::kNoModifier, 4);
    driver::press(driver::Key::kRight, driver::kShift, row.selected);
    row.act();
    pump();
    EXPECT_EQ(driver::text(bin), before.substr(0, 4) + row.kept + before.substr(4 + row.selected));
    const int caret = 4 + static_cast<int>(row.kept.size());
    EXPECT_EQ(driver::selection(bin).start, caret);
    EXPECT_EQ(driver::selection(bin).end, caret);
  }
}

// The user edits BIN, the program then puts a code in (a pick, a random code), and the user
// presses undo and redo in BIN: each leaves the code. A user's text before the program's
// code must not come back, nor half of it: the code stays whole, and DEC follows it.
TEST_F(FieldEditsTest, UndoAndRedoNeverBringBackTextTheProgramReplaced) {
  const std::string picked = "010101010101010100000001";  // A11/D0 from "0" to "F"
  const std::string random = "010110111001000001010000";  // the first random code
  const auto clear_bin = [this] {
    driver::focus(*schema->BinEdit->control());
    driver::press(driver::Key::kHome);
    driver::press(driver::Key::kEnd, driver::kShift);
    driver::press(driver::Key::kDelete);
    pump();
  };
  struct Row {
    const char* name;
    std::function<void()> user_edit;  // into an emptied BIN
    const char* edited;               // what BIN then shows; nullptr: not the question here
    std::function<void()> program_replaces;
    std::string replaced;  // what the program puts in
  };
  std::vector<Row> rows = {
      {"a_deletion_then_a_pick", [] {}, "", [this] { pick(12, 1); }, picked},
      {"a_typed_character_undone_then_a_random_code",
       [] {
         driver::type(U"1");
         pump();
         driver::press_letter('z', driver::kControl);
       },
       nullptr, [this] { press_button(*schema->RandomButton, false); }, random},
      {"a_typed_character_then_a_random_code", [] { driver::type(U"11"); }, "11",
       [this] { press_button(*schema->RandomButton, false); }, random},
      {"a_paste_then_a_pick", [] { driver::paste(std::u32string(40, U'1')); },
       "111111111111111111111111", [this] { pick(12, 1); }, picked},
  };
  if (driver::drops_text()) {
    rows.push_back({"a_drop_then_a_pick",
                    // Where the edit takes a drop at all is the backend's.
                    [this] { driver::drop_text(*schema->BinEdit->control(), U"101"); }, nullptr,
                    [this] { pick(12, 1); }, picked});
  }
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TearDown();
    SetUp();
    start_and_settle();
    clear_bin();
    row.user_edit();
    pump();
    if (row.edited != nullptr) {
      ASSERT_EQ(text(*schema->BinEdit), row.edited);
    }
    row.program_replaces();
    ASSERT_EQ(text(*schema->BinEdit), row.replaced);
    driver::click(*schema->BinEdit->control());
    for (const Edit& key : std::vector<Edit>{
             {"ctrl_z", [] { driver::press_letter('z', driver::kControl); }},
             {"ctrl_y", [] { driver::press_letter('y', driver::kControl); }},
             {"ctrl_shift_z", [] { driver::press_letter('z', driver::kControl | driver::kShift); }},
             {"ctrl_z_again", [] { driver::press_letter('z', driver::kControl); }},
         }) {
      SCOPED_TRACE(key.name);
      key.act();
      pump();
      EXPECT_EQ(text(*schema->BinEdit), row.replaced);
      EXPECT_EQ(text(*schema->DecEdit), std::to_string(std::stoul(row.replaced, nullptr, 2)));
    }
  }
}

}  // namespace
