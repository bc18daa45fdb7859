#include "platform/screen.hpp"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

// clang-format off
// Where the page's windows are placed: the part of the page on show (the visual viewport,
// narrower than the layout one while a phone's page is zoomed or overflows).
EM_JS(int, rc_screen_width, (), {
  return Math.floor(window.visualViewport ? visualViewport.width : document.documentElement.clientWidth);
});
EM_JS(int, rc_screen_height, (), {
  return Math.floor(window.visualViewport ? visualViewport.height : innerHeight);
});
// clang-format on

namespace platform {

ScreenSize primary_screen_size() {
  // The page's viewport is the screen the windows are centred on.
  return {rc_screen_width(), rc_screen_height()};
}

// A CSS pixel is 1/96 inch whatever the screen; its density only sharpens the pictures.
int logical_dpi() { return 96; }

}  // namespace platform
