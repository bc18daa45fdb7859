#include "platform/screen.hpp"

#include "platform/win32/native.hpp"

namespace platform {

// In units, as every geometry the schemas see: 1920 x 1080 pixels at 144 dpi are 1280 x 720.
ScreenSize primary_screen_size() {
  const int dpi = logical_dpi();
  return {win32::to_units(GetSystemMetrics(SM_CXSCREEN), dpi),
          win32::to_units(GetSystemMetrics(SM_CYSCREEN), dpi)};
}

}  // namespace platform
