// The information window sub-schema in its container, on real (offscreen) windows, owned by
// a main window with two edits: built hidden, shown and hidden through the container's
// `input 0`, placement, focus return, the diagram and the text it shows, destruction order.
#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QLabel>
#include <QTest>
#include <QWidget>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/cp1251.hpp"
#include "core/dataflow.hpp"
#include "core/link.hpp"
#include "platform/application.hpp"
#include "platform/form.hpp"
#include "platform/label.hpp"
#include "platform/qt/native.hpp"
#include "platform/resources.hpp"
#include "platform/screen.hpp"
#include "schemas/plChildForm_25A9C30.hpp"
#include "ui/edit.hpp"

namespace {

// Notes which window's creation event fired, in order.
struct StartProbe {
  std::vector<std::string> fired;
  void main_created(TData&, uint16_t) { fired.push_back("MainWindow"); }
  void about_created(TData&, uint16_t) { fired.push_back("AboutWindow"); }
};

std::vector<std::string>* g_destroyed = nullptr;
void note_destroyed(const TPLElement& element) {
  if (g_destroyed != nullptr && !element.name().empty()) g_destroyed->push_back(element.name());
}

class ChildFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dataflow().reset();
    main = std::make_unique<TPLMainForm>(nullptr);
    main->width = 545;
    main->height = 235;
    main->border_style = TPLMainForm::BorderStyle::kFixedMinimiseClose;
    main->placement_rule = &centre_on_screen;
    main->create_window();
    first_edit = make_edit(10, 10);
    second_edit = make_edit(10, 40);
    main->creation_event = link<&StartProbe::main_created>(0, start_probe);

    about = std::make_unique<TPLMultiElement>(main->control());
    about->owner_schema = this;
    about->set_factory(&TClassChildForm_25A9C30::factory);
    schema()->AboutWindow->creation_event = link<&StartProbe::about_created>(0, start_probe);

    main->enable_keyboard_navigation();
  }

  void TearDown() override {
    TPLElement::destroy_observer = nullptr;
    g_destroyed = nullptr;
    about.reset();
    second_edit.reset();
    first_edit.reset();
    main.reset();
    dataflow().reset();
    QCoreApplication::processEvents();
  }

  std::unique_ptr<TPLEdit> make_edit(int left, int top) {
    auto edit = std::make_unique<TPLEdit>(main->control());
    edit->left = left;
    edit->top = top;
    edit->width = 100;
    edit->height = 21;
    edit->create_window();
    return edit;
  }

  void start_and_activate_main() {
    start_dataflow();
    platform::qt::widget(*main->control())->activateWindow();
    ASSERT_TRUE(wait_active(platform::qt::widget(*main->control())));
  }

  TClassChildForm_25A9C30* schema() const {
    return static_cast<TClassChildForm_25A9C30*>(about->inner_end()->sub_schema);
  }
  // The toolkit's own check counts an owned window as active while its owner is, so wait
  // for the activation itself.
  static bool wait_active(QWidget* window) {
    return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; });
  }
  QWidget* window_widget() const { return platform::qt::widget(*schema()->AboutWindow->control()); }
  QImage diagram_pixels() const {
    return platform::qt::widget(*schema()->DiagramImage->control())->grab().toImage();
  }

  QString shown_text() const {
    return static_cast<QLabel*>(platform::qt::widget(*schema()->ProtocolText->control()))->text();
  }

  // What AboutButton's click does: an empty record into the container's `input 0`.
  void send(TData record) { about->input(record, 0); }
  void show() { send(TData{}); }
  void close_box() { window_widget()->close(); }

  std::unique_ptr<TPLMainForm> main;
  std::unique_ptr<TPLEdit> first_edit, second_edit;
  std::unique_ptr<TPLMultiElement> about;
  StartProbe start_probe;
};

