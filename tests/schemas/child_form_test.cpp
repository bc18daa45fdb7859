// The information window sub-schema in its container, owned by a main window with two
// edits: built hidden, shown and hidden through the container's `input 0` (only the integer
// 0 hides), focus return, the text and the diagram it shows, destruction order. Where it
// appears and how closing the main window hides it: information_window_test.cpp.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>

#include "child_form_fixture.hpp"
#include "core/cp1251.hpp"
#include "platform/application.hpp"
#include "platform/label.hpp"
#include "platform/resources.hpp"
#include "res/resources.hpp"
#include "support/pixels.hpp"

namespace {

std::vector<std::string>* g_destroyed = nullptr;
void note_destroyed(const TPLElement& element) {
  if (g_destroyed != nullptr && !element.name().empty()) g_destroyed->push_back(element.name());
}

TEST_F(ChildFormTest, BuiltHiddenAsAnOwnedFixedWindowAndStaysHiddenAfterStart) {
  TClassChildForm_25A9C30* s = schema();
  EXPECT_EQ(about->inner_end(), s->AboutPort.get());
  EXPECT_EQ(s->inner_end, s->AboutPort.get());
  EXPECT_EQ(s->own_window, s->AboutWindow.get());
  EXPECT_EQ(s->AboutPort->container, about.get());

  EXPECT_EQ(window().owner(), main->form());
  ASSERT_EQ(main->form()->owned_forms().size(), 1u);
  EXPECT_EQ(main->form()->owned_forms()[0], s->AboutWindow->form());
  EXPECT_FALSE(s->AboutWindow->is_main_window());
  EXPECT_EQ(s->AboutWindow->form()->caption(), "О протоколах 2260/2262/2264/1527"_cp1251);
  EXPECT_EQ(s->AboutWindow->control()->width(), 585);
  EXPECT_EQ(s->AboutWindow->control()->height(), 375);
  EXPECT_TRUE(window().fixed_size());

  start_dataflow();
  // Both start actions ran, the information window's second because it registered later.
  EXPECT_EQ(start_probe.fired, (std::vector<std::string>{"MainWindow", "AboutWindow"}));
  EXPECT_TRUE(driver::shown(*main->form()));
  EXPECT_FALSE(driver::shown(window()));
  EXPECT_FALSE(s->AboutWindow->shown_once());
}

TEST_F(ChildFormTest, ShowHideAndShowAgainKeepTheSameWindowAndContent) {
  start_and_activate_main();
  show();
  const platform::Control* w = schema()->AboutWindow->control();
  ASSERT_TRUE(driver::shown(window()));
  ASSERT_TRUE(wait_active(window()));
  EXPECT_TRUE(driver::focus_in(window()));
  const std::u16string text = driver::text(*schema()->ProtocolText->control());
  ASSERT_FALSE(text.empty());

  // The user goes back to the main window and clicks again: the open window comes to the
  // front, and nothing new is made.
  driver::activate(*main->form());
  ASSERT_TRUE(wait_active(*main->form()));
  show();
  EXPECT_TRUE(wait_active(window()));
  EXPECT_EQ(schema()->AboutWindow->control(), w);
  EXPECT_EQ(main->form()->owned_forms().size(), 1u);

  close_box();
  EXPECT_FALSE(driver::shown(window()));
  EXPECT_FALSE(schema()->AboutWindow->visible);
  EXPECT_TRUE(driver::shown(*main->form()));

  show();
  EXPECT_EQ(schema()->AboutWindow->control(), w);
  EXPECT_TRUE(driver::shown(window()));
  EXPECT_EQ(driver::text(*schema()->ProtocolText->control()), text);
}

TEST_F(ChildFormTest, OnlyTheIntegerZeroHides) {
  struct Row {
    const char* name;
    TData record;
    bool shown;
  };
  const Row rows[] = {
      {"integer_zero_hides", TData::make_integer(0), false},
      {"integer_one_shows", TData::make_integer(1), true},
      {"integer_minus_one_shows", TData::make_integer(-1), true},
      {"string_zero_shows", TData::make_string(RcString(std::string("0"))), true},
      {"empty_string_shows", TData::make_string(RcString(std::string())), true},
      {"real_zero_shows", TData::make_real(0.0), true},
      {"empty_record_shows", TData{}, true},
  };
  start_and_activate_main();
  TPLMainForm& info = *schema()->AboutWindow;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Into the open window, then into the hidden one.
    show();
    ASSERT_TRUE(driver::shown(window()));
    send(row.record);
    EXPECT_EQ(driver::shown(window()), row.shown);
    EXPECT_EQ(info.visible, row.shown);
    EXPECT_EQ(info.window_to_return_to().empty(), !row.shown);
    send(TData::make_integer(0));
    ASSERT_FALSE(driver::shown(window()));
    send(row.record);
    EXPECT_EQ(driver::shown(window()), row.shown);
    EXPECT_EQ(info.visible, row.shown);
    // Showing an open window again makes no second window.
    EXPECT_EQ(main->form()->owned_forms().size(), 1u);
  }
}

TEST_F(ChildFormTest, ClosingReturnsTheFocusToTheMainWindowsLastFocusedControl) {
  start_and_activate_main();
  driver::focus(*second_edit->control());
  ASSERT_TRUE(driver::has_focus(*second_edit->control()));

  show();
  EXPECT_EQ(schema()->AboutWindow->window_to_return_to(),
            platform::WindowRef::of(*second_edit->control()));
  ASSERT_TRUE(wait_active(window()));
  ASSERT_FALSE(driver::has_focus(*second_edit->control()));

  close_box();
  EXPECT_TRUE(schema()->AboutWindow->window_to_return_to().empty());
  // The re-activation is posted: the loop delivers it.
  ASSERT_TRUE(wait_active(*main->form()));
  EXPECT_TRUE(driver::pump_until([&] { return driver::has_focus(*second_edit->control()); }));
}

