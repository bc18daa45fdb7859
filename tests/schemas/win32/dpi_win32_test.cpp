// The windows on a screen of more than 96 dpi: the code fields, the buttons' captions, the
// information window's text and its diagram shown whole and sharp at the screen's dpi
// (the leg runs these at 96 dpi and again at 120, 144 and 192), and a move to a screen of
// another dpi laying the main window out again.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "ink.hpp"
#include "main_window_fixture.hpp"
#include "platform/screen.hpp"
#include "platform/status_bar.hpp"
#include "platform/win32/native.hpp"
#include "res/resources.hpp"
#include "support/pixels.hpp"

namespace {

using platform::win32::hwnd;

class Win32Dpi : public MainWindowTest {
 protected:
  void show_information_window() {
    start_and_settle();
    driver::click(*schema->AboutButton->control());
    ASSERT_TRUE(pump_until([&] { return driver::shown(info_window()); }));
  }
  static RECT rect_in_root(HWND w) {
    RECT r{};
    GetWindowRect(w, &r);
    MapWindowPoints(HWND_DESKTOP, GetAncestor(w, GA_ROOT), reinterpret_cast<POINT*>(&r), 2);
    return r;
  }
};

// Each field holds its longest codes whole: with the caret at the end of the text, the
// field has not scrolled (its first visible character is the first), and the text in the
// field's font is no wider than the field's formatting rectangle.
TEST_F(Win32Dpi, TheCodeFieldsShowTheirLongestCodesWhole) {
  start_and_settle();
  struct Row {
    const char* boxes;
    const char* bin;
    const char* dec;
    const char* hex;
  };
  for (const Row& row : {Row{"000000000000", "000000000000000000000000", "0", "000000"},
                         Row{"111111111111", "111111111111111111111111", "16777215", "FFFFFF"}}) {
    SCOPED_TRACE(row.boxes);
    set_boxes(row.boxes);
    ASSERT_TRUE(pump_until([&] { return text(*schema->HexEdit) == row.hex; }));
    EXPECT_EQ(text(*schema->BinEdit), row.bin);
    EXPECT_EQ(text(*schema->DecEdit), row.dec);
    for (const TPLEdit* field :
         {schema->BinEdit.get(), schema->DecEdit.get(), schema->HexEdit.get()}) {
      SCOPED_TRACE(field->name());
      HWND w = hwnd(*field->control());
      driver::focus(*field->control());
      driver::press(driver::Key::kEnd);
      pump();
      EXPECT_EQ(SendMessageW(w, EM_GETFIRSTVISIBLELINE, 0, 0), 0) << "scrolled";
      RECT format{};
      SendMessageW(w, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
      const std::wstring shown = platform::win32::window_wide_text(w);
      HDC dc = GetDC(w);
      HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(w, WM_GETFONT, 0, 0)));
      SIZE extent{};
      GetTextExtentPoint32W(dc, shown.c_str(), static_cast<int>(shown.size()), &extent);
      SelectObject(dc, old);
      ReleaseDC(w, dc);
      EXPECT_LE(extent.cx, format.right - format.left);
      EXPECT_LE(extent.cy, format.bottom - format.top);
    }
  }
}

// Both captions drawn on one line, unclipped, in the button's font stay inside the
// button's face (its client area less the 3-D edge and the focus rectangle's gap).
TEST_F(Win32Dpi, TheButtonsCaptionsFitOnOneLine) {
  start_and_settle();
  for (const TPLButton* button : {schema->AboutButton.get(), schema->RandomButton.get()}) {
    SCOPED_TRACE(button->name());
    HWND w = hwnd(*button->control());
    RECT client{};
    GetClientRect(w, &client);
    const SIZE ink = drawn_ink(w, DT_SINGLELINE);
    EXPECT_GT(ink.cx, 0);
    const int edge = 2 * GetSystemMetrics(SM_CXEDGE) + 2;
    EXPECT_LE(ink.cx + 2 * edge, client.right);
    EXPECT_LE(ink.cy + 2 * GetSystemMetrics(SM_CYEDGE), client.bottom);
  }
}

// The information window's fifteen lines, drawn as its label draws them, end inside the
// label, and the label inside the window's client area.
TEST_F(Win32Dpi, TheInformationWindowShowsItsFifteenLinesWhole) {
  show_information_window();
  HWND label = hwnd(*about().ProtocolText->control());
  std::wstring text = platform::win32::window_wide_text(label);
  EXPECT_EQ(std::count(text.begin(), text.end(), L'\n'), 14);
  RECT client{};
  GetClientRect(label, &client);
  const SIZE ink = drawn_ink(label, static_format(label));
  EXPECT_GT(ink.cy, 14 * 8) << "fifteen lines of ink";
  EXPECT_LE(ink.cx, client.right);
  EXPECT_LE(ink.cy, client.bottom);
  RECT window{};
  GetClientRect(hwnd(info_window()), &window);
  const RECT placed = rect_in_root(label);
  EXPECT_LE(placed.bottom, window.bottom);
  EXPECT_LE(placed.right, window.right);
}

