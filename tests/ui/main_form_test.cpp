// TPLMainForm on real (offscreen) Qt windows: frame and size, placement, Tab navigation and
// focus memory, closing with owned windows, and `set visible`.
#include "ui/main_form.hpp"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "core/dataflow.hpp"
#include "core/link.hpp"
#include "platform/application.hpp"
#include "platform/form.hpp"
#include "platform/qt/native.hpp"
#include "platform/screen.hpp"

namespace {

// A control on a plain widget, enough to stand for edits (tab stop) and labels (none).
class TestControl : public platform::Control {
 public:
  TestControl(QWidget* widget, bool tab_stop) : Control(platform::qt::adopt(widget)) {
    set_tab_stop(tab_stop);
  }
};

std::unique_ptr<TestControl> make_edit(TPLMainForm& window) {
  return std::make_unique<TestControl>(new QLineEdit(platform::qt::widget(*window.control())),
                                       true);
}
std::unique_ptr<TestControl> make_label(TPLMainForm& window) {
  return std::make_unique<TestControl>(new QLabel(platform::qt::widget(*window.control())), false);
}

// Answers a fixed integer through a data link.
struct IntegerSource {
  int32_t value = 0;
  void answer(TData& record, uint16_t) { record = TData::make_integer(value); }
};

// Notes the calls of an event link.
struct EventProbe {
  std::vector<std::string> calls;
  std::function<std::string()> note;
  void take(TData&, uint16_t) { calls.push_back(note ? note() : std::string("fired")); }
};

class MainFormTest : public ::testing::Test {
 protected:
  void SetUp() override { dataflow().reset(); }
  void TearDown() override {
    // Start actions point at the windows of this test.
    dataflow().reset();
    QCoreApplication::processEvents();
  }

  static std::unique_ptr<TPLMainForm> make_window(
      platform::Control* parent, int width, int height, bool visible,
      TPLMainForm::BorderStyle border_style = TPLMainForm::BorderStyle::kFixedMinimiseClose) {
    auto window = std::make_unique<TPLMainForm>(parent);
    window->width = width;
    window->height = height;
    window->border_style = border_style;
    window->visible = visible;
    window->placement_rule = &centre_on_screen;
    window->create_window();
    return window;
  }

  static QWidget* widget_of(const TPLMainForm& window) {
    return platform::qt::widget(*window.control());
  }

  static bool activate(const TPLMainForm& window) {
    widget_of(window)->activateWindow();
    return QTest::qWaitForWindowActive(widget_of(window));
  }

