// TPLMainForm on real windows: size, the main window and the owned one, Tab navigation and
// focus memory, and closing with owned windows. Placement, `set visible` and closing the
// main window over an open owned one are tested on the program's own windows
// (schemas/information_window_test.cpp, schemas/child_form_test.cpp).
#include "ui/main_form.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "main_form_fixture.hpp"
#include "platform/edit.hpp"
#include "platform/form.hpp"
#include "platform/label.hpp"

namespace {

using controls_test::MainFormTest;

// A bare edit (a tab stop) or label (none) in the window, shown, `top` pixels down, made
// as the window-creation step makes a control: once all its properties are set.
std::unique_ptr<platform::Control> make_edit(TPLMainForm& window, int top) {
  auto edit = std::make_unique<platform::Edit>(window.control());
  edit->set_tab_stop(true);
  edit->set_position(10, top);
  edit->set_size(100, 21);
  edit->set_visible(true);
  edit->create();
  // The caller owns the returned object, but its native window goes with the parent's. The object
  // can therefore outlive that window, as the last test here relies on.
  return edit;
}
std::unique_ptr<platform::Control> make_label(TPLMainForm& window, int top) {
  auto label = std::make_unique<platform::Label>(window.control());
  label->set_tab_stop(false);
  label->set_position(10, top);
  label->set_size(100, 21);
  label->set_visible(true);
  label->create();
  return label;
}

// Answers a fixed integer through a data link.
struct IntegerSource {
  int32_t value = 0;
  // The value is read at each call, so a test can change the answer after the link is made.
  void answer(TData& record, uint16_t) { record = TData::make_integer(value); }
};

// Notes the calls of an event link.
struct EventProbe {
  std::vector<std::string> calls;
  std::function<std::string()> note;
  // The note is taken while the event is being delivered, so it records the state at that moment
  // and not the state after the close has finished.
  void take(TData&, uint16_t) { calls.push_back(note ? note() : std::string("fired")); }
};

struct BorderRow {
  const char* name;
  TPLMainForm::BorderStyle style;
  // The platform frame that the element's style must be turned into.
  platform::Form::BorderStyle frame;
  bool minimise;
};

class BorderStyle : public MainFormTest, public ::testing::WithParamInterface<BorderRow> {};

TEST_P(BorderStyle, FixedInSizeWithTheClientAreaInsideTheClassicFrame) {
  auto window = make_window(nullptr, 545, 235, true, GetParam().style);
  // The start actions run here, and the window is expected on screen only after them.
  start_dataflow();
  ASSERT_TRUE(driver::shown(*window->control()));
  const platform::Form& form = *window->form();
  EXPECT_TRUE(form.fixed_size());
  EXPECT_EQ(form.border_style(), GetParam().frame);
  // Client 539 x 210 inside the classic 545 x 235 frame.
  EXPECT_EQ(form.client_width(), 539);
  EXPECT_EQ(form.client_height(), 210);
  // The given size is the outer one: the frame takes 545 - 539 = 6 pixels of the width and 235 -
  // 210 = 25 of the height.
  EXPECT_EQ(form.width(), 545);
  EXPECT_EQ(form.height(), 235);
  controls_test::expect_native_fixed_border(*window, GetParam().minimise);
}

INSTANTIATE_TEST_SUITE_P(
    Styles, BorderStyle,
    ::testing::Values(BorderRow{"main_window_style_1",
                                TPLMainForm::BorderStyle::kFixedMinimiseClose,
                                platform::Form::BorderStyle::kFixedMinimiseClose, true},
                      BorderRow{"information_window_style_3",
                                TPLMainForm::BorderStyle::kFixedCloseOnly,
                                platform::Form::BorderStyle::kFixedCloseOnly, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainFormTest, FirstWindowIsMainAndLaterOnesAreOwned) {
  auto main = make_window(nullptr, 545, 235, true);
  // Passing the first window's control as parent is what makes this one owned. The link is checked
  // from both ends below.
  auto info =
      make_window(main->control(), 585, 375, false, TPLMainForm::BorderStyle::kFixedCloseOnly);
  EXPECT_TRUE(main->is_main_window());
  EXPECT_FALSE(info->is_main_window());
  EXPECT_EQ(info->form()->owner(), main->form());
  ASSERT_EQ(main->form()->owned_forms().size(), 1u);
  EXPECT_EQ(main->form()->owned_forms()[0], info->form());
  start_dataflow();
  EXPECT_TRUE(driver::shown(*main->control()));
  // It was made with visible false, so the start step must leave it hidden.
  EXPECT_FALSE(driver::shown(*info->control()));
}

// A window with six controls, created in the order first, label, second, hidden, disabled, third.
// At the start only first, second and third can take the focus, and the tests walk among them with
// Tab.
class NavigationTest : public MainFormTest {
 protected:
  void SetUp() override {
    MainFormTest::SetUp();
    window = make_window(nullptr, 545, 235, true);
    first = make_edit(*window, 10);
    label = make_label(*window, 40);
    second = make_edit(*window, 70);
    hidden = make_edit(*window, 100);
    // make_edit shows and enables what it makes, so these states are changed after creation.
    hidden->set_visible(false);
    disabled = make_edit(*window, 130);
    disabled->set_enabled(false);
    third = make_edit(*window, 160);
    // Stacked in another order than created: navigation follows creation.
    second->raise();
    first->raise();
    window->enable_keyboard_navigation();
    start_dataflow();
    // Focus and key presses need the active window. A fatal failure here also keeps the test body
    // from running.
    ASSERT_TRUE(activate(*window));
  }
  void TearDown() override {
    // The controls go before their window, and all of them before the base class clears the
    // dataflow and pumps the loop. Left to the destructors, they would still exist during that
    // step.
    third.reset();
    disabled.reset();
    hidden.reset();
    second.reset();
    label.reset();
    first.reset();
    window.reset();
    MainFormTest::TearDown();
  }

  std::unique_ptr<TPLMainForm> window;
  std::unique_ptr<platform::Control> first, label, second, hidden, disabled, third;
};

TEST_F(NavigationTest, FirstTabStopHasFocusAtFirstShowing) {
  EXPECT_TRUE(driver::has_focus(*first));
}

TEST_F(NavigationTest, TabSkipsLabelsHiddenAndDisabledControlsAndWraps) {
  // From first, Tab passes the label to reach second, then passes hidden and disabled to reach
  // third, then wraps to first.
  driver::press(driver::Key::kTab);
  EXPECT_TRUE(driver::has_focus(*second));
  driver::press(driver::Key::kTab);
  EXPECT_TRUE(driver::has_focus(*third));
  driver::press(driver::Key::kTab);
  EXPECT_TRUE(driver::has_focus(*first));
  // The first Tab was pressed in this edit and must not have been typed into it.
  EXPECT_TRUE(driver::text(*first).empty());
}

TEST_F(NavigationTest, ShiftTabGoesBackAndWrapsFromFirstToLast) {
  // Going back from first wraps to third, and the next step passes disabled and hidden to reach
  // second.
  driver::press(driver::Key::kTab, driver::kShift);
  EXPECT_TRUE(driver::has_focus(*third));
  driver::press(driver::Key::kTab, driver::kShift);
  EXPECT_TRUE(driver::has_focus(*second));
  driver::press(driver::Key::kTab, driver::kShift);
  EXPECT_TRUE(driver::has_focus(*first));
}

TEST_F(NavigationTest, ControlShownOrEnabledLaterJoinsInCreationOrder) {
  hidden->set_visible(true);
  // Two presses are needed: first to second, then second to hidden, which was created between
  // second and third.
  driver::press(driver::Key::kTab);
  driver::press(driver::Key::kTab);
  EXPECT_TRUE(driver::has_focus(*hidden));
  disabled->set_enabled(true);
  driver::press(driver::Key::kTab);
  EXPECT_TRUE(driver::has_focus(*disabled));
}

TEST_F(NavigationTest, ReactivationAndWindowFocusReturnToLastFocusedControl) {
  driver::press(driver::Key::kTab);
  ASSERT_TRUE(driver::has_focus(*second));

  auto other = make_window(nullptr, 300, 200, false);
  auto other_edit = make_edit(*other, 10);
  other->form()->close_requested = nullptr;
  show(*other);
  ASSERT_TRUE(activate(*other));
  // Makes sure the focus has really left, otherwise its return below would prove nothing.
  ASSERT_FALSE(driver::has_focus(*second));

  ASSERT_TRUE(activate(*window));
  // The focus may arrive after the activation, so the loop runs until it does.
  EXPECT_TRUE(driver::pump_until([&] { return driver::has_focus(*second); }));

  // Focus given to the window itself goes on to the remembered control.
  driver::focus(*third);
  window->form()->set_focus();
  EXPECT_TRUE(driver::has_focus(*third));
  other_edit.reset();
}

TEST_F(NavigationTest, WithoutNavigationTheWindowDoesNotRedirectFocus) {
  auto plain = make_window(nullptr, 300, 200, true);
  auto a = make_edit(*plain, 10);
  auto b = make_edit(*plain, 40);
  plain->form()->close_requested = nullptr;
  show(*plain);
  ASSERT_TRUE(activate(*plain));
  // The second edit has the focus first, so a window that remembered it would send the focus back
  // there instead of keeping it.
  driver::focus(*b);
  plain->form()->set_focus();
  EXPECT_TRUE(driver::has_focus(*plain->control()));
  b.reset();
  a.reset();
}

struct FontRow {
  const char* name;
  int dpi;
  int height;
};

class FontHeight : public ::testing::TestWithParam<FontRow> {};

TEST_P(FontHeight, EightPointsTruncatedTowardZero) {
  EXPECT_EQ(platform::font_char_height(8, GetParam().dpi), GetParam().height);
}

// Heights are negative, which in Windows fonts means the character height and not the cell height.
// At 144 dpi, 8 points are 8 * 144 / 72 = 16 pixels, giving -16.
INSTANTIATE_TEST_SUITE_P(Dpi, FontHeight,
                         ::testing::Values(FontRow{"dpi_96", 96, -11}, FontRow{"dpi_120", 120, -13},
                                           FontRow{"dpi_144", 144, -16}),
                         [](const auto& info) { return std::string(info.param.name); });

// A shown main window with one edit, and a hidden information window owned by it. The probe on the
// main window's close event notes whether the owned window was still visible when the event came.
class ClosingTest : public MainFormTest {
 protected:
  void SetUp() override {
    MainFormTest::SetUp();
    main = make_window(nullptr, 545, 235, true);
    edit = make_edit(*main, 10);
    main->enable_keyboard_navigation();
    info = make_window(main->control(), 585, 375, false, TPLMainForm::BorderStyle::kFixedCloseOnly);
    close_probe.note = [this] {
      return std::string(driver::shown(*info->control()) ? "info visible" : "info hidden");
    };
    main->close_event = link<&EventProbe::take>(0, close_probe);
    start_dataflow();
    ASSERT_TRUE(activate(*main));
  }
  void TearDown() override {
    // The edit and the owned window go before the main window. The last test reverses this on
    // purpose.
    edit.reset();
    info.reset();
    main.reset();
    MainFormTest::TearDown();
  }

  std::unique_ptr<TPLMainForm> main, info;
  std::unique_ptr<platform::Control> edit;
  EventProbe close_probe;
};

TEST_F(ClosingTest, MayCloseRefusesOnlyACloseThatIsNotForced) {
  IntegerSource refuse{1};
  // Both windows ask the same source. An answer of 1 refuses the close, and 0 lets it go on.
  main->may_close = link<&IntegerSource::answer>(0, refuse);
  info->may_close = link<&IntegerSource::answer>(0, refuse);
  show(*info);

  driver::close(*info->form());
  EXPECT_TRUE(driver::shown(*info->control()));
  driver::close(*main->form());
  EXPECT_TRUE(driver::shown(*main->control()));
  // A refused close must not raise the close event either.
  EXPECT_TRUE(close_probe.calls.empty());

  // The main window's own close goes on once allowed; the owned window's answer does not
  // matter to the forced close it receives.
  refuse.value = 0;
  driver::close(*main->form());
  // Closing the main window takes the owned one off the screen too.
  EXPECT_FALSE(driver::shown(*info->control()));
  EXPECT_FALSE(driver::shown(*main->control()));
}

TEST_F(ClosingTest, SecondaryCloseHidesAndReturnsFocusToWhereItCameFrom) {
  // The focus comes from a window other than the owner, so the owner's activation by the
  // window system alone would not bring it back.
  auto other = make_window(nullptr, 300, 200, true);
  auto other_edit = make_edit(*other, 10);
  other->enable_keyboard_navigation();
  show(*other);
  ASSERT_TRUE(activate(*other));
  // Showing the information window remembers the control that has the focus at that moment, so the
  // focus must have settled in this edit first.
  ASSERT_TRUE(driver::pump_until([&] { return driver::has_focus(*other_edit); }));

  show(*info);
  // What is remembered is the focused edit itself, not the window around it.
  EXPECT_EQ(info->window_to_return_to(), platform::WindowRef::of(*other_edit));
  ASSERT_TRUE(driver::pump_until([&] { return driver::active(*info->form()); }));

  driver::close(*info->form());  // the close box
  EXPECT_FALSE(driver::shown(*info->control()));
  // The element's own property has to follow a close made by the user, not only the window on
  // screen.
  EXPECT_FALSE(info->visible);
  // The remembered control is forgotten once the window is hidden, so a later showing starts
  // afresh.
  EXPECT_TRUE(info->window_to_return_to().empty());
  EXPECT_TRUE(driver::shown(*main->control()));
  // The close event is linked on the main window, and closing the owned one must not raise it.
  EXPECT_TRUE(close_probe.calls.empty());
  // Activation and focus come back through the loop, the window first and then the edit in it.
  ASSERT_TRUE(driver::pump_until([&] { return driver::active(*other->form()); }));
  EXPECT_TRUE(driver::pump_until([&] { return driver::has_focus(*other_edit); }));
  other_edit.reset();
}

TEST_F(ClosingTest, ElementsMayGoAfterTheWindowSystemDestroyedTheirWindows) {
  show(*info);
  main.reset();  // destroys the owned window and the edit with its own
  // The element and its control object still exist and can be asked, though the native window is
  // gone.
  EXPECT_FALSE(info->control()->visible());
  EXPECT_FALSE(edit->visible());
  TData zero = TData::make_integer(0);
  // A call through the element must also be tolerated after its window is gone.
  info->set_visible(zero, 0);
  // TearDown resets these pointers again, which does nothing on empty ones.
  info.reset();
  edit.reset();
}

}  // namespace