TEST_F(ChildFormTest, TextIsTheResourceAndShowsAllFifteenLines) {
  const std::optional<std::string> resource = platform::load_text_resource("Str1");
  ASSERT_TRUE(resource.has_value());
  const std::string& text = schema()->ProtocolText->label()->text();
  EXPECT_EQ(text, *resource);
  EXPECT_EQ(text.size(), 602u);

  start_and_activate_main();
  show();
  // 602 bytes of Windows-1251 are 602 UTF-16 characters, all shown; a line break is
  // CR LF on Windows and LF on Linux.
  std::u16string shown = driver::text(*schema()->ProtocolText->control());
  std::erase(shown, u'\r');
  std::u16string expected;
  for (const char byte : text) {
    if (byte != '\r')
      expected += static_cast<char16_t>(cp1251::to_unicode(static_cast<unsigned char>(byte)));
  }
  EXPECT_EQ(shown, expected);
  EXPECT_EQ(std::count(shown.begin(), shown.end(), u'\n'), 14);
  EXPECT_NE(shown.find(u"\u041A\u043E\u0434\u0435\u0440 SC1527:"),
            std::u16string::npos);  // "Кодер SC1527:"
}

TEST_F(ChildFormTest, ShownAgainWithTheSameDiagram) {
  start_and_activate_main();
  show();
  const driver::Pixels first = driver::grab(*schema()->DiagramImage->control());
  ASSERT_EQ(first.width, 555);
  close_box();
  show();
  EXPECT_EQ(driver::grab(*schema()->DiagramImage->control()).rgb, first.rgb);
}

// The diagram on the screen against the BITMAP0 resource it is drawn from, in blocks of
// 15 x 5 pixels (about 30 x 10 of the resource's): the mean grey of each block on the
// screen and in the resource differ by 1.9 levels on average with Qt's smooth stretch and
// 3.1 with Wine's; drawn upside down they differ by 6.5 and 7.8, mirrored by 8.0 and 8.5.
TEST_F(ChildFormTest, TheDiagramShowsTheResourcesPictureUpright) {
  const std::optional<std::span<const uint8_t>> dib = res::find(res::type::bitmap, "BITMAP0");
  ASSERT_TRUE(dib.has_value());
  // A 32-bit bitmap, blue-green-red-unused, bottom row first.
  constexpr int kWidth = 1115, kRows = 231;
  ASSERT_EQ(dib->size(), 40u + std::size_t{kWidth} * kRows * 4);
  const auto resource_grey = [&dib](int x, int y) {
    const uint8_t* p =
        dib->data() + 40 +
        (static_cast<std::size_t>(kRows - 1 - y) * kWidth + static_cast<std::size_t>(x)) * 4;
    return driver::grey({p[2], p[1], p[0]});
  };
  start_and_activate_main();
  show();
  const driver::Pixels shown = driver::grab(*schema()->DiagramImage->control());
  ASSERT_EQ(shown.width, 555);
  ASSERT_EQ(shown.height, 115);
  constexpr int kBlockWidth = 15, kBlockHeight = 5;
  double total = 0;
  int blocks = 0;
  for (int top = 0; top < 115; top += kBlockHeight) {
    for (int left = 0; left < 555; left += kBlockWidth) {
      double screen = 0, resource = 0;
      for (int y = top; y < top + kBlockHeight; ++y)
        for (int x = left; x < left + kBlockWidth; ++x) screen += driver::grey(shown.at(x, y));
      const int x0 = left * kWidth / 555, x1 = (left + kBlockWidth) * kWidth / 555;
      const int y0 = top * kRows / 115, y1 = (top + kBlockHeight) * kRows / 115;
      for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) resource += resource_grey(x, y);
      total += std::abs(screen / (kBlockWidth * kBlockHeight) - resource / ((y1 - y0) * (x1 - x0)));
      ++blocks;
    }
  }
  EXPECT_LE(total / blocks, 4.5);
}

TEST_F(ChildFormTest, DiagramFillsItsAreaWithNoBandAndLetterboxesAnotherShape) {
  start_and_activate_main();
  show();
  const platform::RgbColour band = platform::resolve_colour(platform::kColorBtnFace);
  const auto band_pixels = [&band](const driver::Pixels& p, int row) {
    int n = 0;
    for (int x = 0; x < p.width; ++x) n += p.at(x, row) == band;
    return n;
  };
  // The diagram's ground is dark: its pixels are far from the button face's grey.
  const driver::Pixels fitted = driver::grab(*schema()->DiagramImage->control());
  ASSERT_EQ(fitted.width, 555);
  ASSERT_EQ(fitted.height, 115);
  EXPECT_EQ(band_pixels(fitted, 0), 0);
  EXPECT_EQ(band_pixels(fitted, 114), 0);

  // 555 x 200: the picture's 114.98 rows leave (200 - 114.98) / 2 = 42.51, so 43 rows of
  // band above and below. The text below the diagram would cover its lower part: hidden.
  schema()->ProtocolText->control()->set_visible(false);
  schema()->DiagramImage->control()->set_size(555, 200);
  const driver::Pixels letterboxed = driver::grab(*schema()->DiagramImage->control());
  ASSERT_EQ(letterboxed.height, 200);
  struct Row {
    int y, band_pixels;
  };
  for (const Row row :
       {Row{0, 555}, Row{42, 555}, Row{43, 0}, Row{156, 0}, Row{157, 555}, Row{199, 555}}) {
    SCOPED_TRACE(row.y);
    EXPECT_EQ(band_pixels(letterboxed, row.y), row.band_pixels);
  }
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
