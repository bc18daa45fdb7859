// TPLEdit on a real edit control: which changes raise `text changed`, what the hexadecimal
// kind refuses, the typing limit on every way text comes in against program text,
// read-only and the caret.
#include "ui/edit.hpp"

#include <memory>
#include <string>
#include <vector>

#include "controls_fixture.hpp"
#include "platform/edit.hpp"

namespace {

using controls_test::ControlTest;
using controls_test::Sink;

class EditTest : public ControlTest {
 protected:
  std::unique_ptr<TPLEdit> make_edit(std::string text,
                                     TPLEdit::ValueKind kind = TPLEdit::ValueKind::kText,
                                     int max_length = 0, bool read_only = false) {
    auto e = std::make_unique<TPLEdit>(&form);
    e->left = 10;
    e->top = 145;
    e->width = 160;
    e->height = 20;
    e->text = std::move(text);
    e->value_kind = kind;
    e->max_length = max_length;
    e->read_only = read_only;
    e->alignment = Alignment::kCentre;
    e->look_3d = Look3d::kSunkenEdge;
    e->text_changed = sink.link();
    e->create_window();
    return e;
  }
  static void put(TPLEdit& e, std::string text) {
    TData r = TData::make_string(RcString(std::move(text)));
    e.set_text(r, 0);
  }
  // The focus into the edit and the caret after its last character, by the End key.
  static void to_end(const TPLEdit& e) {
    driver::focus(*e.control());
    driver::press(driver::Key::kEnd);
  }
  // The whole text selected with Home and Shift+End.
  static void select_all(const TPLEdit& e) {
    driver::focus(*e.control());
    driver::press(driver::Key::kHome);
    driver::press(driver::Key::kEnd, driver::kShift);
  }
  static std::u16string shown(const TPLEdit& e) { return driver::text(*e.control()); }