TEST_F(ChildFormTest, BuiltHiddenAsAnOwnedFixedWindowAndStaysHiddenAfterStart) {
  TClassChildForm_25A9C30* s = schema();
  EXPECT_EQ(about->inner_end(), s->AboutPort.get());
  EXPECT_EQ(s->inner_end, s->AboutPort.get());
  EXPECT_EQ(s->own_window, s->AboutWindow.get());
  EXPECT_EQ(s->AboutPort->container, about.get());
  EXPECT_EQ(s->owner_schema(), this);

  QWidget* w = window_widget();
  EXPECT_TRUE(w->isWindow());
  EXPECT_EQ(w->parentWidget(), platform::qt::widget(*main->control()));
  ASSERT_EQ(main->form()->owned_forms().size(), 1u);
  EXPECT_EQ(main->form()->owned_forms()[0], s->AboutWindow->form());
  EXPECT_FALSE(s->AboutWindow->is_main_window());
  EXPECT_EQ(s->AboutWindow->form()->caption(), "О протоколах 2260/2262/2264/1527"_cp1251);
  EXPECT_EQ(s->AboutWindow->control()->width(), 585);
  EXPECT_EQ(s->AboutWindow->control()->height(), 375);
  EXPECT_EQ(w->minimumSize(), w->maximumSize());
  EXPECT_FALSE(w->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
  EXPECT_FALSE(w->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
  EXPECT_FALSE(w->windowIcon().isNull());

  start_dataflow();
  // Both start actions ran, the information window's second because it registered later.
  EXPECT_EQ(start_probe.fired, (std::vector<std::string>{"MainWindow", "AboutWindow"}));
  EXPECT_TRUE(platform::qt::widget(*main->control())->isVisible());
  EXPECT_FALSE(w->isVisible());
  EXPECT_FALSE(s->AboutWindow->shown_once());
}

TEST_F(ChildFormTest, ShowHideAndShowAgainKeepTheSameWindowAndContent) {
  start_and_activate_main();
  show();
  QWidget* w = window_widget();
  ASSERT_TRUE(w->isVisible());
  ASSERT_TRUE(wait_active(w));
  ASSERT_NE(QApplication::focusWidget(), nullptr);
  EXPECT_EQ(QApplication::focusWidget()->window(), w);
  const QString text = shown_text();
  const QImage picture = diagram_pixels();
  ASSERT_FALSE(text.isEmpty());
  ASSERT_FALSE(picture.isNull());

  // The user goes back to the main window and clicks again: the open window comes to the
  // front, and nothing new is made.
  platform::qt::widget(*main->control())->activateWindow();
  ASSERT_TRUE(wait_active(platform::qt::widget(*main->control())));
  show();
  EXPECT_TRUE(wait_active(w));
  EXPECT_EQ(window_widget(), w);
  EXPECT_EQ(main->form()->owned_forms().size(), 1u);

  close_box();
  EXPECT_FALSE(w->isVisible());
  EXPECT_FALSE(schema()->AboutWindow->visible);
  EXPECT_TRUE(platform::qt::widget(*main->control())->isVisible());

  show();
  EXPECT_EQ(window_widget(), w);
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(shown_text(), text);
  EXPECT_EQ(diagram_pixels(), picture);
}

TEST_F(ChildFormTest, OnlyTheIntegerZeroHides) {
  struct Row {
    const char* name;
    TData record;
    bool shown;
  };
  const Row rows[] = {
      {"integer_zero_hides", TData::make_integer(0), false},
      {"string_zero_shows", TData::make_string(RcString(std::string("0"))), true},
      {"real_zero_shows", TData::make_real(0.0), true},
      {"empty_shows", TData{}, true},
      {"integer_one_shows", TData::make_integer(1), true},
  };
  start_and_activate_main();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    show();
    send(row.record);
    EXPECT_EQ(window_widget()->isVisible(), row.shown);
    send(TData::make_integer(0));
    ASSERT_FALSE(window_widget()->isVisible());
    send(row.record);
    EXPECT_EQ(window_widget()->isVisible(), row.shown);
  }
}

TEST_F(ChildFormTest, CentredAtCreationAndFirstShowingThenLeftWhereTheUserPutIt) {
  const platform::ScreenSize screen = platform::primary_screen_size();
  const int centre_left = (screen.width - 585) / 2;
  const int centre_top = (screen.height - 375) / 2;
  platform::Control* c = schema()->AboutWindow->control();
  EXPECT_EQ(c->left(), centre_left);
  EXPECT_EQ(c->top(), centre_top);

  start_and_activate_main();
  c->set_position(5, 5);  // moved while still hidden: the first showing centres it again
  show();
  EXPECT_TRUE(schema()->AboutWindow->shown_once());
  EXPECT_EQ(c->left(), centre_left);
  EXPECT_EQ(c->top(), centre_top);

  c->set_position(40, 50);  // the user drags it away
  close_box();
  show();
  EXPECT_EQ(c->left(), 40);
  EXPECT_EQ(c->top(), 50);
  send(TData::make_integer(0));
  show();
  EXPECT_EQ(c->left(), 40);
  EXPECT_EQ(c->top(), 50);
}

TEST_F(ChildFormTest, ClosingReturnsTheFocusToTheMainWindowsLastFocusedControl) {
  start_and_activate_main();
  platform::qt::widget(*second_edit->control())->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), platform::qt::widget(*second_edit->control()));

  show();
  EXPECT_EQ(platform::qt::widget(schema()->AboutWindow->window_to_return_to()),
            platform::qt::widget(*second_edit->control()));
  ASSERT_TRUE(wait_active(window_widget()));
  ASSERT_NE(QApplication::focusWidget(), platform::qt::widget(*second_edit->control()));

  close_box();
  EXPECT_TRUE(schema()->AboutWindow->window_to_return_to().empty());
  // The re-activation is posted: the loop delivers it.
  ASSERT_TRUE(wait_active(platform::qt::widget(*main->control())));
  EXPECT_EQ(QApplication::focusWidget(), platform::qt::widget(*second_edit->control()));
}

