// What a screen reader hears: the name, role and value of every control of both windows,
// read back through the system's accessibility interface of the real controls, as an
// assistive tool does.
#include <functional>
#include <string>
#include <vector>

#include "main_window_fixture.hpp"

namespace {

using AccessibilityTest = MainWindowTest;

std::u16string spoken_name(const TPLWin& element) {
  return driver::accessible_name(*element.control());
}
std::u16string spoken_value(const TPLWin& element) {
  return driver::accessible_value(*element.control());
}

struct NamedControl {
  const char* name;
  std::function<TPLWin&(TClassMainForm_2538370&)> element;
  std::u16string spoken;
};

TEST_F(AccessibilityTest, EveryMainWindowControlSpeaksItsCaption) {
  const std::vector<NamedControl> table = {
      {"BinEdit", [](auto& s) -> TPLWin& { return *s.BinEdit; }, u"Передаваемый код BIN"},
      {"DecEdit", [](auto& s) -> TPLWin& { return *s.DecEdit; }, u"Передаваемый код DEC"},
      {"HexEdit", [](auto& s) -> TPLWin& { return *s.HexEdit; }, u"Передаваемый код HEX"},
      {"JumperBox1", [](auto& s) -> TPLWin& { return *s.JumperBox[0]; }, u"А0"},
      {"JumperBox2", [](auto& s) -> TPLWin& { return *s.JumperBox[1]; }, u"А1"},
      {"JumperBox3", [](auto& s) -> TPLWin& { return *s.JumperBox[2]; }, u"А2"},
      {"JumperBox4", [](auto& s) -> TPLWin& { return *s.JumperBox[3]; }, u"А3"},
      {"JumperBox5", [](auto& s) -> TPLWin& { return *s.JumperBox[4]; }, u"А4"},
      {"JumperBox6", [](auto& s) -> TPLWin& { return *s.JumperBox[5]; }, u"А5"},
      {"JumperBox7", [](auto& s) -> TPLWin& { return *s.JumperBox[6]; }, u"А6"},
      {"JumperBox8", [](auto& s) -> TPLWin& { return *s.JumperBox[7]; }, u"А7"},
      {"JumperBox9", [](auto& s) -> TPLWin& { return *s.JumperBox[8]; }, u"А8/D3"},
      {"JumperBox10", [](auto& s) -> TPLWin& { return *s.JumperBox[9]; }, u"А9/D2"},
      {"JumperBox11", [](auto& s) -> TPLWin& { return *s.JumperBox[10]; }, u"А10/D1"},
      {"JumperBox12_latin_a", [](auto& s) -> TPLWin& { return *s.JumperBox[11]; }, u"A11/D0"},
      {"AboutButton", [](auto& s) -> TPLWin& { return *s.AboutButton; }, u"О протоколе"},
      {"RandomButton", [](auto& s) -> TPLWin& { return *s.RandomButton; },
       u"Сгенерировать случайный код SC1527"},
      {"MainWindow", [](auto& s) -> TPLWin& { return *s.MainWindow; },
       u"Коды протокола 2260/2262/2264/1527"},
      {"JumpersLabel", [](auto& s) -> TPLWin& { return *s.JumpersLabel; },
       u"Перемычки на PT2260/2262/2264"},
      {"AddressLabel", [](auto& s) -> TPLWin& { return *s.AddressLabel; }, u"Адрес пульта"},
      {"ButtonCodeLabel", [](auto& s) -> TPLWin& { return *s.ButtonCodeLabel; }, u"Код кнопки"},
  };
  start_and_settle();
  for (const NamedControl& row : table) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(spoken_name(row.element(*schema)), row.spoken);
  }
  // The edits' names are the captions the window shows above them, byte for byte.
  EXPECT_EQ(spoken_name(*schema->BinEdit), spoken_name(*schema->BinLabel));
  EXPECT_EQ(spoken_name(*schema->HexEdit), spoken_name(*schema->HexLabel));
  // An edit and a box still say what they hold, as their value, after their name.
  EXPECT_EQ(spoken_value(*schema->BinEdit), u"010101010101010100000000");
  EXPECT_EQ(spoken_value(*schema->JumperBox[0]), u"F");
  EXPECT_EQ(spoken_value(*schema->JumperBox[11]), u"0");
}