// The diagram on the screen, pixel by pixel, against BITMAP0 averaged down to the
// diagram's size in pixels, and against the blur a stretch of the 96-dpi picture gives (the
// resource averaged to 555 x 115, then stretched bilinearly): the mean difference of grey
// from the first is small, and above 96 dpi under two thirds of the one from the blur.
TEST_F(Win32Dpi, TheDiagramIsDrawnSharpFromTheResourceAtTheScaledSize) {
  const std::optional<std::span<const uint8_t>> dib = res::find(res::type::bitmap, "BITMAP0");
  ASSERT_TRUE(dib.has_value());
  constexpr int kWidth = 1115, kRows = 231;  // 32-bit, bottom row first
  ASSERT_EQ(dib->size(), 40u + std::size_t{kWidth} * kRows * 4);
  const auto source = [&dib](int x, int y) {
    const uint8_t* p =
        dib->data() + 40 +
        (static_cast<std::size_t>(kRows - 1 - y) * kWidth + static_cast<std::size_t>(x)) * 4;
    return static_cast<double>(driver::grey({p[2], p[1], p[0]}));
  };
  // The resource averaged down to width x height: each pixel the mean of the part of the
  // resource it covers, partly covered pixels weighed by the part.
  const auto averaged = [&source](int width, int height) {
    const auto spans = [](int from, int to) {
      // For each target index, the source indexes it covers and by how much.
      std::vector<std::vector<std::pair<int, double>>> out(static_cast<std::size_t>(to));
      const double step = static_cast<double>(from) / to;
      for (int t = 0; t < to; ++t) {
        const double a = t * step, b = (t + 1) * step;
        for (int i = static_cast<int>(a); i < from && i < b; ++i)
          out[static_cast<std::size_t>(t)].emplace_back(
              i, std::min<double>(b, i + 1) - std::max<double>(a, i));
      }
      return out;
    };
    const auto columns = spans(kWidth, width), rows = spans(kRows, height);
    std::vector<double> out(static_cast<std::size_t>(width) * height, 0);
    for (int ty = 0; ty < height; ++ty)
      for (int tx = 0; tx < width; ++tx) {
        double sum = 0, weight = 0;
        for (const auto& [y, wy] : rows[static_cast<std::size_t>(ty)])
          for (const auto& [x, wx] : columns[static_cast<std::size_t>(tx)]) {
            sum += source(x, y) * wx * wy;
            weight += wx * wy;
          }
        out[static_cast<std::size_t>(ty) * width + tx] = sum / weight;
      }
    return out;
  };

  show_information_window();
  const driver::Pixels shown = driver::grab(*about().DiagramImage->control());
  ASSERT_EQ(shown.width, on_screen(555));
  ASSERT_EQ(shown.height, on_screen(115));
  const int w = shown.width, h = shown.height;
  const std::vector<double> sharp = averaged(w, h);
  const std::vector<double> small = averaged(555, 115);
  const auto blurred = [&small](double x, double y) {
    const double sx = std::clamp(x - 0.5, 0.0, 554.0), sy = std::clamp(y - 0.5, 0.0, 114.0);
    const int x0 = std::min(553, static_cast<int>(sx)), y0 = std::min(113, static_cast<int>(sy));
    const double fx = sx - x0, fy = sy - y0;
    const auto at = [&small](int x, int y) { return small[static_cast<std::size_t>(y) * 555 + x]; };
    return (at(x0, y0) * (1 - fx) + at(x0 + 1, y0) * fx) * (1 - fy) +
           (at(x0, y0 + 1) * (1 - fx) + at(x0 + 1, y0 + 1) * fx) * fy;
  };
  double from_sharp = 0, from_blurred = 0;
  int n = 0;
  // Two pixels in from each edge: the picture's shape leaves under a pixel of band there.
  for (int y = 2; y < h - 2; ++y)
    for (int x = 2; x < w - 2; ++x) {
      const double screen = driver::grey(shown.at(x, y));
      from_sharp += std::abs(screen - sharp[static_cast<std::size_t>(y) * w + x]);
      from_blurred += std::abs(screen - blurred((x + 0.5) * 555 / w, (y + 0.5) * 115 / h));
      ++n;
    }
  from_sharp /= n;
  from_blurred /= n;
  // In the XML report (--gtest_output=xml), in hundredths of a grey level.
  RecordProperty("from_resource", static_cast<int>(from_sharp * 100));
  RecordProperty("from_blurred_stretch", static_cast<int>(from_blurred * 100));
  EXPECT_LE(from_sharp, 11.0) << "from the blurred stretch: " << from_blurred;
  if (platform::logical_dpi() > 96) {
    EXPECT_LT(from_sharp * 1.5, from_blurred) << "from the resource: " << from_sharp;
  }
}

