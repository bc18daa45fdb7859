// A long run of random user actions on the real window: keys and mouse on the jumper boxes,
// typing and pasting any Unicode into the binary field, both buttons by mouse and Space, the
// information window opened and closed, Tab and Shift+Tab. After every action the fields must
// agree with each other, the boxes and the random sequence, worked out here independently.
//
// The run is seeded: RC_RANDOM_RUN_SEED replays a run, RC_RANDOM_RUN_ACTIONS sets its length
// (10000 by default). Both are printed, and every failure names the seed and the action.
#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWheelEvent>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "main_window_fixture.hpp"
#include "platform/qt/native.hpp"
#include "schemas/plChildForm_25A9C30.hpp"

namespace {

// The offscreen platform notes each popup's keyboard grab and each raise it cannot do;
// thousands of those lines would bury the run's own output.
QtMessageHandler g_previous_handler = nullptr;
void drop_offscreen_notes(QtMsgType type, const QMessageLogContext& context,
                          const QString& message) {
  if (message.startsWith(QStringLiteral("This plugin does not support"))) return;
  if (g_previous_handler != nullptr) g_previous_handler(type, context, message);
}

unsigned env_number(const char* name, unsigned fallback) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0'
             ? static_cast<unsigned>(std::strtoul(value, nullptr, 10))
             : fallback;
}

class RandomRunTest : public MainWindowTest {
 protected:
  // Uniform enough for picking actions; only the raw engine output is relied on, so a seed
  // replays the same run with any standard library.
  uint32_t below(uint32_t n) { return static_cast<uint32_t>(engine() % n); }
  bool chance(uint32_t percent) { return below(100) < percent; }

  QPushButton* button(TPLButton& b) const {
    return qobject_cast<QPushButton*>(platform::qt::widget(*b.control()));
  }
  QWidget* info_window() const {
    auto* sub =
        static_cast<TClassChildForm_25A9C30*>(schema->AboutContainer->inner_end()->sub_schema);
    return platform::qt::widget(*sub->AboutWindow->control());
  }

  // The code of the twelve boxes as they are now: "0" 00, "F" 01, "1" 11, A0 first.
  std::string boxes_code() const {
    static const char* const kPairs[] = {"00", "01", "11"};
    std::string code;
    for (int k = 1; k <= 12; ++k) code += kPairs[selected(k)];
    return code;
  }

  // The next random code, from the generator rule alone.
  std::string next_random_code() {
    random_state_ = random_state_ * 134775813u + 1u;
    const uint32_t code = random_state_ & 0xFFFFF0u;
    std::string bits;
    for (int bit = 23; bit >= 0; --bit) bits += ((code >> bit) & 1u) != 0 ? '1' : '0';
    return bits;
  }

  char32_t random_code_point() {
    switch (below(10)) {
      case 0:
      case 1:
      case 2:
        return below(2) != 0 ? U'1' : U'0';  // often binary, so the numbers get long
      case 3:
        return static_cast<char32_t>(0x20 + below(0x5F));  // printable ASCII
      case 4:
        return static_cast<char32_t>(0x0400 + below(0x60));  // Cyrillic
      case 5:
        return static_cast<char32_t>(0x1F300 + below(0x300));  // emoji, outside the BMP
      case 6:
        return static_cast<char32_t>(below(0x20));  // control characters, NUL included
      case 7: {
        // Formatting, private use, combining, line and paragraph separators, BOM, non-character.
        static const char32_t kOdd[] = {0x200B, 0x200D, 0x200E, 0x202E,  0x00AD, 0xE000,
                                        0xF8FF, 0x0301, 0x2028, 0x2029,  0xFEFF, 0xFFFD,
                                        0xFFFF, 0x007F, 0x0085, 0x10FFFD};
        return kOdd[below(sizeof kOdd / sizeof kOdd[0])];
      }
      case 8:
        return static_cast<char32_t>(0xFF10 + below(10));  // full-width digits: not binary digits
      default: {
        // Anything in the BMP but a lone surrogate half, which no keyboard or clipboard sends.
        const auto cp = static_cast<char32_t>(0x80 + below(0xFF80 - 0x80));
        return cp >= 0xD800 && cp <= 0xDFFF ? U'\uFFFD' : cp;
      }
    }
  }
  QString random_text(int length) {
    std::u32string points;
    for (int i = 0; i < length; ++i) points += random_code_point();
    return QString::fromStdU32String(points);
  }

