// A screen reader's first question, asked from another process: for each control of the
// visible window titled ARGV[1] that Tab reaches, the name Active Accessibility gives
// (AccessibleObjectFromWindow, then get_accName), one UTF-8 line each; the window's own
// name first. Waits up to 15 s for the window. Exit code 1 when there is none.
#include <windows.h>
// <ole2.h> first: <oleacc.h> needs the COM types.
#include <ole2.h>
#include <oleacc.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

std::string utf8(const wchar_t* text, int length) {
  if (length <= 0) return {};
  std::string out(static_cast<std::size_t>(length) * 4, '\0');
  out.resize(static_cast<std::size_t>(WideCharToMultiByte(
      CP_UTF8, 0, text, length, out.data(), static_cast<int>(out.size()), nullptr, nullptr)));
  return out;
}

std::string accessible_name(HWND window) {
  IAccessible* object = nullptr;
  if (FAILED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT),
                                        __uuidof(IAccessible), reinterpret_cast<void**>(&object))))
    return "<no object>";
  VARIANT self{};
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  BSTR name = nullptr;
  std::string result;
  if (object->get_accName(self, &name) == S_OK && name != nullptr)
    result = utf8(name, static_cast<int>(SysStringLen(name)));
  SysFreeString(name);
  object->Release();
  return result;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) return 2;
  HWND window = nullptr;
  for (int tries = 0; tries < 300 && window == nullptr; ++tries) {
    window = FindWindowW(nullptr, argv[1]);
    if (window != nullptr && !IsWindowVisible(window)) window = nullptr;
    if (window == nullptr) Sleep(50);
  }
  if (window == nullptr) return 1;
  CoInitialize(nullptr);
  std::vector<HWND> focusable;
  EnumChildWindows(
      window,
      [](HWND child, LPARAM out) -> BOOL {
        if ((GetWindowLongPtrW(child, GWL_STYLE) & WS_TABSTOP) != 0)
          reinterpret_cast<std::vector<HWND>*>(out)->push_back(child);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&focusable));
  std::printf("%s\n", accessible_name(window).c_str());
  for (HWND child : focusable) std::printf("%s\n", accessible_name(child).c_str());
  CoUninitialize();
  return 0;
}