TEST_F(ChildFormTest, ClosingTheMainWindowHidesTheOpenInformationWindowAndEndsTheLoop) {
  start_and_activate_main();
  show();
  ASSERT_TRUE(window_widget()->isVisible());
  platform::Application* app = platform::Application::instance();
  ASSERT_NE(app, nullptr);

  platform::qt::widget(*main->control())->close();
  EXPECT_FALSE(window_widget()->isVisible());
  EXPECT_FALSE(schema()->AboutWindow->visible);
  EXPECT_NE(platform::qt::widget(*schema()->ProtocolText->control()),
            nullptr);  // hidden, not destroyed
  QCoreApplication::processEvents();
  EXPECT_TRUE(app->terminated());
}

TEST_F(ChildFormTest, DiagramFillsItsAreaWithNoBandAndLetterboxesAnotherShape) {
  start_and_activate_main();
  show();
  const platform::RgbColour face = platform::resolve_colour(platform::kColorBtnFace);
  const QColor band(face.red, face.green, face.blue);
  auto is_band = [&band](const QImage& image, int row) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixelColor(x, row) != band) return false;
    }
    return true;
  };
  auto has_band_pixel = [&band](const QImage& image, int row) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixelColor(x, row) == band) return true;
    }
    return false;
  };

  const QImage fitted = diagram_pixels();
  ASSERT_EQ(fitted.size(), QSize(555, 115));
  EXPECT_FALSE(has_band_pixel(fitted, 0));
  EXPECT_FALSE(has_band_pixel(fitted, 114));

  // 555 x 200: the picture's 114.98 rows leave (200 - 114.98) / 2 = 42.51, so 43 rows of
  // band above and below.
  schema()->DiagramImage->control()->set_size(555, 200);
  const QImage letterboxed = diagram_pixels();
  ASSERT_EQ(letterboxed.size(), QSize(555, 200));
  EXPECT_TRUE(is_band(letterboxed, 0));
  EXPECT_TRUE(is_band(letterboxed, 42));
  EXPECT_FALSE(has_band_pixel(letterboxed, 43));
  EXPECT_FALSE(has_band_pixel(letterboxed, 156));
  EXPECT_TRUE(is_band(letterboxed, 157));
  EXPECT_TRUE(is_band(letterboxed, 199));
}

TEST_F(ChildFormTest, TextShowsAllFifteenLinesWithTheirBlankLinesAndRunsOfSpaces) {
  const std::optional<std::string> resource = platform::load_text_resource("Str1");
  ASSERT_TRUE(resource.has_value());
  const std::string& text = schema()->ProtocolText->label()->text();
  EXPECT_EQ(text, *resource);
  EXPECT_EQ(text.size(), 602u);

  start_and_activate_main();
  show();
  auto* label = static_cast<QLabel*>(platform::qt::widget(*schema()->ProtocolText->control()));
  const QStringList lines = label->text().split(u'\n');
  ASSERT_EQ(lines.size(), 15);
  EXPECT_TRUE(lines[1].isEmpty());
  EXPECT_TRUE(lines[6].isEmpty());
  EXPECT_TRUE(lines[11].isEmpty());
  EXPECT_TRUE(lines[3].startsWith(QStringLiteral("-  1 ")));
  EXPECT_TRUE(lines[13].contains(QStringLiteral("Единица      - ")));
  EXPECT_TRUE(lines[14].contains(QStringLiteral("Ноль           - ")));
  EXPECT_TRUE(label->wordWrap());
  EXPECT_EQ(label->size(), QSize(555, 205));
  // Wrapped in the substitute font, nothing falls below the label's bottom edge.
  EXPECT_LE(label->heightForWidth(555), 205);
}

TEST_F(ChildFormTest, DestroyedInReverseOrderOfCreation) {
  std::vector<std::string> destroyed;
  g_destroyed = &destroyed;
  TPLElement::destroy_observer = &note_destroyed;
  about.reset();
  EXPECT_EQ(destroyed,
            (std::vector<std::string>{"ProtocolText", "DiagramImage", "AboutPort", "AboutWindow"}));
}

}  // namespace