  // One typed character as a real key press and release carrying that text.
  static void type_character(QWidget* w, const QString& character) {
    Qt::Key key = Qt::Key_unknown;
    if (character == QStringLiteral("0")) key = Qt::Key_0;
    if (character == QStringLiteral("1")) key = Qt::Key_1;
    QTest::sendKeyEvent(QTest::Press, w, key, character, Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Release, w, key, character, Qt::NoModifier);
  }

  std::string act_on_box() {
    const int k = 1 + static_cast<int>(below(12));
    QComboBox* box = combo(k);
    if (chance(50)) {
      static const Qt::Key kKeys[] = {Qt::Key_Up,  Qt::Key_Down,   Qt::Key_Home,
                                      Qt::Key_End, Qt::Key_PageUp, Qt::Key_PageDown};
      const Qt::Key key = kKeys[below(6)];
      QTest::keyClick(box, key);
      return "key " + QKeySequence(key).toString().toStdString() + " on JumperBox" +
             std::to_string(k);
    }
    if (chance(50)) {
      static const char kKeys[] = {'0', 'f', 'F', '1'};
      const char c = kKeys[below(4)];
      QTest::keyClick(box, c);  // the list's own search by the first letter
      return std::string("letter '") + c + "' on JumperBox" + std::to_string(k);
    }
    if (chance(30)) {
      // The mouse wheel over the closed box steps through the items.
      const bool up = chance(50);
      const QPointF at(box->width() / 2.0, box->height() / 2.0);
      QWheelEvent wheel(at, box->mapToGlobal(at), QPoint(), QPoint(0, up ? 120 : -120),
                        Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
      QApplication::sendEvent(box, &wheel);
      return std::string("wheel ") + (up ? "up" : "down") + " on JumperBox" + std::to_string(k);
    }
    // The opened list: a mouse press opens it; arrows and Enter (or Escape) pick from it.
    // A click on an item of the opened list is not acted on under the offscreen platform
    // (the popup never sees it), so the opened list is worked with keys.
    QTest::mouseClick(box, Qt::LeftButton);
    QAbstractItemView* view = box->view();
    const int steps = static_cast<int>(below(3));
    const bool down = chance(50);
    for (int i = 0; i < steps; ++i) QTest::keyClick(view, down ? Qt::Key_Down : Qt::Key_Up);
    const bool take = chance(80);
    QTest::keyClick(view, take ? Qt::Key_Return : Qt::Key_Escape);
    if (box->view()->isVisible()) box->hidePopup();
    return "opened list of JumperBox" + std::to_string(k) + (down ? " down " : " up ") +
           std::to_string(steps) + (take ? " Enter" : " Escape");
  }

  std::string act_on_bin() {
    QLineEdit* edit = line_edit(*schema->BinEdit);
    edit->setFocus();
    switch (below(4)) {
      case 0: {
        struct Key {
          Qt::Key key;
          Qt::KeyboardModifiers modifiers;
        };
        static const Key kKeys[] = {
            {Qt::Key_Backspace, Qt::NoModifier}, {Qt::Key_Delete, Qt::NoModifier},
            {Qt::Key_Left, Qt::NoModifier},      {Qt::Key_Right, Qt::NoModifier},
            {Qt::Key_Home, Qt::NoModifier},      {Qt::Key_End, Qt::NoModifier},
            {Qt::Key_A, Qt::ControlModifier},    {Qt::Key_Z, Qt::ControlModifier},
            {Qt::Key_X, Qt::ControlModifier},    {Qt::Key_C, Qt::ControlModifier},
            {Qt::Key_Return, Qt::NoModifier},    {Qt::Key_Escape, Qt::NoModifier},
            {Qt::Key_Home, Qt::ShiftModifier},   {Qt::Key_Left, Qt::ShiftModifier},
            {Qt::Key_Y, Qt::ControlModifier},
        };
        const Key& key = kKeys[below(sizeof kKeys / sizeof kKeys[0])];
        QTest::keyClick(edit, key.key, key.modifiers);
        return "editing key " + QKeySequence(key.key | key.modifiers).toString().toStdString();
      }
      case 1:
      case 2: {
        const int length = 1 + static_cast<int>(below(30));
        const std::u32string points = random_text(length).toStdU32String();
        for (const char32_t cp : points)
          type_character(edit, QString::fromStdU32String(std::u32string(1, cp)));
        return "typed " + std::to_string(length) + " characters";
      }
      default: {
        const int length = chance(10) ? 10000 : 1 + static_cast<int>(below(40));
        QApplication::clipboard()->setText(random_text(length));
        if (chance(50)) {
          QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        } else {
          QTest::keyClick(edit, Qt::Key_Insert, Qt::ShiftModifier);
        }
        return "pasted " + std::to_string(length) + " characters";
      }
    }
  }

  // Presses a button with the mouse or with Space while it has the focus.
  void press(QPushButton* b, bool by_space) {
    if (by_space) {
      b->setFocus();
      QTest::keyClick(b, Qt::Key_Space);
    } else {
      QTest::mouseClick(b, Qt::LeftButton);
    }
  }

  std::mt19937 engine;
  uint32_t random_state_ = RandomState::kStart;
};

TEST_F(RandomRunTest, TenThousandUserActionsKeepEveryFieldRight) {
  const unsigned seed = env_number("RC_RANDOM_RUN_SEED", 1527);
  const unsigned actions = env_number("RC_RANDOM_RUN_ACTIONS", 10000);
  std::printf("random run: seed %u, %u actions (RC_RANDOM_RUN_SEED, RC_RANDOM_RUN_ACTIONS)\n", seed,
              actions);
  std::fflush(stdout);
  RecordProperty("seed", static_cast<int>(seed));
  RecordProperty("actions", static_cast<int>(actions));
  engine.seed(seed);
  g_previous_handler = qInstallMessageHandler(drop_offscreen_notes);
  struct Restore {
    ~Restore() { qInstallMessageHandler(g_previous_handler); }
  } restore;

  start_and_settle();
  ASSERT_EQ(text(*schema->BinEdit), "010101010101010100000000");
  QWidget* main_window = platform::qt::widget(*schema->MainWindow->control());
  QWidget* about_window = info_window();
  bool about_open = false;
  int box_changes = 0, random_codes = 0, info_openings = 0;

  for (unsigned i = 1; i <= actions; ++i) {
    std::string expected_bin;  // set when the action must put a code into BinEdit
    const std::string boxes_before = boxes_code();
    std::string what;
    const uint32_t kind = below(100);
    if (kind < 30) {
      what = act_on_box();
    } else if (kind < 65) {
      what = act_on_bin();
    } else if (kind < 77) {
      const bool by_space = chance(50);
      press(button(*schema->RandomButton), by_space);
      expected_bin = next_random_code();
      ++random_codes;
      what = by_space ? "RandomButton by Space" : "RandomButton by mouse";
    } else if (kind < 85) {
      if (about_open) {
        about_window->close();
        what = "information window closed";
      } else {
        const bool by_space = chance(50);
        press(button(*schema->AboutButton), by_space);
        ++info_openings;
        what = by_space ? "AboutButton by Space" : "AboutButton by mouse";
      }
      about_open = !about_open;
    } else {
      QWidget* target =
          QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : main_window;
      const bool back = chance(50);
      QTest::keyClick(target, back ? Qt::Key_Backtab : Qt::Key_Tab,
                      back ? Qt::ShiftModifier : Qt::NoModifier);
      what = back ? "Shift+Tab" : "Tab";
    }
    pump();

    SCOPED_TRACE("seed " + std::to_string(seed) + ", action " + std::to_string(i) + ": " + what);
    const std::string boxes_after = boxes_code();
    if (boxes_after != boxes_before) {
      expected_bin = boxes_after;
      ++box_changes;
    }
    const QString bin = line_edit(*schema->BinEdit)->text();
    if (!expected_bin.empty()) {
      ASSERT_EQ(bin.toStdString(), expected_bin);
    }
    ASSERT_LE(bin.toStdU32String().size(), 24u) << bin.toStdString();
    ASSERT_TRUE(bin.isValidUtf16()) << "half a character left in BinEdit";

    // Mode 7 on the shown text: leading binary digits, wrapping as unsigned 32 bits.
    uint32_t value = 0;
    for (const QChar c : bin) {
      if (c != u'0' && c != u'1') break;
      value = value * 2u + (c == u'1' ? 1u : 0u);
    }
    char hex[16];
    std::snprintf(hex, sizeof hex, "%06X", value);
    ASSERT_EQ(text(*schema->DecEdit), std::to_string(static_cast<int32_t>(value)))
        << bin.toStdString();
    ASSERT_EQ(text(*schema->HexEdit), hex) << bin.toStdString();
    ASSERT_TRUE(main_window->isVisible());
    ASSERT_EQ(about_window->isVisible(), about_open);
  }
  std::printf(
      "random run: %d box changes, %d random codes, %d openings of the information window\n",
      box_changes, random_codes, info_openings);
  // A run that never reached a path would prove little.
  EXPECT_GT(box_changes, 0);
  EXPECT_GT(random_codes, 0);
  EXPECT_GT(info_openings, 0);
}

}  // namespace
