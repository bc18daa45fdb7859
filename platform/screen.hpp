#pragma once
// Metrics of the primary screen.

namespace platform {

struct ScreenSize {
  int width, height;
};
ScreenSize primary_screen_size();  // SM_CXSCREEN, SM_CYSCREEN
int logical_dpi();                 // LOGPIXELSY of the screen; 96 when no screen is known

}  // namespace platform
