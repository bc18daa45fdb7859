// The built main window against its layout: kinds, places, texts, colours (as the screen
// shows them), size and centring, keyboard navigation, and the order in which the schema frees its
// elements.
#include <algorithm>
#include <vector>

#include "main_window_fixture.hpp"
#include "platform/label.hpp"
#include "platform/screen.hpp"
#include "platform/status_bar.hpp"
#include "support/pixels.hpp"

namespace {

// Checks the main window in two states. The layout and freeing tests take the schema as the
// fixture has built it, before the dataflow starts; the others first let the start-up code settle,
// then act through the driver and read the result from the real controls. Whatever the platform
// may deliver late, such as activation, frame sizes or minimising, is waited for with pump_until.
// The freeing test records names through an observer shared by all elements and clears it again
// afterwards.
constexpr uint32_t kLightBlue = 15780518;
constexpr uint32_t kLightGreen = 12639424;

// Selects the checks a row gets in the layout test's switch, and whether its width and height are
// compared with the table.
enum class Kind { panel, edit, label, combo, button };

// Positions and sizes are in layout units. A label's zero width and height are placeholders that
// are not compared; its size is checked against the measured text instead.
struct LayoutRow {
  const char* name;
  Kind kind;
  int left, top, width, height;  // labels: width and height come from their text
  uint32_t colour;
  std::string_view text;  // Windows-1251
};

// Runs without start_and_settle, so the edits still hold their initial "Edit" and the boxes their
// first item; once started, the fields would show the start-up code.
TEST_F(MainWindowTest, EveryControlStandsWhereTheLayoutPutsIt) {
  const LayoutRow rows[] = {
      {"AddressPanel", Kind::panel, 10, 35, 325, 70, kLightBlue, ""},
      {"ButtonPanel", Kind::panel, 340, 35, 185, 70, kLightGreen, ""},
      {"BinEdit", Kind::edit, 10, 145, 160, 20, platform::kColorWindow, "Edit"},
      {"JumpersLabel", Kind::label, 10, 10, 0, 0, platform::kColorBtnFace,
       "Перемычки на PT2260/2262/2264"_cp1251},
      {"BinLabel", Kind::label, 30, 120, 0, 0, platform::kColorBtnFace,
       "Передаваемый код BIN"_cp1251},
      {"DecEdit", Kind::edit, 210, 145, 140, 20, platform::kColorWindow, "Edit"},
      {"DecLabel", Kind::label, 215, 120, 0, 0, platform::kColorBtnFace,
       "Передаваемый код DEC"_cp1251},
      {"HexEdit", Kind::edit, 385, 145, 140, 20, platform::kColorWindow, "Edit"},
      {"HexLabel", Kind::label, 390, 120, 0, 0, platform::kColorBtnFace,
       "Передаваемый код HEX"_cp1251},
      {"AddressLabel", Kind::label, 140, 85, 0, 0, kLightBlue, "Адрес пульта"_cp1251},
      {"ButtonCodeLabel", Kind::label, 390, 85, 0, 0, kLightGreen, "Код кнопки"_cp1251},
      {"JumperBox1", Kind::combo, 15, 60, 35, 21, platform::kColorWindow, "0"},
      {"JumperBox2", Kind::combo, 55, 60, 35, 21, platform::kColorWindow, "0"},
      {"JumperBox3", Kind::combo, 95, 60, 35, 21, platform::kColorWindow, "0"},
      {"JumperBox4", Kind::combo, 135, 60, 35, 21, platform::kColorWindow, "0"},
      {"JumperBox5", Kind::combo, 175, 60, 35, 21, platform::kColorWindow, "0"},
      {"JumperBox6", Kind::combo, 215, 60, 35, 21, platform::kColorWindow, "0"},
      {"JumperBox7", Kind::combo, 255, 60, 35, 21, platform::kColorWindow, "0"},
      {"JumperBox8", Kind::combo, 295, 60, 35, 21, platform::kColorWindow, "0"},
      {"JumperBox9", Kind::combo, 346, 60, 35, 21, platform::kColorWindow, "0"},
      {"JumperBox10", Kind::combo, 391, 60, 35, 21, platform::kColorWindow, "0"},
      {"JumperBox11", Kind::combo, 436, 60, 35, 21, platform::kColorWindow, "0"},
      {"JumperBox12", Kind::combo, 481, 60, 35, 21, platform::kColorWindow, "0"},
      {"AboutButton", Kind::button, 445, 180, 80, 20, platform::kColorBtnFace,
       "О протоколе"_cp1251},
      {"RandomButton", Kind::button, 10, 180, 230, 20, platform::kColorBtnFace,
       "Сгенерировать случайный код SC1527"_cp1251},
      {"AddressPinsLabel", Kind::label, 25, 40, 0, 0, kLightBlue,
       "\xC0"
       "0          \xC0"
       "1        \xC0"
       "2         \xC0"
       "3          \xC0"
       "4        \xC0"
       "5         \xC0"
       "6         \xC0"
       "7"},
      {"DataPinsLabel", Kind::label, 346, 40, 0, 0, kLightGreen,
       "\xC0"
       "8/D3    \xC0"
       "9/D2    \xC0"
       "10/D1   A11/D0"},
  };
  // Listed in the same order as the rows above, because the two are matched by index alone. A
  // control added to one list has to be added at the same place in the other.
  const TClassMainForm_2538370& s = *schema;
  const std::vector<const TPLWin*> elements = {
      s.AddressPanel.get(), s.ButtonPanel.get(),      s.BinEdit.get(),         s.JumpersLabel.get(),
      s.BinLabel.get(),     s.DecEdit.get(),          s.DecLabel.get(),        s.HexEdit.get(),
      s.HexLabel.get(),     s.AddressLabel.get(),     s.ButtonCodeLabel.get(), s.JumperBox[0].get(),
      s.JumperBox[1].get(), s.JumperBox[2].get(),     s.JumperBox[3].get(),    s.JumperBox[4].get(),
      s.JumperBox[5].get(), s.JumperBox[6].get(),     s.JumperBox[7].get(),    s.JumperBox[8].get(),
      s.JumperBox[9].get(), s.JumperBox[10].get(),    s.JumperBox[11].get(),   s.AboutButton.get(),
      s.RandomButton.get(), s.AddressPinsLabel.get(), s.DataPinsLabel.get()};
  // Has to stop the test on a mismatch, since the loop indexes rows by the position in elements
  // and could otherwise read past the table's end.
  ASSERT_EQ(elements.size(), std::size(rows));

  for (std::size_t i = 0; i < elements.size(); ++i) {
    const LayoutRow& row = rows[i];
    const TPLWin& element = *elements[i];
    SCOPED_TRACE(row.name);
    // Also catches the two lists slipping out of step, which would compare a control with another
    // one's row.
    EXPECT_EQ(element.name(), row.name);
    const platform::Control& c = *element.control();
    EXPECT_EQ(c.left(), row.left);
    EXPECT_EQ(c.top(), row.top);
    EXPECT_EQ(c.colour(), row.colour);
    switch (row.kind) {
      case Kind::panel:
        EXPECT_NE(dynamic_cast<const TPLImage*>(&element), nullptr);
        break;
      case Kind::edit:
        EXPECT_EQ(static_cast<const TPLEdit&>(element).edit()->text(), row.text);
        break;
      case Kind::label: {
        // The cast to a reference throws if the element is not a label, so a wrong kind cannot go
        // on to the text checks.
        const auto& label = dynamic_cast<const TPLLabel&>(element);
        EXPECT_EQ(label.label()->text(), row.text);
        // Autosize: the one-line extent of the text, in the label's font, plus one pixel
        // each way.
        EXPECT_EQ(driver::text(c), shown_as(row.text));
        const driver::Size extent = driver::text_extent(c);
        EXPECT_EQ(c.width(), extent.width + 1);
        EXPECT_EQ(c.height(), extent.height + 1);
        break;
      }
      case Kind::combo: {
        const auto& box = dynamic_cast<const TPLComboBox&>(element);
        EXPECT_EQ(box.box()->item_count(), 3);
        // Joining the three texts fixes their order too: index 0 is "0", 1 is "F" and 2 is "1",
        // the mapping the fixture's helpers rely on.
        EXPECT_EQ(box.box()->item_text(0) + box.box()->item_text(1) + box.box()->item_text(2),
                  "0F1");
        EXPECT_EQ(box.box()->item_text(box.box()->selected_index()), row.text);
        break;
      }
      case Kind::button:
        EXPECT_EQ(driver::text(c), shown_as(row.text));
        break;
    }
    if (row.kind != Kind::label) {
      EXPECT_EQ(c.width(), row.width);
      // A combo box's closed height is its own on Windows (the font's and the theme's).
      if (row.kind != Kind::combo || kComboHeightIsLaidOut) {
        EXPECT_EQ(c.height(), row.height);
      }
    }
    // Where the window itself has the control, in its client area.
    const driver::Rect shown = driver::rect(c);
    // Only on Windows does on_screen change the number: at 144 dpi a left of 15 becomes (15 * 144
    // + 48) / 96 = 23, which is 22.5 rounded. The width is taken from the control, not the row, so
    // that labels are covered as well.
    EXPECT_EQ(shown.left, on_screen(row.left));
    EXPECT_EQ(shown.top, on_screen(row.top));
    EXPECT_EQ(shown.width, on_screen(c.width()));
  }
}

TEST_F(MainWindowTest, WindowIsFixedSizeTallerByTheStatusBarAndCentred) {
  start_and_settle();
  const platform::Control& window = *schema->MainWindow->control();
  const int bar = schema->StatusBar->bar()->bar_height();
  // Without this a bar of height 0 would pass the height check below, and the window would not
  // have grown at all.
  EXPECT_GT(bar, 10);
  EXPECT_EQ(window.width(), 545);
  EXPECT_EQ(window.height(), 235 + bar);
  // Centred by the frame really drawn: the nominal 6 x 25 one until the platform reports
  // its own, after which the window is centred again by that.
  const platform::ScreenSize screen = platform::primary_screen_size();
  const auto& form = static_cast<const platform::Form&>(window);
  int expected_left = 0;
  int expected_top = 0;
  // The expected place is worked out anew at each poll, because the frame extents can change while
  // waiting. With a screen 1920 wide, a client area of 539 and 3 pixels of frame on either side,
  // left is (1920 - 545) / 2 = 687 in whole numbers.
  const bool centred = pump_until([&] {
    const platform::Form::FrameExtents frame = form.frame_extents();
    expected_left = (screen.width - (form.client_width() + frame.left + frame.right)) / 2;
    expected_top = (screen.height - (form.client_height() + frame.top + frame.bottom)) / 2;
    return window.left() == expected_left && window.top() == expected_top;
  });
  EXPECT_TRUE(centred) << "at " << window.left() << "," << window.top() << ", expected "
                       << expected_left << "," << expected_top;
  EXPECT_EQ(schema->StatusBar->bar()->text(), "\tremote-codes project");
  EXPECT_TRUE(form.fixed_size());
  EXPECT_TRUE(driver::shown(window));
}

TEST_F(MainWindowTest, PanelsShowTheirColoursBeneathTheControlsOnThem) {
  start_and_settle();
  const driver::Pixels shown = driver::grab(*schema->MainWindow->control());
  // The points below are layout coordinates used directly as pixel positions, which holds only if
  // the grabbed picture is as wide as the client area.
  ASSERT_EQ(shown.width, schema->MainWindow->form()->client_width());
  // The same colour as kLightBlue, which keeps red in its lowest byte: 240 * 65536 + 202 * 256 +
  // 166 = 15780518. The green of ButtonPanel, 192, 220, 192, gives 12639424 in the same way.
  const platform::RgbColour blue{166, 202, 240};
  // AddressPanel covers x 10 to 334 and y 35 to 104, and the boxes end at y 80, so this point
  // shows the bare panel, left of its caption.
  EXPECT_EQ(shown.at(12, 100), blue);  // AddressPanel, below the boxes
  EXPECT_EQ(shown.at(520, 100), (platform::RgbColour{192, 220, 192}));  // ButtonPanel
  // JumperBox1 lies above AddressPanel: its own face, not the panel's blue, at its centre.
  EXPECT_NE(shown.at(32, 70), blue);
}

TEST_F(MainWindowTest, TabVisitsEditsBoxesAndButtonsInCreationOrderAndWraps) {
  start_and_settle();
  driver::activate(main_window());
  ASSERT_TRUE(pump_until([&] { return driver::active(main_window()); }));
  // Labels, panels and the status bar are left out: they are no tab stops. That leaves 3 edits, 12
  // boxes and 2 buttons, 17 in all.
  std::vector<const platform::Control*> order = {
      schema->BinEdit->control(), schema->DecEdit->control(), schema->HexEdit->control()};
  for (const auto& box : schema->JumperBox) order.push_back(box->control());
  order.push_back(schema->AboutButton->control());
  order.push_back(schema->RandomButton->control());

  EXPECT_TRUE(driver::has_focus(*order[0]));  // BinEdit has the focus at first
  // Runs up to and including order.size(), so the 17th Tab gives index 17 % 17 = 0 and checks the
  // wrap back to BinEdit.
  for (std::size_t i = 1; i <= order.size(); ++i) {
    driver::press(driver::Key::kTab);
    EXPECT_TRUE(driver::has_focus(*order[i % order.size()])) << "after Tab number " << i;
  }
  driver::press(driver::Key::kTab, driver::kShift);
  EXPECT_TRUE(driver::has_focus(*order.back())) << "Shift+Tab from BinEdit wraps to the last";
  // A second step back shows that after wrapping the order goes on backwards, from RandomButton to
  // AboutButton.
  driver::press(driver::Key::kTab, driver::kShift);
  EXPECT_TRUE(driver::has_focus(*order[order.size() - 2]));
}

// The control that had the focus has it again once the window is restored from the
// taskbar: Down then steps the box.
TEST_F(MainWindowTest, MinimiseAndRestoreGiveTheFocusBackToTheControlThatHadIt) {
  start_and_settle();
  driver::activate(main_window());
  ASSERT_TRUE(pump_until([&] { return driver::active(main_window()); }));
  // Counts from BinEdit, which has the focus at first: two Tabs reach HexEdit, the third A0 and
  // the seventh A4.
  for (int i = 0; i < 3 + 4; ++i) driver::press(driver::Key::kTab);  // the edits, A0 to A4
  const platform::Control& a4 = *schema->JumperBox[4]->control();
  ASSERT_TRUE(driver::has_focus(a4));
  driver::minimise(main_window());
  ASSERT_TRUE(pump_until([&] { return driver::minimised(main_window()); }));
  driver::restore(main_window());
  ASSERT_TRUE(pump_until([&] { return !driver::minimised(main_window()); }));
  // The result is not used here, since the check that follows reports a focus that did not come
  // back in time.
  pump_until([&] { return driver::has_focus(a4); }, 2000);
  EXPECT_TRUE(driver::has_focus(a4));
  driver::press(driver::Key::kDown);
  pump();
  // The start-up code 555500 has A4 at "F", index 1, so one Down gives "1", index 2. Its pair
  // turns from 01 to 11 and the code becomes 55D500, which the next call works out from the boxes.
  EXPECT_EQ(selected(5), 2);
  expect_fields_follow_the_boxes();
}

// The information window goes with the minimised main window and comes back with it: the
// system's doing on Windows, the window manager's on Linux (run under openbox); a page has
// no minimised windows.
TEST_F(MainWindowTest, MinimisingTheMainWindowHidesTheInformationWindowUntilItIsRestored) {
  start_and_settle();
  const platform::Form& info = info_window();
  // The information window has to be on the screen first, or its being hidden after the minimising
  // would prove nothing.
  driver::click(*schema->AboutButton->control());
  ASSERT_TRUE(pump_until([&] { return driver::shown(info); }));
  driver::minimise(main_window());
  EXPECT_TRUE(pump_until([&] { return driver::minimised(main_window()); }));
  // Waited for separately, as the information window may disappear later than the main window
  // reports itself minimised.
  EXPECT_TRUE(pump_until([&] { return !driver::shown(info); }));
  driver::restore(main_window());
  EXPECT_TRUE(pump_until([&] { return !driver::minimised(main_window()) && driver::shown(info); }));
}

// Tab moves the focus and nothing else: an edit it leaves and comes back to has the caret
// and the selection it had, so a "1" typed after Tab into BIN replaces only what the user
// had selected there, not the 24-digit code.
TEST_F(MainWindowTest, TabIntoAnEditKeepsItsCaretAndSelection) {
  // The two short trips go out and straight back in opposite directions; the long one passes every
  // other tab stop and enters the edit again by the wrap.
  enum class Trip { kRoundTheWindow, kShiftTabOutAndTabBack, kTabOutAndShiftTabBack };
  struct Row {
    const char* name;
    bool bin;           // BinEdit, else the read-only DecEdit
    int anchor, caret;  // the selection made with the keys: Home, Right, Shift+Right/Left
    Trip trip;
    // Tells the two directions apart: from anchor 9 and caret 5, Shift+Left gives 4 to 9, while a
    // selection that came back with its caret at the end would give 5 to 8.
    driver::Selection after_shift_left;  // one more Shift+Left on the kept selection
  };
  const Row rows[] = {
      {"caret_in_the_middle_of_dec_round_the_window", false, 4, 4, Trip::kRoundTheWindow, {3, 4}},
      {"selection_in_bin_after_shift_tab_out", true, 5, 9, Trip::kShiftTabOutAndTabBack, {5, 8}},
      {"backward_selection_in_bin_after_tab_out", true, 9, 5, Trip::kTabOutAndShiftTabBack, {4, 9}},
      {"caret_in_bin_round_the_window", true, 7, 7, Trip::kRoundTheWindow, {6, 7}},
  };
  start_and_settle();
  driver::activate(main_window());
  ASSERT_TRUE(pump_until([&] { return driver::active(main_window()); }));
  // Exactly one full round; a different number of tab stops in the window would end the trip on
  // another control and fail the focus check.
  const int tab_stops = 3 + 12 + 2;  // the edits, the boxes, the buttons

  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const TPLEdit& edit = row.bin ? *schema->BinEdit : *schema->DecEdit;
    const platform::Control& control = *edit.control();
    // Read afresh for each row, because the rows share one window and the "1" typed at the end of
    // a BIN row stays. BIN goes from 24 digits to 22, then 18, and a 1-for-1 replacement keeps it
    // at 18, still long enough for the positions used.
    const std::string before = text(edit);
    driver::focus(control);
    driver::press(driver::Key::kHome);
    for (int i = 0; i < row.anchor; ++i) driver::press(driver::Key::kRight);
    // At most one of these two loops runs: this one when the caret lies after the anchor, the next
    // when it lies before. With both equal there is just a caret.
    for (int i = row.anchor; i < row.caret; ++i) driver::press(driver::Key::kRight, driver::kShift);
    for (int i = row.caret; i < row.anchor; ++i) driver::press(driver::Key::kLeft, driver::kShift);
    const driver::Selection made = driver::selection(control);
    // The driver reports a selection as start and end in text order, so a backward one looks the
    // same as a forward one here; its direction shows only in the later Shift+Left.
    ASSERT_EQ(made.start, std::min(row.anchor, row.caret));
    ASSERT_EQ(made.end, std::max(row.anchor, row.caret));

    switch (row.trip) {
      case Trip::kRoundTheWindow:
        for (int i = 0; i < tab_stops; ++i) {
          driver::press(driver::Key::kTab);
          if (i == 0) {
            // Without this check a Tab that did not move the focus at all would pass as a kept
            // selection.
            ASSERT_FALSE(driver::has_focus(control));
          }
        }
        break;
      case Trip::kShiftTabOutAndTabBack:
        driver::press(driver::Key::kTab, driver::kShift);
        ASSERT_FALSE(driver::has_focus(control));
        driver::press(driver::Key::kTab);
        break;
      case Trip::kTabOutAndShiftTabBack:
        driver::press(driver::Key::kTab);
        ASSERT_FALSE(driver::has_focus(control));
        driver::press(driver::Key::kTab, driver::kShift);
        break;
    }
    pump();
    ASSERT_TRUE(driver::has_focus(control));
    const driver::Selection kept = driver::selection(control);
    EXPECT_EQ(kept.start, made.start);
    EXPECT_EQ(kept.end, made.end);

    // The selection's direction is kept too: Shift+Left moves its caret end.
    driver::press(driver::Key::kLeft, driver::kShift);
    const driver::Selection extended = driver::selection(control);
    EXPECT_EQ(extended.start, row.after_shift_left.start);
    EXPECT_EQ(extended.end, row.after_shift_left.end);

    driver::type(U"1");
    pump();
    // Replaces the selection as extended by Shift+Left, not the one first made: for 5 to 9 that is
    // 5 to 8, so three digits give way to one. DecEdit is read-only and has to keep its text.
    const std::string expected =
        row.bin ? before.substr(0, static_cast<std::size_t>(extended.start)) + "1" +
                      before.substr(static_cast<std::size_t>(extended.end))
                : before;
    EXPECT_EQ(text(edit), expected);
  }
}