  Sink sink;
};

TEST_F(EditTest, TheInitialTextRaisesNothingAndEveryLaterChangeRaisesTheWholeText) {
  for (const char* initial : {"Edit", ""}) {
    SCOPED_TRACE(initial);
    sink.got.clear();
    auto e = make_edit(initial);
    EXPECT_TRUE(sink.got.empty());
    put(*e, "abc");
    to_end(*e);
    driver::type(U"x");
    ASSERT_EQ(sink.got.size(), 2u);
    EXPECT_EQ(sink.got[0].value.kind, TData::kString);
    EXPECT_EQ(sink.got[0].value.string.str(), "abc");
    EXPECT_EQ(sink.got[1].value.string.str(), "abcx");
  }
}

TEST_F(EditTest, SetTextPullsFromItsSourceBeforeTheRecord) {
  auto e = make_edit("Edit");
  struct Source {
    void answer(TData& r, uint16_t) { r = TData::make_integer(6000720); }
  } source;
  e->text_source = link<&Source::answer>(0, source);
  TData r = TData::make_string("ignored");
  e->set_text(r, 0);
  EXPECT_EQ(e->edit()->text(), "6000720");
}

struct HexRow {
  const char* name;
  const char* text;
  bool raises;
  int32_t number;
  const char* shown;  // the field's text afterwards
};

class HexEditTest : public EditTest, public ::testing::WithParamInterface<HexRow> {};

TEST_P(HexEditTest, ProgramText) {
  const HexRow& row = GetParam();
  auto e = make_edit("00", TPLEdit::ValueKind::kHexNumber);
  put(*e, "abc");  // the last good text
  sink.got.clear();
  put(*e, row.text);
  EXPECT_EQ(e->edit()->text(), row.shown);
  if (row.raises) {
    ASSERT_EQ(sink.got.size(), 1u);
    EXPECT_EQ(sink.got[0].value.kind, TData::kInteger);
    EXPECT_EQ(sink.got[0].value.integer, row.number);
  } else {
    EXPECT_TRUE(sink.got.empty());
  }
  // Whatever happened, the next change counts again.
  sink.got.clear();
  put(*e, "ff");
  ASSERT_EQ(sink.got.size(), 1u);
  EXPECT_EQ(sink.got[0].value.integer, 255);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, HexEditTest,
    ::testing::Values(HexRow{"lower_case", "5b9050", true, 6000720, "5b9050"},
                      HexRow{"upper_case", "5B9050", true, 6000720, "5B9050"},
                      HexRow{"wraps_modulo_2_32", "123456789", true, 0x23456789, "123456789"},
                      HexRow{"all_ones_is_minus_one", "FFFFFFFF", true, -1, "FFFFFFFF"},
                      HexRow{"bad_char_restores_last_good", "12G4", false, 0, "abc"},
                      HexRow{"empty_becomes_zero", "", false, 0, "0"}),
    [](const ::testing::TestParamInfo<HexRow>& info) { return std::string(info.param.name); });

TEST_F(EditTest, HexEditRefusesATypedBadCharAndPutsTheCaretBack) {
  auto e = make_edit("00", TPLEdit::ValueKind::kHexNumber);
  put(*e, "abc");
  driver::focus(*e->control());
  e->edit()->set_caret(1);
  driver::type(U"1");  // "a1bc", caret 2
  driver::type(U"z");  // "a1zbc" is refused
  EXPECT_EQ(e->edit()->text(), "a1bc");
  EXPECT_EQ(e->edit()->caret(), 2);
  EXPECT_EQ(driver::selection(*e->control()).end, 2);
  ASSERT_EQ(sink.got.size(), 2u);
  EXPECT_EQ(sink.got[1].value.integer, 0xa1bc);
  // Emptying the field by hand shows "0", which becomes the last good text.
  select_all(*e);
  driver::press(driver::Key::kBackspace);
  EXPECT_EQ(e->edit()->text(), "0");
  EXPECT_EQ(e->last_good_text, "0");
  EXPECT_EQ(sink.got.size(), 2u);
}

TEST_F(EditTest, TheLengthLimitHoldsBackTypingOnly) {
  const std::string thirty(30, '1');
  auto e = make_edit("Edit", TPLEdit::ValueKind::kText, 24);
  put(*e, thirty);
  EXPECT_EQ(e->edit()->text(), thirty);  // program text is never cut

  put(*e, std::string(23, '0'));
  to_end(*e);
  driver::type(U"xy");  // the 25th character is refused
  EXPECT_EQ(e->edit()->text(), std::string(23, '0') + "x");
  driver::press(driver::Key::kBackspace);
  driver::type(U"z");  // room again after deleting
  EXPECT_EQ(e->edit()->text(), std::string(23, '0') + "z");

  select_all(*e);
  driver::type(U"5");  // typing over a selection frees it first
  EXPECT_EQ(e->edit()->text(), "5");
}

// Every way a text comes in from the user is held to the limit, and a character that does
// not fit whole is left out whole: typed, pasted with Ctrl+V and with Shift+Insert. Among
// the characters some whose first UTF-16 unit is not "printable", which are still typed
// text: an emoji (a surrogate pair), a zero-width joiner, a private-use character.
TEST_F(EditTest, TheLengthLimitHoldsBackEveryInputPathAndEveryKindOfCharacter) {
  struct Row {
    const char* name;
    int room;  // characters free below the limit of 24
    std::u32string text;
    enum class Path { kTyped, kCtrlV, kShiftInsert } path;
    std::u16string added;
  };
  using Path = Row::Path;
  const Row rows[] = {
      {"typed_emoji_without_room", 0, U"\U0001F600", Path::kTyped, u""},
      {"typed_joiner_without_room", 0, U"\u200D", Path::kTyped, u""},
      {"typed_private_use_without_room", 0, U"\uE000", Path::kTyped, u""},
      {"typed_emoji_with_one_unit_of_room", 1, U"\U0001F600", Path::kTyped, u""},
      {"typed_emoji_with_room", 2, U"\U0001F600", Path::kTyped, u"\U0001F600"},
      {"ctrl_v_cut_to_fit", 4, U"abcdefgh", Path::kCtrlV, u"abcd"},
      {"shift_insert_cut_to_fit", 4, U"abcdefgh", Path::kShiftInsert, u"abcd"},
      {"ctrl_v_never_half_an_emoji", 1, U"\U0001F600x", Path::kCtrlV, u""},
      {"shift_insert_never_half_an_emoji", 1, U"\U0001F600x", Path::kShiftInsert, u""},
      {"ctrl_v_emoji_that_fits", 3, U"\U0001F600xy", Path::kCtrlV, u"\U0001F600x"},
  };
  auto e = make_edit("Edit", TPLEdit::ValueKind::kText, 24);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const std::string before(static_cast<std::size_t>(24 - row.room), '0');
    put(*e, before);
    to_end(*e);
    switch (row.path) {
      case Path::kTyped:
        driver::type(row.text);
        break;
      case Path::kCtrlV:
        driver::paste(row.text);
        break;
      case Path::kShiftInsert:
        driver::paste(row.text, true);
        break;
    }
    EXPECT_EQ(shown(*e), std::u16string(before.begin(), before.end()) + row.added);
  }
}