  static void show(TPLMainForm& window) {
    TData empty;
    window.set_visible(empty, 0);
  }
};

struct BorderRow {
  const char* name;
  TPLMainForm::BorderStyle style;
  bool minimise;
};

class BorderStyle : public MainFormTest, public ::testing::WithParamInterface<BorderRow> {};

TEST_P(BorderStyle, ClosesAndMaybeMinimisesButNeverMaximisesOrResizes) {
  auto window = make_window(nullptr, 545, 235, true, GetParam().style);
  start_dataflow();
  QWidget* w = widget_of(*window);
  ASSERT_TRUE(w->isVisible());
  const Qt::WindowFlags flags = w->windowFlags();
  EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
  EXPECT_EQ(flags.testFlag(Qt::WindowMinimizeButtonHint), GetParam().minimise);
  EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
  // Client 539 x 210 inside the classic 545 x 235 frame, fixed.
  EXPECT_EQ(w->size(), QSize(539, 210));
  EXPECT_EQ(w->minimumSize(), QSize(539, 210));
  EXPECT_EQ(w->maximumSize(), QSize(539, 210));
  w->resize(800, 600);
  EXPECT_EQ(w->size(), QSize(539, 210));
  EXPECT_EQ(window->control()->width(), 545);
  EXPECT_EQ(window->control()->height(), 235);
}

INSTANTIATE_TEST_SUITE_P(
    Styles, BorderStyle,
    ::testing::Values(
        BorderRow{"main_window_style_1", TPLMainForm::BorderStyle::kFixedMinimiseClose, true},
        BorderRow{"information_window_style_3", TPLMainForm::BorderStyle::kFixedCloseOnly, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainFormTest, CentredAtCreationAndAgainWithFinalHeightAtFirstShowingOnly) {
  const platform::ScreenSize screen = platform::primary_screen_size();
  auto window = make_window(nullptr, 545, 235, true);
  platform::Control* c = window->control();
  EXPECT_FALSE(c->visible());
  EXPECT_EQ(c->left(), (screen.width - 545) / 2);
  EXPECT_EQ(c->top(), (screen.height - 235) / 2);

  // A status bar makes the window taller after its creation step.
  c->set_size(0, 258);
  EXPECT_FALSE(window->shown_once());
  start_dataflow();
  EXPECT_TRUE(c->visible());
  EXPECT_TRUE(window->shown_once());
  EXPECT_EQ(c->left(), (screen.width - 545) / 2);
  EXPECT_EQ(c->top(), (screen.height - 258) / 2);

  // Later showings leave the window where the user put it.
  c->set_position(10, 20);
  TData zero = TData::make_integer(0);
  window->set_visible(zero, 0);
  show(*window);
  EXPECT_EQ(c->left(), 10);
  EXPECT_EQ(c->top(), 20);
}

TEST_F(MainFormTest, FirstWindowIsMainAndLaterOnesAreOwned) {
  auto main = make_window(nullptr, 545, 235, true);
  auto info =
      make_window(main->control(), 585, 375, false, TPLMainForm::BorderStyle::kFixedCloseOnly);
  EXPECT_TRUE(main->is_main_window());
  EXPECT_FALSE(info->is_main_window());
  EXPECT_EQ(widget_of(*info)->parentWidget(), widget_of(*main));
  EXPECT_TRUE(widget_of(*info)->isWindow());
  ASSERT_EQ(main->form()->owned_forms().size(), 1u);
  EXPECT_EQ(main->form()->owned_forms()[0], info->form());
  start_dataflow();
  EXPECT_TRUE(widget_of(*main)->isVisible());
  EXPECT_FALSE(widget_of(*info)->isVisible());
}

class NavigationTest : public MainFormTest {
 protected:
  void SetUp() override {
    MainFormTest::SetUp();
    window = make_window(nullptr, 545, 235, true);
    first = make_edit(*window);
    label = make_label(*window);
    second = make_edit(*window);
    hidden = make_edit(*window);
    hidden->set_visible(false);
    disabled = make_edit(*window);
    disabled->set_enabled(false);
    third = make_edit(*window);
    // Stacked and laid out in another order than created: navigation follows creation.
    platform::qt::widget(*third)->lower();
    window->enable_keyboard_navigation();
    start_dataflow();
    ASSERT_TRUE(activate(*window));
  }
  void TearDown() override {
    third.reset();
    disabled.reset();
    hidden.reset();
    second.reset();
    label.reset();
    first.reset();
    window.reset();
    MainFormTest::TearDown();
  }

  static void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
  }

  std::unique_ptr<TPLMainForm> window;
  std::unique_ptr<TestControl> first, label, second, hidden, disabled, third;
};

TEST_F(NavigationTest, FirstTabStopHasFocusAtFirstShowing) {
  EXPECT_EQ(QApplication::focusWidget(), platform::qt::widget(*first));
}

TEST_F(NavigationTest, TabSkipsLabelsHiddenAndDisabledControlsAndWraps) {
  press(Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), platform::qt::widget(*second));
  press(Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), platform::qt::widget(*third));
  press(Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), platform::qt::widget(*first));
  EXPECT_TRUE(static_cast<QLineEdit*>(platform::qt::widget(*first))->text().isEmpty());
}