// The system tells a window moved to a screen of another dpi with WM_DPICHANGED and a
// suggested rectangle: the controls are laid out again at the new dpi (the layout's units
// scaled, the font's character height by its rule), read back as the same units, and the
// window takes the suggested rectangle. The status bar's font and the window's big and small
// icons are the system's at the first dpi scaled to the new one, the bar at the bottom of
// the client area below the layout. Back at the first dpi all is as before.
TEST_F(Win32Dpi, AMoveToAScreenOfAnotherDpiLaysTheWindowOutAgain) {
  start_and_settle();
  HWND window = hwnd(main_window());
  const int first = platform::logical_dpi();
  RECT before{};
  GetWindowRect(window, &before);
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  ASSERT_TRUE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0));
  const auto font_height = [](HWND w) {
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(w, WM_GETFONT, 0, 0)), sizeof font, &font);
    return font.lfHeight;
  };
  const auto icon_width = [window](WPARAM kind) {
    ICONINFO info{};
    if (!GetIconInfo(reinterpret_cast<HICON>(SendMessageW(window, WM_GETICON, kind, 0)), &info))
      return 0L;
    BITMAP shape{};
    GetObjectW(info.hbmColor != nullptr ? info.hbmColor : info.hbmMask, sizeof shape, &shape);
    if (info.hbmColor != nullptr) DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    return shape.bmWidth;
  };
  HWND bar = hwnd(*schema->StatusBar->bar());
  struct Row {
    const char* name;
    const platform::Control* control;
    int left, top, width, height;  // units; height 0: the control's own
  };
  const Row rows[] = {
      {"AddressPanel", schema->AddressPanel->control(), 10, 35, 325, 70},
      {"BinEdit", schema->BinEdit->control(), 10, 145, 160, 20},
      {"JumperBox3", schema->JumperBox[2]->control(), 95, 60, 35, 0},
      {"RandomButton", schema->RandomButton->control(), 10, 180, 230, 20},
      {"AddressPinsLabel", schema->AddressPinsLabel->control(), 25, 40, 0, 0},
  };
  for (const int dpi : {first * 5 / 4, first * 3 / 2, first}) {
    SCOPED_TRACE("at " + std::to_string(dpi) + " dpi");
    const RECT suggested{before.left, before.top,
                         before.left + MulDiv(before.right - before.left, dpi, first),
                         before.top + MulDiv(before.bottom - before.top, dpi, first)};
    SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
    pump();
    RECT now{};
    GetWindowRect(window, &now);
    EXPECT_TRUE(EqualRect(&now, &suggested));
    for (const Row& row : rows) {
      SCOPED_TRACE(row.name);
      EXPECT_EQ(row.control->left(), row.left);
      EXPECT_EQ(row.control->top(), row.top);
      const RECT r = rect_in_root(hwnd(*row.control));
      EXPECT_EQ(r.left, MulDiv(row.left, dpi, 96));
      EXPECT_EQ(r.top, MulDiv(row.top, dpi, 96));
      if (row.width != 0) {
        EXPECT_EQ(row.control->width(), row.width);
        EXPECT_EQ(r.right - r.left, MulDiv(row.width, dpi, 96));
      }
      if (row.height != 0) {
        EXPECT_EQ(row.control->height(), row.height);
        EXPECT_EQ(r.bottom - r.top, MulDiv(row.height, dpi, 96));
      }
    }
    LOGFONTW font{};
    GetObjectW(
        reinterpret_cast<HFONT>(SendMessageW(hwnd(*schema->BinEdit->control()), WM_GETFONT, 0, 0)),
        sizeof font, &font);
    EXPECT_EQ(font.lfHeight, -((8 * dpi + 36) / 72));
    EXPECT_EQ(font_height(bar), MulDiv(metrics.lfStatusFont.lfHeight, dpi, first));
    EXPECT_EQ(icon_width(ICON_BIG), MulDiv(GetSystemMetrics(SM_CXICON), dpi, first));
    EXPECT_EQ(icon_width(ICON_SMALL), MulDiv(GetSystemMetrics(SM_CXSMICON), dpi, first));
    RECT client{}, placed_bar = rect_in_root(bar);
    GetClientRect(window, &client);
    EXPECT_EQ(placed_bar.bottom, client.bottom);
    EXPECT_GE(placed_bar.top, rect_in_root(hwnd(*schema->RandomButton->control())).bottom);
    HWND pins = hwnd(*schema->AddressPinsLabel->control());
    GetClientRect(pins, &client);
    const SIZE ink = drawn_ink(pins, static_format(pins));
    EXPECT_LE(ink.cx, client.right) << "the pins' caption is cut";
  }
}

}  // namespace
