// The screen's dots per inch on Windows. The schemas place and size everything in pixels of
// a 96-dpi screen; the backend lays the windows out at the screen's own dpi (144 dpi: one
// unit is 1.5 pixels) and reads them back in units, so the schemas see the same numbers at
// any dpi.
#include "platform/screen.hpp"
#include "platform/win32/native.hpp"

namespace platform {

namespace {

// The dpi calls came with later systems than the oldest one the program runs on (Windows 7
// has none of the per-monitor ones): each is looked up by name.
template <class Function>
Function system_call(const wchar_t* module, const char* name) {
  HMODULE library = GetModuleHandleW(module);
  if (library == nullptr) library = LoadLibraryW(module);
  return library != nullptr
             ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(library, name)))
             : nullptr;
}

using SetContext = BOOL(WINAPI*)(HANDLE);
using SetAwareness = HRESULT(WINAPI*)(int);
using SetAware = BOOL(WINAPI*)();
using DpiForWindow = UINT(WINAPI*)(HWND);
using DpiForSystem = UINT(WINAPI*)();

DpiForWindow dpi_for_window() {
  static const auto call = system_call<DpiForWindow>(L"user32.dll", "GetDpiForWindow");
  return call;
}

int screen_dpi() {
  HDC screen = GetDC(nullptr);
  const int dpi = screen != nullptr ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
  if (screen != nullptr) ReleaseDC(nullptr, screen);
  return dpi > 0 ? dpi : 96;
}

}  // namespace

int logical_dpi() {
  // The screen's DC is made anew for every GetDC: asked once. The system's dpi holds for the
  // whole session (a change asks the user to sign out).
  static const int dpi = [] {
    static const auto for_system = system_call<DpiForSystem>(L"user32.dll", "GetDpiForSystem");
    const int system = for_system != nullptr ? static_cast<int>(for_system()) : 0;
    return system > 0 ? system : screen_dpi();
  }();
  return dpi;
}

namespace win32 {

void declare_dpi_awareness() {
  // Per monitor, version 2 (Windows 10 1703 and later): the system tells each window of the
  // dpi of the screen it moves to (WM_DPICHANGED) and scales the frame and the common
  // controls' own parts with it. Before that, per monitor (8.1), then the system's dpi
  // (Vista, 7). A program that says nothing is drawn at 96 dpi and stretched: blurred.
  // The call rather than the manifest: the one manifest then holds for every system, and
  // the order of the fallbacks is the program's own.
  const auto per_monitor_v2 = reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-4));
  if (const auto set_context =
          system_call<SetContext>(L"user32.dll", "SetProcessDpiAwarenessContext");
      set_context != nullptr && set_context(per_monitor_v2))
    return;
  constexpr int kPerMonitorAware = 2;
  if (const auto set_awareness = system_call<SetAwareness>(L"shcore.dll", "SetProcessDpiAwareness");
      set_awareness != nullptr && SUCCEEDED(set_awareness(kPerMonitorAware)))
    return;
  if (const auto set_aware = system_call<SetAware>(L"user32.dll", "SetProcessDPIAware"))
    set_aware();
}

int window_dpi(HWND hwnd) {
  const int dpi =
      hwnd != nullptr && dpi_for_window() != nullptr ? static_cast<int>(dpi_for_window()(hwnd)) : 0;
  return dpi > 0 ? dpi : logical_dpi();
}

SIZE frame_units(HWND hwnd) {
  using AdjustForDpi = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
  static const auto adjust = system_call<AdjustForDpi>(L"user32.dll", "AdjustWindowRectExForDpi");
  const auto style = static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_STYLE));
  const auto ex_style = static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_EXSTYLE));
  RECT r{0, 0, 0, 0};
  if (adjust != nullptr && adjust(&r, style, FALSE, ex_style, 96))
    return {r.right - r.left, r.bottom - r.top};
  // Before Windows 10 the frame comes at the system's dpi only: scaled back.
  r = {0, 0, 0, 0};
  AdjustWindowRectEx(&r, style, FALSE, ex_style);
  const int dpi = window_dpi(hwnd);
  return {to_units(r.right - r.left, dpi), to_units(r.bottom - r.top, dpi)};
}

int dpi_of(const NativeWindow& native) { return native.dpi ? *native.dpi : logical_dpi(); }

int system_metric(int index, int dpi) {
  using MetricForDpi = int(WINAPI*)(int, UINT);
  static const auto for_dpi = system_call<MetricForDpi>(L"user32.dll", "GetSystemMetricsForDpi");
  if (for_dpi != nullptr) return for_dpi(index, static_cast<UINT>(dpi));
  return MulDiv(GetSystemMetrics(index), dpi, logical_dpi());
}

LOGFONTW status_font(int dpi) {
  using ParametersForDpi = BOOL(WINAPI*)(UINT, UINT, void*, UINT, UINT);
  static const auto for_dpi =
      system_call<ParametersForDpi>(L"user32.dll", "SystemParametersInfoForDpi");
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  if (for_dpi != nullptr &&
      for_dpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, static_cast<UINT>(dpi)))
    return metrics.lfStatusFont;
  SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
  metrics.lfStatusFont.lfHeight = MulDiv(metrics.lfStatusFont.lfHeight, dpi, logical_dpi());
  return metrics.lfStatusFont;
}

int to_pixels(int units, int dpi) { return MulDiv(units, dpi, 96); }
int to_units(int pixels, int dpi) { return MulDiv(pixels, 96, dpi); }

}  // namespace win32
}  // namespace platform
