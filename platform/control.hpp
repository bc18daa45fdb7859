#pragma once
// platform::Control: one native widget, seen through the few operations that window
// elements need (colour, position, size, font, visibility, focus order, stacking).
// The native object stays behind this header: callers see only `NativeWindow`, which each
// of the three backends defines for itself (platform/qt: a QWidget on Linux; platform/win32:
// an HWND on Windows; platform/web: an element of the page in the browser) and which tests
// and the backend reach through the backend's own native.hpp.
//
// The native window may be destroyed by the window system before this object (its parent
// window goes first when the application tears down); the control notices and does not
// release it again.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

// The backend's own record of one native window; opaque above platform/.
struct NativeWindow;

// Colour value: top byte 0xFF marks a system colour index in the low byte, otherwise the
// value is RGB as 0x00BBGGRR.
constexpr uint32_t kColorBtnFace = 0xFF00000Fu;  // COLOR_BTNFACE, index 15
constexpr uint32_t kColorWindow = 0xFF000005u;   // COLOR_WINDOW, index 5

struct RgbColour {
  uint8_t red, green, blue;
  friend bool operator==(const RgbColour&, const RgbColour&) = default;
};
constexpr bool is_system_colour(uint32_t colour_value) { return (colour_value >> 24) == 0xFFu; }
// A system colour's index: 15 for kColorBtnFace.
constexpr int system_colour_index(uint32_t colour_value) {
  return static_cast<int>(colour_value & 0xFFu);
}
// The three parts of a colour value that is not a system colour.
constexpr RgbColour rgb_of(uint32_t colour_value) {
  return {static_cast<uint8_t>(colour_value & 0xFFu),
          static_cast<uint8_t>((colour_value >> 8) & 0xFFu),
          static_cast<uint8_t>((colour_value >> 16) & 0xFFu)};
}
// Resolves a colour value; system colours come from the desktop's palette.
RgbColour resolve_colour(uint32_t colour_value);

// Font record held by every window element.
struct FontRecord {
  std::string face = "MS Sans Serif";
  uint8_t size = 8;     // points
  uint8_t style = 0;    // bit 0 bold, 1 italic, 2 underline, 3 strike-out
  uint32_t colour = 0;  // colour value of the text
  uint8_t charset = 1;  // DEFAULT_CHARSET
};
// Character height in pixels for a size in points: -((size * dpi) + 36) div 72,
// truncating toward zero: -11 at 96 dpi, -13 at 120, -16 at 144.
constexpr int font_char_height(int points, int dpi) { return -((points * dpi + 36) / 72); }

class Control {
 public:
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;
  virtual ~Control();

  // The backend's record of the native window; never null while the control exists.
  NativeWindow* native() const { return native_.get(); }

  void set_colour(uint32_t colour_value);
  uint32_t colour() const { return colour_; }
  void set_font(const FontRecord& font);
  // Outer geometry; a form adds and removes its nominal frame (platform::Form).
  virtual void set_position(int left, int top);
  virtual void set_size(int width, int height);
  virtual int left() const;
  virtual int top() const;
  virtual int width() const;
  virtual int height() const;
  void set_visible(bool visible);
  bool visible() const;
  void set_enabled(bool enabled);
  bool enabled() const;
  void set_tab_stop(bool tab_stop);
  bool tab_stop() const;
  // 3-D look 0: a sunken edge around the control.
  void set_sunken_edge(bool sunken);
  // Puts the control above its siblings; controls created later therefore lie above.
  void raise();
  // Makes the native window now, with every property set so far. A backend may put the
  // window off until this (Windows makes each control in one CreateWindowExW with its final
  // styles, place, size and text, where each later change is a round trip to Wine's
  // server); any use that needs the window before makes it then.
  void create();
  // What a screen reader speaks for the control (Windows-1251 text): an edit has no
  // caption of its own, so it takes the label above it.
  void set_accessible_name(std::string_view cp1251_name);

 protected:
  explicit Control(std::unique_ptr<NativeWindow> native);
  // Background fill for widgets that paint it themselves (panels, labels).
  virtual void apply_colour(const RgbColour& colour);

 private:
  std::unique_ptr<NativeWindow> native_;
  uint32_t colour_ = kColorBtnFace;
};

}  // namespace platform