TEST_F(NavigationTest, ShiftTabGoesBackAndWrapsFromFirstToLast) {
  press(Qt::Key_Tab, Qt::ShiftModifier);
  EXPECT_EQ(QApplication::focusWidget(), platform::qt::widget(*third));
  press(Qt::Key_Tab, Qt::ShiftModifier);
  EXPECT_EQ(QApplication::focusWidget(), platform::qt::widget(*second));
  press(Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(QApplication::focusWidget(), platform::qt::widget(*first));
}

TEST_F(NavigationTest, ControlShownOrEnabledLaterJoinsInCreationOrder) {
  hidden->set_visible(true);
  press(Qt::Key_Tab);
  press(Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), platform::qt::widget(*hidden));
}

TEST_F(NavigationTest, ReactivationAndWindowFocusReturnToLastFocusedControl) {
  press(Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), platform::qt::widget(*second));

  QWidget other;
  other.setFocusPolicy(Qt::StrongFocus);
  other.show();
  other.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  ASSERT_NE(QApplication::focusWidget(), platform::qt::widget(*second));

  ASSERT_TRUE(activate(*window));
  EXPECT_EQ(QApplication::focusWidget(), platform::qt::widget(*second));

  // Focus given to the window itself goes on to the remembered control.
  platform::qt::widget(*third)->setFocus();
  platform::qt::widget(*window->control())->setFocus();
  EXPECT_EQ(QApplication::focusWidget(), platform::qt::widget(*third));
}

