// The pixel reader on the Windows backend: the control's client area copied with BitBlt
// from its own device context, which reads the pixels its window holds on the screen (under
// Wine, the top-level window's surface), into a 32-bit DIB section. Nothing is invalidated
// first: a paint the program failed to ask for shows as the stale pixels a user would see.
#include <cstdint>

#include "platform/win32/native.hpp"
#include "support/driver.hpp"
#include "support/pixels.hpp"

namespace driver {

namespace {

// Whether another window covers the control's centre.
bool covered(HWND w) {
  RECT r{};
  GetClientRect(w, &r);
  POINT centre{r.right / 2, r.bottom / 2};
  ClientToScreen(w, &centre);
  HWND top = WindowFromPoint(centre);
  return top != nullptr && top != w && !IsChild(w, top) &&
         GetAncestor(top, GA_ROOT) != GetAncestor(w, GA_ROOT);
}

}  // namespace

Pixels grab(const platform::Control& control) {
  HWND w = platform::win32::hwnd(control);
  HWND root = GetAncestor(w, GA_ROOT);
  if (covered(w)) {
    BringWindowToTop(root);
    SetForegroundWindow(root);
    pump_until([w] { return !covered(w); }, 1000);
  }
  // The paints the program asked for and has not had yet.
  pump();
  RedrawWindow(root, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  RECT client{};
  GetClientRect(w, &client);
  Pixels out{client.right, client.bottom, {}};
  if (out.width <= 0 || out.height <= 0) return {};
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), out.width, -out.height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HDC screen = GetDC(w);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (bitmap == nullptr) {
    DeleteDC(memory);
    ReleaseDC(w, screen);
    return {};
  }
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, out.width, out.height, screen, 0, 0, SRCCOPY);
  GdiFlush();
  const auto* pixels = static_cast<const uint32_t*>(bits);
  out.rgb.reserve(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height));
  for (int i = 0; i < out.width * out.height; ++i)
    out.rgb.push_back({static_cast<uint8_t>(pixels[i] >> 16), static_cast<uint8_t>(pixels[i] >> 8),
                       static_cast<uint8_t>(pixels[i])});
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(w, screen);
  return out;
}

}  // namespace driver