// The program holds text as Windows-1251: a typed character it cannot hold reads as '?',
// never as a look-alike it can (a full-width digit is no digit of a binary code).
TEST_F(EditTest, ATypedCharacterWindows1251CannotHoldReadsAsAQuestionMark) {
  auto e = make_edit("");
  driver::focus(*e->control());
  driver::type(U"\uFF11\u0416\U0001F600\u200B1");
  EXPECT_EQ(driver::text(*e->control()), u"\uFF11\u0416\U0001F600\u200B1");
  const std::string held = e->edit()->text();
  EXPECT_EQ(held.substr(0, 2), "?\xC6");  // U+0416 is 0xC6
  EXPECT_EQ(held.back(), '1');
  EXPECT_EQ(held.find_first_not_of("?\xC6"), held.size() - 1);
}

// A character outside the BMP is two UTF-16 units but one character: the editing keys step
// over it, delete it and select it whole, so nothing typed next lands between its halves.
TEST_F(EditTest, EditingKeysTakeACharacterOutsideTheBmpWhole) {
  struct Stroke {
    driver::Key key;
    unsigned modifiers = driver::kNoModifier;
  };
  struct Row {
    const char* name;
    std::vector<Stroke> keys;  // from the caret after "a\U0001F600b"
    std::u16string shown;      // after typing "x"
  };
  using driver::Key;
  const Row rows[] = {
      {"backspace_after_it", {{Key::kLeft}, {Key::kBackspace}}, u"axb"},
      {"delete_before_it", {{Key::kHome}, {Key::kRight}, {Key::kDelete}}, u"axb"},
      {"left_over_it", {{Key::kLeft}, {Key::kLeft}}, u"ax\U0001F600b"},
      {"right_over_it", {{Key::kHome}, {Key::kRight}, {Key::kRight}}, u"a\U0001F600xb"},
      {"shift_left_over_it", {{Key::kLeft}, {Key::kLeft, driver::kShift}}, u"axb"},
      {"shift_right_over_it", {{Key::kHome}, {Key::kRight}, {Key::kRight, driver::kShift}}, u"axb"},
  };
  auto e = make_edit("");
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    select_all(*e);
    driver::type(U"a\U0001F600b");
    for (const Stroke& stroke : row.keys) driver::press(stroke.key, stroke.modifiers);
    driver::type(U"x");
    EXPECT_EQ(shown(*e), row.shown);
  }
}

TEST_F(EditTest, ReadOnlyRefusesTypingButTakesProgramText) {
  auto e = make_edit("Edit", TPLEdit::ValueKind::kText, 0, true);
  driver::focus(*e->control());
  driver::type(U"123");
  driver::paste(U"456");
  EXPECT_EQ(e->edit()->text(), "Edit");
  EXPECT_TRUE(sink.got.empty());
  put(*e, "6000720");
  EXPECT_EQ(e->edit()->text(), "6000720");
  ASSERT_EQ(sink.got.size(), 1u);
  EXPECT_EQ(sink.got[0].value.string.str(), "6000720");
}

TEST_F(EditTest, SetTextKeepsTheCaret) {
  auto e = make_edit("abcdef");
  driver::focus(*e->control());
  e->edit()->set_caret(2);
  put(*e, "010101");
  EXPECT_EQ(e->edit()->text(), "010101");
  EXPECT_EQ(e->edit()->caret(), 2);
  // With a selection the caret is its start.
  driver::press(driver::Key::kRight, driver::kShift);
  driver::press(driver::Key::kRight, driver::kShift);
  ASSERT_EQ(driver::selection(*e->control()).end, 4);
  put(*e, "111111");
  EXPECT_EQ(e->edit()->caret(), 2);
}

}  // namespace