// A box is announced as a combo box holding its item, an edit as text, a button as one.
TEST_F(AccessibilityTest, EachKindOfControlHasItsRole) {
  start_and_settle();
  struct Row {
    const char* name;
    const TPLWin& element;
    driver::Role role;
  };
  const Row rows[] = {
      {"BinEdit", *schema->BinEdit, driver::Role::kEdit},
      {"DecEdit_read_only", *schema->DecEdit, driver::Role::kEdit},
      {"HexEdit_read_only", *schema->HexEdit, driver::Role::kEdit},
      {"JumperBox1", *schema->JumperBox[0], driver::Role::kComboBox},
      {"JumperBox12", *schema->JumperBox[11], driver::Role::kComboBox},
      {"AboutButton", *schema->AboutButton, driver::Role::kButton},
      {"RandomButton", *schema->RandomButton, driver::Role::kButton},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(driver::accessible_role(*row.element.control()), row.role);
  }
  // The value follows a pick by the user.
  pick(1, 2);
  EXPECT_EQ(spoken_value(*schema->JumperBox[0]), u"1");
}

// Every control Tab reaches has a name of its own, not just what it holds ("0" in a box,
// the code in an edit), read from the focus as a screen reader reads it: a control added
// later without a name fails here even if nobody adds it to the table above. The main
// window's Tab order holds three edits, twelve boxes and two buttons; the information
// window's text and diagram take no focus.
TEST_F(AccessibilityTest, NoControlThatTakesTheFocusIsNameless) {
  start_and_settle();
  driver::activate(main_window());
  ASSERT_TRUE(pump_until([&] { return driver::has_focus(*schema->BinEdit->control()); }));
  int stops = 0;
  do {
    const driver::Spoken spoken = driver::spoken_focus();
    SCOPED_TRACE(::testing::Message()
                 << "Tab stop " << stops + 1 << ", " << ::testing::PrintToString(spoken.name));
    EXPECT_NE(spoken.role, driver::Role::kNone);
    EXPECT_FALSE(spoken.name.empty());
    EXPECT_NE(spoken.name, spoken.value);
    driver::press(driver::Key::kTab);
    ++stops;
  } while (!driver::has_focus(*schema->BinEdit->control()) && stops < 40);
  EXPECT_EQ(stops, 17);

  driver::click(*schema->AboutButton->control());
  ASSERT_TRUE(pump_until([&] { return driver::focus_in(info_window()); }));
  for (int tab = 0; tab < 3; ++tab) {
    const driver::Spoken spoken = driver::spoken_focus();
    if (spoken.role != driver::Role::kNone) {
      EXPECT_FALSE(spoken.name.empty()) << tab;
    }
    driver::press(driver::Key::kTab);
  }
}

TEST_F(AccessibilityTest, InformationWindowDescribesItsDiagramAndSpeaksItsText) {
  start_and_settle();
  driver::click(*schema->AboutButton->control());
  ASSERT_TRUE(pump_until([&] { return driver::shown(info_window()); }));

  EXPECT_EQ(spoken_name(*about().AboutWindow), u"О протоколах 2260/2262/2264/1527");
  EXPECT_EQ(spoken_name(*about().DiagramImage),
            u"Диаграмма импульсов: кадр SC1527 с преамбулой и кадр PT2262 с завершающим импульсом");
  // The label speaks its whole text, starting with its first line and ending with the last.
  const std::u16string text = spoken_name(*about().ProtocolText);
  EXPECT_TRUE(text.starts_with(u"Данный протокол используется")) << ::testing::PrintToString(text);
  EXPECT_TRUE(text.ends_with(u"пауза 1500 мкс.")) << ::testing::PrintToString(text);
}

}  // namespace
