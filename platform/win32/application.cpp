#include "platform/application.hpp"

#include <vector>

#include "platform/command_line.hpp"
#include "platform/picture.hpp"
#include "platform/win32/native.hpp"

namespace platform {

namespace {

int g_comctl_major = 0;
HWND g_app_window = nullptr;
bool g_app_ending = false;

// The major version from comctl32's version resource: 6 when the manifest's request for
// the common controls 6 took effect, 5 (or older) otherwise.
int read_common_controls_major() {
  HMODULE comctl = GetModuleHandleW(L"comctl32.dll");
  wchar_t path[MAX_PATH] = {};
  if (comctl == nullptr || GetModuleFileNameW(comctl, path, MAX_PATH) == 0) return 0;
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeW(path, &ignored);
  if (size == 0) return 0;
  std::vector<unsigned char> info(size);
  if (!GetFileVersionInfoW(path, 0, size, info.data())) return 0;
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  if (!VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &length) ||
      fixed == nullptr)
    return 0;
  return static_cast<int>(HIWORD(fixed->dwFileVersionMS));
}

// The application window: never shown, it owns the main form and keeps the main form's
// caption and icon; the main form carries the taskbar entry itself (WS_EX_APPWINDOW).
LRESULT CALLBACK application_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_QUERYENDSESSION:
      if (Application* app = Application::instance(); app != nullptr && app->shutdown_query)
        app->shutdown_query();
      return TRUE;  // never refused
    case WM_ENDSESSION:
      if (wparam != 0) ExitProcess(0);
      return 0;
    case WM_ACTIVATE:
      // The taskbar entry activates the main form, the window the user works in.
      if (LOWORD(wparam) != WA_INACTIVE) {
        HWND main_form = GetWindow(hwnd, GW_ENABLEDPOPUP);
        if (main_form != nullptr && main_form != hwnd) SetActiveWindow(main_form);
        return 0;
      }
      break;
    case WM_CLOSE:
      // Closing the taskbar entry closes the main form, which decides.
      // The thread's own windows, walked by EnumThreadWindows: a GetWindow loop over the
      // desktop's may miss windows or loop when the z-order changes under it.
      EnumThreadWindows(
          GetCurrentThreadId(),
          [](HWND w, LPARAM app) -> BOOL {
            if (GetWindow(w, GW_OWNER) != reinterpret_cast<HWND>(app) ||
                win32::form_of(w) == nullptr)
              return TRUE;
            PostMessageW(w, WM_CLOSE, 0, 0);
            return FALSE;
          },
          reinterpret_cast<LPARAM>(hwnd));
      return 0;
    default:
      break;
  }
  return DefWindowProcW(hwnd, message, wparam, lparam);
}

// Handles every message waiting in the queue. True when it met the quit, which it takes
// and whose code it gives back.
bool dispatch_waiting(WPARAM& quit_code) {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      quit_code = msg.wParam;
      return true;
    }
    if (win32::pre_translate(msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return false;
}

}  // namespace

void start_up() {
  // Before the first window: the dpi a window is made for is fixed when it is made.
  win32::declare_dpi_awareness();
  InitCommonControls();
  INITCOMMONCONTROLSEX classes{sizeof(INITCOMMONCONTROLSEX), 0xFF};
  InitCommonControlsEx(&classes);
  g_comctl_major = read_common_controls_major();
}

std::string program_command_line(int, char**) {
  // The line as the system keeps it, quotes and all; no rebuilding from argv here.
  return win32::narrow(GetCommandLineW());
}

namespace win32 {

int common_controls_major() { return g_comctl_major; }

HWND application_window() { return g_app_window; }

bool application_ending() { return g_app_ending; }

void follow_main_form(HWND main_form) {
  if (g_app_window == nullptr || GetWindow(main_form, GW_OWNER) != g_app_window) return;
  RECT r{};
  GetWindowRect(main_form, &r);
  // Where the main form is, as wide, no height.
  SetWindowPos(g_app_window, nullptr, r.left, r.top, r.right - r.left, 0,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

void pump() {
  WPARAM code = 0;
  // The quit is left for the loop, which ends on it.
  if (dispatch_waiting(code)) PostQuitMessage(static_cast<int>(code));
}

}  // namespace win32

// The application window lives as long as the application object.
struct Application::Impl {
  Impl() {
    static const wchar_t* const cls =
        win32::register_class(L"RemoteCodesApplication", application_proc);
    if (g_app_window != nullptr) return;
    g_app_window = CreateWindowExW(
        0, cls, L"", WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX,
        GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 0, 0, nullptr,
        nullptr, win32::instance(), nullptr);
  }
  ~Impl() {
    // The application's windows go with it; the forms' records notice.
    if (g_app_window == nullptr) return;
    g_app_ending = true;
    DestroyWindow(g_app_window);
    g_app_window = nullptr;
    g_app_ending = false;
    // The program's windows are gone, and with them every user of the fonts.
    win32::release_fonts();
  }
};

std::shared_ptr<Application::Impl> Application::open(Application&) {
  return std::make_shared<Impl>();
}

void Application::run_loop() {
  WPARAM code = 0;
  do {
    WaitMessage();
  } while (!dispatch_waiting(code));
  win32::drop_posted();
}

void Application::quit() { PostQuitMessage(0); }

void Application::set_icon(const Icon& icon) {
  if (icon.empty() || g_app_window == nullptr) return;
  SendMessageW(g_app_window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon.native()->icon));
  SendMessageW(g_app_window, WM_SETICON, ICON_SMALL,
               reinterpret_cast<LPARAM>(icon.native()->small_icon));
}

}  // namespace platform
