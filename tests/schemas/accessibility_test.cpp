// What a screen reader hears: the name of every control of both windows, read back through
// the system's accessibility interface of the real controls, as an assistive tool does.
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
#ifndef _WIN32
  // The box's value comes from the system's own object for a combo box, which has none
  // under Wine 8 (get_accValue answers S_FALSE); Windows' gives the selected item.
  EXPECT_EQ(spoken_value(*schema->JumperBox[0]), u"F");
  EXPECT_EQ(spoken_value(*schema->JumperBox[11]), u"0");
#endif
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
