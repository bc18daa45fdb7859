// TPLEdit on a real line edit: which changes raise `text changed`, what the hexadecimal kind
// refuses, the typing limit against program text, read-only and the caret.
#include "ui/edit.hpp"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <memory>
#include <string>

#include "controls_fixture.hpp"
#include "platform/edit.hpp"
#include "platform/qt/native.hpp"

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
  static QLineEdit* line(const TPLEdit& e) {
    return static_cast<QLineEdit*>(platform::qt::widget(*e.control()));
  }
  static void put(TPLEdit& e, std::string text) {
    TData r = TData::make_string(RcString(std::move(text)));
    e.set_text(r, 0);
  }

  Sink sink;
};

TEST_F(EditTest, TheInitialTextRaisesNothingAndEveryLaterChangeRaisesTheWholeText) {
  for (const char* initial : {"Edit", ""}) {
    SCOPED_TRACE(initial);
    sink.got.clear();
    auto e = make_edit(initial);
    EXPECT_TRUE(sink.got.empty());
    put(*e, "abc");
    line(*e)->end(false);
    QTest::keyClick(line(*e), Qt::Key_X);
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
  line(*e)->setCursorPosition(1);
  QTest::keyClick(line(*e), Qt::Key_1);  // "a1bc", caret 2
  QTest::keyClick(line(*e), Qt::Key_Z);  // "a1zbc" is refused
  EXPECT_EQ(e->edit()->text(), "a1bc");
  EXPECT_EQ(e->edit()->caret(), 2);
  ASSERT_EQ(sink.got.size(), 2u);
  EXPECT_EQ(sink.got[1].value.integer, 0xa1bc);
  // Emptying the field by hand shows "0", which becomes the last good text.
  line(*e)->selectAll();
  QTest::keyClick(line(*e), Qt::Key_Backspace);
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
  line(*e)->end(false);
  QTest::keyClicks(line(*e), "xy");  // the 25th character is refused
  EXPECT_EQ(e->edit()->text(), std::string(23, '0') + "x");
  QTest::keyClick(line(*e), Qt::Key_Backspace);
  QTest::keyClick(line(*e), Qt::Key_Z);  // room again after deleting
  EXPECT_EQ(e->edit()->text(), std::string(23, '0') + "z");

  line(*e)->selectAll();
  QTest::keyClick(line(*e), Qt::Key_5);  // typing over a selection frees it first
  EXPECT_EQ(e->edit()->text(), "5");

  put(*e, std::string(20, '0'));
  line(*e)->end(false);
  QApplication::clipboard()->setText(QStringLiteral("abcdefgh"));
  QTest::keyClick(line(*e), Qt::Key_V, Qt::ControlModifier);  // a paste is cut to fit
  EXPECT_EQ(e->edit()->text(), std::string(20, '0') + "abcd");
}

// Characters whose first UTF-16 unit is not "printable" are still typed text: an emoji (a
// surrogate pair), a zero-width joiner, a private-use character. The limit holds them too,
// and a paste cut at the limit never leaves half an emoji behind.
TEST_F(EditTest, TheLengthLimitHoldsBackEveryKindOfTypedCharacter) {
  struct Row {
    const char* name;
    QString character;
  };
  const Row rows[] = {
      {"emoji", QString::fromUcs4(U"\U0001F600", 1)},
      {"zero_width_joiner", QString(QChar(0x200D))},
      {"private_use", QString(QChar(0xE000))},
  };
  auto e = make_edit("Edit", TPLEdit::ValueKind::kText, 24);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    put(*e, std::string(24, '0'));
    line(*e)->end(false);
    QTest::sendKeyEvent(QTest::Press, line(*e), Qt::Key_unknown, row.character, Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Release, line(*e), Qt::Key_unknown, row.character, Qt::NoModifier);
    EXPECT_EQ(line(*e)->text(), QString(24, QChar('0')));
  }

  put(*e, std::string(23, '0'));
  line(*e)->end(false);
  QApplication::clipboard()->setText(QStringLiteral("\U0001F600x"));
  QTest::keyClick(line(*e), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(line(*e)->text(), QString(23, QChar('0')));
}

TEST_F(EditTest, ReadOnlyRefusesTypingButTakesProgramText) {
  auto e = make_edit("Edit", TPLEdit::ValueKind::kText, 0, true);
  QTest::keyClicks(line(*e), "123");
  EXPECT_EQ(e->edit()->text(), "Edit");
  EXPECT_TRUE(sink.got.empty());
  put(*e, "6000720");
  EXPECT_EQ(e->edit()->text(), "6000720");
  ASSERT_EQ(sink.got.size(), 1u);
  EXPECT_EQ(sink.got[0].value.string.str(), "6000720");
}

TEST_F(EditTest, SetTextKeepsTheCaret) {
  auto e = make_edit("abcdef");
  line(*e)->setCursorPosition(2);
  put(*e, "010101");
  EXPECT_EQ(e->edit()->text(), "010101");
  EXPECT_EQ(e->edit()->caret(), 2);
  // With a selection the caret is its start.
  line(*e)->setSelection(2, 2);  // characters 2 and 3, cursor after them
  put(*e, "111111");
  EXPECT_EQ(e->edit()->caret(), 2);
}

}  // namespace