TEST_F(MainWindowTest, FreesItsElementsInExactlyTheReverseOrderOfCreation) {
  // The creation order written out by hand, to be changed along with the schema. The numbered
  // names do not form unbroken runs: Cat1 and PairEncoder1 come first, then the other Cats,
  // StartTimer and the other encoders.
  const std::vector<std::string> created = [] {
    std::vector<std::string> names = {"MainWindow", "AddressPanel", "ButtonPanel",
                                      "BinEdit",    "JumpersLabel", "BinLabel",
                                      "JumperHub",  "Cat1",         "PairEncoder1"};
    for (int k = 2; k <= 11; ++k) names.push_back("Cat" + std::to_string(k));
    names.push_back("StartTimer");
    for (int k = 2; k <= 12; ++k) names.push_back("PairEncoder" + std::to_string(k));
    for (const char* n : {"DecEdit", "DecLabel", "HexEdit", "HexLabel", "BinToDec", "DecToHex",
                          "AddressLabel", "ButtonCodeLabel"}) {
      names.push_back(n);
    }
    for (int k = 1; k <= 12; ++k) names.push_back("JumperBox" + std::to_string(k));
    for (const char* n : {"StatusBar", "AboutContainer", "AboutButton", "CodeHub", "RandomGen",
                          "RandomButton", "RandomMath", "MaskMemory", "NumToBin", "CodeMemory",
                          "StartData", "StartHub", "AddressPinsLabel", "DataPinsLabel"}) {
      names.push_back(n);
    }
    return names;
  }();
  // Static so that the observer, a lambda without captures, can reach it, and cleared because it
  // would outlive a repeated run of the test.
  static std::vector<std::string> freed;
  freed.clear();
  TPLElement::destroy_observer = [](const TPLElement& e) { freed.push_back(e.name()); };
  // Destroys the schema here, while the observer is set; the fixture's TearDown then resets an
  // empty pointer, which does nothing.
  schema.reset();
  // The observer is shared by all elements, so left in place it would go on adding names from
  // later tests.
  TPLElement::destroy_observer = nullptr;

  // The sub-schemas' own elements go with their containers; keep only the main schema's.
  std::vector<std::string> main_only;
  // Filters by name alone, so it relies on no sub-schema element sharing a name with one of the
  // main schema; such an element would stay in the list and break the comparison.
  for (const std::string& name : freed) {
    if (std::find(created.begin(), created.end(), name) != created.end()) main_only.push_back(name);
  }
  EXPECT_EQ(main_only, std::vector<std::string>(created.rbegin(), created.rend()));
  // These two look at the unfiltered list: no sub-schema element may be freed before DataPinsLabel
  // or after MainWindow.
  EXPECT_EQ(freed.front(), "DataPinsLabel");
  EXPECT_EQ(freed.back(), "MainWindow");
}

}  // namespace
