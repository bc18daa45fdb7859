// The windows of the real main schema: the information window as the main window's button
// shows it, with the focus, and hidden by its close box with the focus back in the main
// window; where each window appears (centred at its first showing, then where the user left
// it), and closing the main window with the information window open, closed or never shown.
#include <functional>
#include <string>
#include <vector>

#include "main_window_fixture.hpp"
#include "platform/screen.hpp"

namespace {

using InformationWindowTest = MainWindowTest;

TEST_F(InformationWindowTest, ShowsWithTheFocusAndItsCloseBoxGivesTheFocusBack) {
  start_and_settle();
  const platform::Form& info = info_window();
  EXPECT_FALSE(driver::shown(info));
  EXPECT_EQ(info.owner(), &main_window());

  driver::click(*schema->AboutButton->control());
  ASSERT_TRUE(pump_until([&] { return driver::shown(info); }));
  EXPECT_EQ(info.width(), 585);
  EXPECT_EQ(info.height(), 375);
  EXPECT_TRUE(pump_until([&] { return driver::focus_in(info); }));

  // The close box hides it and hands the activation back to the main window.
  const platform::Control* window = about().AboutWindow->control();
  driver::close(info);
  EXPECT_FALSE(driver::shown(info));
  EXPECT_TRUE(pump_until([&] { return driver::focus_in(main_window()); }));

  driver::click(*schema->AboutButton->control());
  ASSERT_TRUE(pump_until([&] { return driver::shown(info); }));
  EXPECT_EQ(about().AboutWindow->control(), window) << "no second window is made";
}

// One window of the schema and how it is shown and hidden.
struct PlacedWindow {
  const char* name;
  std::function<TPLMainForm&(MainWindowTest&)> window;
  std::function<void(MainWindowTest&)> show, hide;
};

TClassChildForm_25A9C30& about_of(TClassMainForm_2538370& schema) {
  return *static_cast<TClassChildForm_25A9C30*>(schema.AboutContainer->inner_end()->sub_schema);
}

class Placement : public MainWindowTest, public ::testing::WithParamInterface<PlacedWindow> {
 public:
  TPLMainForm& main_form() { return *schema->MainWindow; }
  TPLMainForm& about_form() { return *about_of(*schema).AboutWindow; }
  void click_about() { driver::click(*schema->AboutButton->control()); }
  void send_about(TData record) { schema->AboutContainer->input(record, 0); }
  void close_about() { driver::close(*about_form().form()); }
};

// Whether the window is centred on the screen by its outer size; waits for it, since a
// window is centred again once the platform reports the frame it really drew.
::testing::AssertionResult centred(const platform::Form& form) {
  const platform::ScreenSize screen = platform::primary_screen_size();
  const auto at_centre = [&] {
    return form.left() == (screen.width - form.width()) / 2 &&
           form.top() == (screen.height - form.height()) / 2;
  };
  if (driver::pump_until(at_centre, 2000)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "at " << form.left() << "," << form.top() << " with " << form.width() << " x "
         << form.height() << " on a screen of " << screen.width << " x " << screen.height;
}

TEST_P(Placement, CentredAtTheFirstShowingThenLeftWhereTheUserPutIt) {
  TPLMainForm& window = GetParam().window(*this);
  const platform::Form& form = *window.form();
  platform::Control& c = *window.control();
  EXPECT_FALSE(window.shown_once());
  // Moved while still hidden: the first showing centres it again, by the size it has then
  // (the main window's grew by its status bar after its creation step).
  c.set_position(5, 5);
  start_and_settle();
  GetParam().show(*this);
  ASSERT_TRUE(pump_until([&] { return driver::shown(form); }));
  EXPECT_TRUE(window.shown_once());
  EXPECT_TRUE(centred(form));

  // The user puts it elsewhere; hidden and shown again, it stays there, twice over.
  c.set_position(40, 50);
  for (int again = 1; again <= 2; ++again) {
    SCOPED_TRACE(again);
    GetParam().hide(*this);
    ASSERT_TRUE(pump_until([&] { return !driver::shown(form); }));
    GetParam().show(*this);
    ASSERT_TRUE(pump_until([&] { return driver::shown(form); }));
    EXPECT_EQ(form.left(), 40);
    EXPECT_EQ(form.top(), 50);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Windows, Placement,
    ::testing::Values(
        PlacedWindow{"main_window_by_its_visible_input",
                     [](MainWindowTest& t) -> TPLMainForm& {
                       return static_cast<Placement&>(t).main_form();
                     },
                     [](MainWindowTest& t) {
                       TData show;
                       static_cast<Placement&>(t).main_form().set_visible(show, 0);
                     },
                     [](MainWindowTest& t) {
                       TData zero = TData::make_integer(0);
                       static_cast<Placement&>(t).main_form().set_visible(zero, 0);
                     }},
        PlacedWindow{"information_window_by_its_button_and_close_box",
                     [](MainWindowTest& t) -> TPLMainForm& {
                       return static_cast<Placement&>(t).about_form();
                     },
                     [](MainWindowTest& t) { static_cast<Placement&>(t).click_about(); },
                     [](MainWindowTest& t) { static_cast<Placement&>(t).close_about(); }},
        PlacedWindow{"information_window_by_integer_0_into_its_container",
                     [](MainWindowTest& t) -> TPLMainForm& {
                       return static_cast<Placement&>(t).about_form();
                     },
                     [](MainWindowTest& t) { static_cast<Placement&>(t).send_about(TData{}); },
                     [](MainWindowTest& t) {
                       static_cast<Placement&>(t).send_about(TData::make_integer(0));
                     }}),
    [](const auto& info) { return std::string(info.param.name); });

// Notes whether the information window was still on the screen when the main window's
// close event fired.
struct CloseProbe {
  const platform::Form* info = nullptr;
  std::vector<std::string> calls;
  void take(TData&, uint16_t) {
    calls.push_back(driver::shown(*info) ? "info shown" : "info hidden");
  }
};

struct ClosingRow {
  const char* name;
  bool open, closed_by_its_box;
};

class ClosingTheMainWindow : public MainWindowTest,
                             public ::testing::WithParamInterface<ClosingRow> {};

TEST_P(ClosingTheMainWindow, HidesTheInformationWindowFirstThenEndsTheLoop) {
  start_and_settle();
  const platform::Form& info = info_window();
  CloseProbe probe{&info, {}};
  schema->MainWindow->close_event = link<&CloseProbe::take>(0, probe);
  if (GetParam().open) {
    driver::click(*schema->AboutButton->control());
    ASSERT_TRUE(pump_until([&] { return driver::shown(info); }));
  }
  if (GetParam().closed_by_its_box) {
    driver::close(info);
    ASSERT_FALSE(driver::shown(info));
  }

  driver::close(main_window());  // the close box
  EXPECT_EQ(probe.calls, std::vector<std::string>{"info hidden"});
  EXPECT_FALSE(driver::shown(main_window()));
  EXPECT_FALSE(driver::shown(info));
  EXPECT_FALSE(about().AboutWindow->visible);
  EXPECT_NE(about().ProtocolText->control(), nullptr);  // hidden, not destroyed
  EXPECT_FALSE(driver::quit_taken());                   // the quit is posted, not taken yet
  pump();
  EXPECT_TRUE(driver::quit_taken());
}

INSTANTIATE_TEST_SUITE_P(InformationWindow, ClosingTheMainWindow,
                         ::testing::Values(ClosingRow{"open", true, false},
                                           ClosingRow{"closed_by_its_box", true, true},
                                           ClosingRow{"never_shown", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
