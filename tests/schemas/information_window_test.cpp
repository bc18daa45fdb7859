// The information window as the main window's button shows it: centred at its first
// showing, with the focus; hidden by its close box, the focus back in the main window;
// shown again where the user left it; hidden before the main window closes. (Hidden while
// the main window is minimised: on Linux the window manager does that for an owned
// window, so only the Windows program checks it, in schemas/win32/.)
#include "main_window_fixture.hpp"
#include "platform/screen.hpp"

namespace {

using InformationWindowTest = MainWindowTest;

TEST_F(InformationWindowTest, ShowsCentredHidesAndShowsAgainWhereItWasLeft) {
  start_and_settle();
  const platform::Form& info = info_window();
  EXPECT_FALSE(driver::shown(info));
  EXPECT_EQ(info.owner(), &main_window());

  driver::click(*schema->AboutButton->control());
  ASSERT_TRUE(pump_until([&] { return driver::shown(info); }));
  const platform::ScreenSize screen = platform::primary_screen_size();
  EXPECT_EQ(info.width(), 585);
  EXPECT_EQ(info.height(), 375);
  EXPECT_EQ(info.left(), (screen.width - 585) / 2);
  EXPECT_EQ(info.top(), (screen.height - 375) / 2);
  EXPECT_TRUE(pump_until([&] { return driver::focus_in(info); }));

  // The close box hides it and hands the activation back to the main window.
  driver::close(info);
  EXPECT_FALSE(driver::shown(info));
  EXPECT_TRUE(pump_until([&] { return driver::focus_in(main_window()); }));

  // The user drags it away, closes it and opens it again: it comes back there, the same
  // window.
  const platform::Control* window = about().AboutWindow->control();
  driver::click(*schema->AboutButton->control());
  ASSERT_TRUE(pump_until([&] { return driver::shown(info); }));
  about().AboutWindow->control()->set_position(30, 40);
  driver::close(info);
  driver::click(*schema->AboutButton->control());
  ASSERT_TRUE(pump_until([&] { return driver::shown(info); }));
  EXPECT_EQ(info.left(), 30);
  EXPECT_EQ(info.top(), 40);
  EXPECT_EQ(about().AboutWindow->control(), window) << "no second window is made";

  // Closing the main window hides the information window first.
  driver::close(main_window());
  EXPECT_FALSE(driver::shown(info));
  EXPECT_FALSE(driver::shown(main_window()));
  pump();
  EXPECT_TRUE(driver::quit_taken());
}

}  // namespace