TEST_F(NavigationTest, WithoutNavigationTheWindowDoesNotRedirectFocus) {
  auto plain = make_window(nullptr, 300, 200, true);
  auto a = make_edit(*plain);
  auto b = make_edit(*plain);
  plain->form()->close_requested = nullptr;
  show(*plain);
  ASSERT_TRUE(activate(*plain));
  platform::qt::widget(*b)->setFocus();
  platform::qt::widget(*plain->control())->setFocus();
  EXPECT_EQ(QApplication::focusWidget(), platform::qt::widget(*plain->control()));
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

INSTANTIATE_TEST_SUITE_P(Dpi, FontHeight,
                         ::testing::Values(FontRow{"dpi_96", 96, -11}, FontRow{"dpi_120", 120, -13},
                                           FontRow{"dpi_144", 144, -16}),
                         [](const auto& info) { return std::string(info.param.name); });

class ClosingTest : public MainFormTest {
 protected:
  void SetUp() override {
    MainFormTest::SetUp();
    main = make_window(nullptr, 545, 235, true);
    edit = make_edit(*main);
    main->enable_keyboard_navigation();
    info = make_window(main->control(), 585, 375, false, TPLMainForm::BorderStyle::kFixedCloseOnly);
    close_probe.note = [this] {
      return std::string(widget_of(*info)->isVisible() ? "info visible" : "info hidden");
    };
    main->close_event = link<&EventProbe::take>(0, close_probe);
    start_dataflow();
    ASSERT_TRUE(activate(*main));
  }
  void TearDown() override {
    edit.reset();
    info.reset();
    main.reset();
    MainFormTest::TearDown();
  }

  std::unique_ptr<TPLMainForm> main, info;
  std::unique_ptr<TestControl> edit;
  EventProbe close_probe;
};

TEST_F(ClosingTest, ClosingMainWindowHidesOwnedWindowFirstThenEndsTheLoop) {
  show(*info);
  ASSERT_TRUE(widget_of(*info)->isVisible());
  platform::Application* app = platform::Application::instance();
  ASSERT_NE(app, nullptr);

  widget_of(*main)->close();  // the close box
  EXPECT_EQ(close_probe.calls, std::vector<std::string>{"info hidden"});
  EXPECT_FALSE(widget_of(*main)->isVisible());
  EXPECT_FALSE(info->visible);
  EXPECT_NE(widget_of(*info), nullptr);  // hidden, not destroyed
  EXPECT_FALSE(app->terminated());       // the quit is posted, not taken yet
  QCoreApplication::processEvents();
  EXPECT_TRUE(app->terminated());
}

TEST_F(ClosingTest, MayCloseRefusesOnlyACloseThatIsNotForced) {
  IntegerSource refuse{1};
  main->may_close = link<&IntegerSource::answer>(0, refuse);
  info->may_close = link<&IntegerSource::answer>(0, refuse);
  show(*info);

  widget_of(*info)->close();
  EXPECT_TRUE(widget_of(*info)->isVisible());
  widget_of(*main)->close();
  EXPECT_TRUE(widget_of(*main)->isVisible());
  EXPECT_TRUE(close_probe.calls.empty());

  // The main window's own close goes on once allowed; the owned window's answer does not
  // matter to the forced close it receives.
  refuse.value = 0;
  widget_of(*main)->close();
  EXPECT_FALSE(widget_of(*info)->isVisible());
  EXPECT_FALSE(widget_of(*main)->isVisible());
}

TEST_F(ClosingTest, SecondaryCloseHidesAndReturnsFocusToWhereItCameFrom) {
  // The focus comes from a window other than the owner, so the owner's activation by the
  // window system alone would not bring it back.
  auto other = make_window(nullptr, 300, 200, true);
  auto other_edit = make_edit(*other);
  other->enable_keyboard_navigation();
  show(*other);
  ASSERT_TRUE(activate(*other));
  ASSERT_EQ(QApplication::focusWidget(), platform::qt::widget(*other_edit));

  show(*info);
  EXPECT_EQ(platform::qt::widget(info->window_to_return_to()), platform::qt::widget(*other_edit));
  ASSERT_TRUE(QTest::qWaitForWindowActive(widget_of(*info)));

  widget_of(*info)->close();  // the close box
  EXPECT_FALSE(widget_of(*info)->isVisible());
  EXPECT_FALSE(info->visible);
  EXPECT_TRUE(info->window_to_return_to().empty());
  EXPECT_TRUE(widget_of(*main)->isVisible());
  EXPECT_TRUE(close_probe.calls.empty());
  ASSERT_TRUE(QTest::qWaitForWindowActive(widget_of(*other)));
  EXPECT_EQ(QApplication::focusWidget(), platform::qt::widget(*other_edit));
  other_edit.reset();
}

TEST_F(ClosingTest, ElementsMayGoAfterQtDeletedTheirWindows) {
  show(*info);
  main.reset();  // deletes the owned window's widget with its own
  EXPECT_EQ(platform::qt::widget(*info->control()), nullptr);
  EXPECT_EQ(platform::qt::widget(*edit), nullptr);
  TData zero = TData::make_integer(0);
  info->set_visible(zero, 0);
  info.reset();
  edit.reset();
}

struct VisibleRow {
  const char* name;
  TData record;
  bool shown;
};

class SetVisible : public MainFormTest, public ::testing::WithParamInterface<VisibleRow> {};

TEST_P(SetVisible, OnlyIntegerZeroHides) {
  auto main = make_window(nullptr, 545, 235, true);
  auto info =
      make_window(main->control(), 585, 375, false, TPLMainForm::BorderStyle::kFixedCloseOnly);
  start_dataflow();
  ASSERT_TRUE(activate(*main));
  show(*info);
  ASSERT_TRUE(widget_of(*info)->isVisible());
  EXPECT_EQ(platform::qt::widget(info->window_to_return_to()), widget_of(*main));

  TData record = GetParam().record;
  info->set_visible(record, 4);
  EXPECT_EQ(widget_of(*info)->isVisible(), GetParam().shown);
  EXPECT_EQ(info->visible, GetParam().shown);
  EXPECT_EQ(info->window_to_return_to().empty(), !GetParam().shown);
  // Showing an open window again makes no second window.
  EXPECT_EQ(main->form()->owned_forms().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Records, SetVisible,
    ::testing::Values(VisibleRow{"integer_zero_hides", TData::make_integer(0), false},
                      VisibleRow{"integer_one_shows", TData::make_integer(1), true},
                      VisibleRow{"integer_minus_one_shows", TData::make_integer(-1), true},
                      VisibleRow{"string_zero_shows", TData::make_string("0"), true},
                      VisibleRow{"empty_string_shows", TData::make_string(""), true},
                      VisibleRow{"real_zero_shows", TData::make_real(0.0), true},
                      VisibleRow{"empty_record_shows", TData{}, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
