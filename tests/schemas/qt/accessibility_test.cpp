// What a screen reader hears: the accessible name of every control of both windows, read
// back through Qt's accessibility interface of the real widgets, as an assistive tool does.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "main_window_fixture.hpp"
#include "platform/qt/native.hpp"
#include "schemas/plChildForm_25A9C30.hpp"

namespace {

QString spoken(QWidget* widget, QAccessible::Text kind) {
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
  return accessible != nullptr ? accessible->text(kind) : QStringLiteral("<none>");
}
QString spoken_name(QWidget* widget) { return spoken(widget, QAccessible::Name); }

using AccessibilityTest = MainWindowTest;

struct NamedControl {
  const char* name;
  std::function<TPLWin&(TClassMainForm_2538370&)> element;
  const char* spoken;  // UTF-8
};

TEST_F(AccessibilityTest, EveryMainWindowControlSpeaksItsCaption) {
  const std::vector<NamedControl> table = {
      {"BinEdit", [](auto& s) -> TPLWin& { return *s.BinEdit; }, "Передаваемый код BIN"},
      {"DecEdit", [](auto& s) -> TPLWin& { return *s.DecEdit; }, "Передаваемый код DEC"},
      {"HexEdit", [](auto& s) -> TPLWin& { return *s.HexEdit; }, "Передаваемый код HEX"},
      {"JumperBox1", [](auto& s) -> TPLWin& { return *s.JumperBox[0]; }, "А0"},
      {"JumperBox2", [](auto& s) -> TPLWin& { return *s.JumperBox[1]; }, "А1"},
      {"JumperBox3", [](auto& s) -> TPLWin& { return *s.JumperBox[2]; }, "А2"},
      {"JumperBox4", [](auto& s) -> TPLWin& { return *s.JumperBox[3]; }, "А3"},
      {"JumperBox5", [](auto& s) -> TPLWin& { return *s.JumperBox[4]; }, "А4"},
      {"JumperBox6", [](auto& s) -> TPLWin& { return *s.JumperBox[5]; }, "А5"},
      {"JumperBox7", [](auto& s) -> TPLWin& { return *s.JumperBox[6]; }, "А6"},
      {"JumperBox8", [](auto& s) -> TPLWin& { return *s.JumperBox[7]; }, "А7"},
      {"JumperBox9", [](auto& s) -> TPLWin& { return *s.JumperBox[8]; }, "А8/D3"},
      {"JumperBox10", [](auto& s) -> TPLWin& { return *s.JumperBox[9]; }, "А9/D2"},
      {"JumperBox11", [](auto& s) -> TPLWin& { return *s.JumperBox[10]; }, "А10/D1"},
      {"JumperBox12_latin_a", [](auto& s) -> TPLWin& { return *s.JumperBox[11]; }, "A11/D0"},
      {"AboutButton", [](auto& s) -> TPLWin& { return *s.AboutButton; }, "О протоколе"},
      {"RandomButton", [](auto& s) -> TPLWin& { return *s.RandomButton; },
       "Сгенерировать случайный код SC1527"},
      {"MainWindow", [](auto& s) -> TPLWin& { return *s.MainWindow; },
       "Коды протокола 2260/2262/2264/1527"},
      {"JumpersLabel", [](auto& s) -> TPLWin& { return *s.JumpersLabel; },
       "Перемычки на PT2260/2262/2264"},
      {"AddressLabel", [](auto& s) -> TPLWin& { return *s.AddressLabel; }, "Адрес пульта"},
      {"ButtonCodeLabel", [](auto& s) -> TPLWin& { return *s.ButtonCodeLabel; }, "Код кнопки"},
  };
  start_and_settle();
  for (const NamedControl& row : table) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(spoken_name(platform::qt::widget(*row.element(*schema).control())).toStdString(),
              row.spoken);
  }
  // The edits' names are the captions the window shows above them, byte for byte.
  EXPECT_EQ(spoken_name(platform::qt::widget(*schema->BinEdit->control())),
            spoken_name(platform::qt::widget(*schema->BinLabel->control())));
  EXPECT_EQ(spoken_name(platform::qt::widget(*schema->HexEdit->control())),
            spoken_name(platform::qt::widget(*schema->HexLabel->control())));
  // A box still says what it is set to, as its value and role, after its name.
  QWidget* first_box = platform::qt::widget(*schema->JumperBox[0]->control());
  EXPECT_EQ(spoken(first_box, QAccessible::Value).toStdString(), "F");
  EXPECT_EQ(spoken(platform::qt::widget(*schema->JumperBox[11]->control()), QAccessible::Value)
                .toStdString(),
            "0");
  EXPECT_EQ(QAccessible::queryAccessibleInterface(first_box)->role(), QAccessible::ComboBox);
  EXPECT_EQ(
      spoken(platform::qt::widget(*schema->BinEdit->control()), QAccessible::Value).toStdString(),
      "010101010101010100000000");
}

// Every control Tab reaches, in both windows, has a name of its own, not just what it holds
// ("0" in a box, the code in an edit): a control added later without a name fails here
// even if nobody adds it to the table above.
TEST_F(AccessibilityTest, NoFocusableControlIsNameless) {
  start_and_settle();
  int focusable = 0;
  for (QWidget* window : {platform::qt::widget(*schema->MainWindow->control()),
                          platform::qt::widget(*about().AboutWindow->control())}) {
    for (QWidget* child : window->findChildren<QWidget*>()) {
      if ((child->focusPolicy() & Qt::TabFocus) == 0 || child->isWindow()) continue;
      if (child->parentWidget() != window) continue;  // a box's inner list view
      ++focusable;
      SCOPED_TRACE(child->metaObject()->className());
      EXPECT_FALSE(spoken_name(child).trimmed().isEmpty());
      EXPECT_NE(spoken_name(child), spoken(child, QAccessible::Value));
    }
  }
  EXPECT_EQ(focusable, 17);  // three edits, twelve boxes, two buttons
}

TEST_F(AccessibilityTest, InformationWindowDescribesItsDiagramAndSpeaksItsText) {
  start_and_settle();
  driver::click(*schema->AboutButton->control());
  QWidget* window = platform::qt::widget(*about().AboutWindow->control());
  ASSERT_TRUE(pump_until([&] { return window->isVisible(); }));

  EXPECT_EQ(spoken_name(window).toStdString(), "О протоколах 2260/2262/2264/1527");
  EXPECT_EQ(spoken_name(platform::qt::widget(*about().DiagramImage->control())).toStdString(),
            "Диаграмма импульсов: кадр SC1527 с преамбулой и кадр PT2262 с завершающим импульсом");
  // The label speaks its whole text, starting with its first line and ending with the last.
  const QString text = spoken_name(platform::qt::widget(*about().ProtocolText->control()));
  EXPECT_TRUE(text.startsWith(QStringLiteral("Данный протокол используется")))
      << text.toStdString();
  EXPECT_TRUE(text.endsWith(QStringLiteral("пауза 1500 мкс."))) << text.toStdString();
}

}  // namespace
