// The floor of the Windows start-up: the same windows and controls as the real program,
// made with plain Windows API calls and no dataflow. The main window (two colour panels,
// three edits, eight labels, twelve drop-down lists of three items, two buttons, a status
// bar) is shown with the edits' first text "Edit" and every box on "0"; a window timer's
// first tick, 10 ms later, as the real program's start-up timer does, puts the first eight
// boxes on "F" and the three codes of 555500 into the edits. With --no-tick the window is
// made settled at once instead. The information window with the stretched diagram and the
// protocol text is made hidden, as the real program makes it. Runs the loop until the
// settled window is painted and prints one line of figures; then times jumper changes done
// the plain way (the three texts put with SetWindowTextW, carets kept) and prints them.

#include <array>
#include <cstring>
#include <cwchar>
#include <span>
#include <string>

#include "bench/floors.hpp"
#include "bench/win32/startup_report.hpp"

namespace {

HINSTANCE g_instance;
HFONT g_font;
HBRUSH g_face, g_window, g_blue, g_green;
HBITMAP g_diagram;
std::array<HWND, 3> g_edits;  // BIN, DEC, HEX
std::array<HWND, 12> g_boxes;
std::array<std::wstring, 3> g_texts;  // what the next WM_TIMER or WM_APP puts in the edits
bool g_settled = false;
constexpr UINT_PTR kStartTick = 1;

// The three code texts of `boxes` (index 0 "0", 1 "F", 2 "1"), ready for SetWindowTextW.
void prepare_texts(const std::array<int, 12>& boxes) {
  bench::CodeTexts t;
  bench::texts_of(bench::code_of(boxes), t);
  const std::array<const char*, 3> narrow = {t.bin, t.dec, t.hex};
  for (std::size_t k = 0; k < 3; ++k)
    g_texts[k].assign(narrow[k], narrow[k] + std::strlen(narrow[k]));
}

// The texts go in; each caret stays where it was, as the real edits keep theirs.
void put_texts() {
  for (std::size_t k = 0; k < 3; ++k) {
    DWORD caret = 0;
    SendMessageW(g_edits[k], EM_GETSEL, reinterpret_cast<WPARAM>(&caret), 0);
    SetWindowTextW(g_edits[k], g_texts[k].c_str());
    SendMessageW(g_edits[k], EM_SETSEL, caret, caret);
  }
}

std::span<const unsigned char> resource(const wchar_t* name, int type) {
  HRSRC found = FindResourceW(g_instance, name, MAKEINTRESOURCEW(type));
  if (found == nullptr) return {};
  const void* bytes = LockResource(LoadResource(g_instance, found));
  return {static_cast<const unsigned char*>(bytes), SizeofResource(g_instance, found)};
}

LRESULT CALLBACK panel_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_PAINT) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT r;
    GetClientRect(hwnd, &r);
    if (g_diagram != nullptr && GetWindowLongPtrW(hwnd, GWLP_USERDATA) == 1) {
      HDC source = CreateCompatibleDC(dc);
      HGDIOBJ old = SelectObject(source, g_diagram);
      SetStretchBltMode(dc, HALFTONE);
      SetBrushOrgEx(dc, 0, 0, nullptr);
      StretchBlt(dc, 0, 0, r.right, r.bottom, source, 0, 0, 1115, 231, SRCCOPY);
      SelectObject(source, old);
      DeleteDC(source);
    } else {
      FillRect(dc, &r, reinterpret_cast<HBRUSH>(GetWindowLongPtrW(hwnd, GWLP_USERDATA)));
    }
    EndPaint(hwnd, &ps);
    return 0;
  }
  return DefWindowProcW(hwnd, message, wparam, lparam);
}

LRESULT CALLBACK form_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_CTLCOLORSTATIC: {
      HWND child = reinterpret_cast<HWND>(lparam);
      HBRUSH brush = reinterpret_cast<HBRUSH>(GetWindowLongPtrW(child, GWLP_USERDATA));
      if (brush == nullptr) brush = g_face;
      LOGBRUSH colour;
      GetObjectW(brush, sizeof colour, &colour);
      SetBkColor(reinterpret_cast<HDC>(wparam), colour.lbColor);
      return reinterpret_cast<LRESULT>(brush);
    }
    case WM_CTLCOLOREDIT:
      return reinterpret_cast<LRESULT>(g_window);
    case WM_SIZE:
      if (HWND bar = FindWindowExW(hwnd, nullptr, STATUSCLASSNAMEW, nullptr))
        SendMessageW(bar, WM_SIZE, 0, 0);
      break;
    case WM_CLOSE:
      ShowWindow(hwnd, SW_HIDE);
      return 0;
    case WM_TIMER:
      if (wparam != kStartTick) break;
      KillTimer(hwnd, kStartTick);
      for (std::size_t k = 0; k < 8; ++k) SendMessageW(g_boxes[k], CB_SETCURSEL, 1, 0);
      put_texts();
      g_settled = true;
      return 0;
    case WM_APP:
      put_texts();
      return 0;
    default:
      break;
  }
  return DefWindowProcW(hwnd, message, wparam, lparam);
}

HWND child(HWND parent, const wchar_t* cls, const wchar_t* text, DWORD style, DWORD ex, int x,
           int y, int w, int h, HBRUSH background = nullptr) {
  HWND hwnd = CreateWindowExW(ex, cls, text, style | WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, x, y,
                              w, h, parent, nullptr, g_instance, nullptr);
  SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(g_font), FALSE);
  // A new child goes to the bottom of its siblings; on top, as in the real program, the
  // labels and boxes lie above the panels made before them.
  SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  if (background != nullptr)
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(background));
  return hwnd;
}

// A label sized to its text plus one pixel, as the autosized labels are.
void label(HWND parent, const wchar_t* text, int x, int y, HBRUSH background) {
  HWND hwnd =
      child(parent, L"STATIC", text, SS_LEFTNOWORDWRAP | SS_NOPREFIX, 0, x, y, 10, 10, background);
  HDC dc = GetDC(hwnd);
  HGDIOBJ old = SelectObject(dc, g_font);
  SIZE size;
  GetTextExtentPoint32W(dc, text, static_cast<int>(wcslen(text)), &size);
  SelectObject(dc, old);
  ReleaseDC(hwnd, dc);
  SetWindowPos(hwnd, nullptr, 0, 0, size.cx + 1, size.cy + 1, SWP_NOMOVE | SWP_NOZORDER);
}

HWND form(const wchar_t* caption, DWORD style, HWND owner, int width, int height) {
  return CreateWindowExW(0, L"PlainForm", caption, style | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                         (GetSystemMetrics(SM_CXSCREEN) - width) / 2,
                         (GetSystemMetrics(SM_CYSCREEN) - height) / 2, width, height, owner,
                         nullptr, g_instance, nullptr);
}

}  // namespace

int main(int argc, char** argv) {
  const bool tick = !(argc > 1 && std::strcmp(argv[1], "--no-tick") == 0);
  const bench::StartMark at_main;
  bench::Phases phases(at_main);
  g_instance = GetModuleHandleW(nullptr);
  INITCOMMONCONTROLSEX classes{sizeof classes, 0xFF};
  InitCommonControlsEx(&classes);
  WNDCLASSW cls{};
  cls.lpfnWndProc = form_proc;
  cls.hInstance = g_instance;
  cls.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));
  cls.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  cls.lpszClassName = L"PlainForm";
  RegisterClassW(&cls);
  cls.lpfnWndProc = panel_proc;
  cls.hbrBackground = nullptr;
  cls.lpszClassName = L"PlainPanel";
  RegisterClassW(&cls);

  HDC screen = GetDC(nullptr);
  g_font = CreateFontW(-((8 * GetDeviceCaps(screen, LOGPIXELSY) + 36) / 72), 0, 0, 0, FW_NORMAL, 0,
                       0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"MS Sans Serif");
  ReleaseDC(nullptr, screen);
  g_face = GetSysColorBrush(COLOR_BTNFACE);
  g_window = GetSysColorBrush(COLOR_WINDOW);
  g_blue = CreateSolidBrush(RGB(166, 202, 240));
  g_green = CreateSolidBrush(RGB(192, 220, 192));

  HWND main_window = form(L"Коды протокола 2260/2262/2264/1527",
                          WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, nullptr, 545, 235);
  HICON icon = LoadIconW(g_instance, L"ICON0");
  SendMessageW(main_window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
  child(main_window, L"PlainPanel", L"", 0, 0, 10, 35, 325, 70, g_blue);
  child(main_window, L"PlainPanel", L"", 0, 0, 340, 35, 185, 70, g_green);
  const DWORD edit_style = ES_AUTOHSCROLL | ES_CENTER | WS_TABSTOP;
  const std::array<int, 12> settled = {1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0};
  prepare_texts(settled);
  const auto first_text = [&](std::size_t k) { return tick ? L"Edit" : g_texts[k].c_str(); };
  g_edits[0] =
      child(main_window, L"EDIT", first_text(0), edit_style, WS_EX_CLIENTEDGE, 10, 145, 160, 20);
  label(main_window, L"Перемычки на PT2260/2262/2264", 10, 10, g_face);
  label(main_window, L"Передаваемый код BIN", 30, 120, g_face);
  g_edits[1] = child(main_window, L"EDIT", first_text(1), edit_style | ES_READONLY,
                     WS_EX_CLIENTEDGE, 210, 145, 140, 20);
  label(main_window, L"Передаваемый код DEC", 215, 120, g_face);
  g_edits[2] = child(main_window, L"EDIT", first_text(2), edit_style | ES_READONLY,
                     WS_EX_CLIENTEDGE, 385, 145, 140, 20);
  label(main_window, L"Передаваемый код HEX", 390, 120, g_face);
  label(main_window, L"Адрес пульта", 140, 85, g_blue);
  label(main_window, L"Код кнопки", 390, 85, g_green);
  const std::array<int, 12> lefts = {15, 55, 95, 135, 175, 215, 255, 295, 346, 391, 436, 481};
  for (int k = 0; k < 12; ++k) {
    HWND box = child(main_window, L"COMBOBOX", L"",
                     CBS_DROPDOWNLIST | CBS_AUTOHSCROLL | CBS_HASSTRINGS | WS_VSCROLL | WS_TABSTOP,
                     0, lefts[k], 60, 35, 21);
    for (const wchar_t* item : {L"0", L"F", L"1"})
      SendMessageW(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    SendMessageW(box, CB_SETMINVISIBLE, 3, 0);
    SendMessageW(box, CB_SETCURSEL, tick ? 0 : settled[k], 0);
    g_boxes[k] = box;
  }
  HWND bar = CreateWindowExW(0, STATUSCLASSNAMEW, L"", WS_CHILD | WS_VISIBLE | CCS_BOTTOM, 0, 0, 0,
                             0, main_window, nullptr, g_instance, nullptr);
  SendMessageW(bar, SB_SIMPLE, TRUE, 0);
  SendMessageW(bar, SB_SETTEXTW, SB_SIMPLEID, reinterpret_cast<LPARAM>(L"\tremote-codes project"));
  RECT bar_rect;
  GetWindowRect(bar, &bar_rect);
  SetWindowPos(main_window, nullptr, 0, 0, 545, 235 + (bar_rect.bottom - bar_rect.top),
               SWP_NOMOVE | SWP_NOZORDER);
  child(main_window, L"BUTTON", L"О протоколе", BS_PUSHBUTTON | WS_TABSTOP, 0, 445, 180, 80, 20);
  child(main_window, L"BUTTON", L"Сгенерировать случайный код SC1527",
        BS_PUSHBUTTON | BS_MULTILINE | WS_TABSTOP, 0, 10, 180, 230, 20);
  label(main_window,
        L"А0          А1        А2         А3          А4        А5         А6         А7", 25, 40,
        g_blue);
  label(main_window, L"А8/D3    А9/D2    А10/D1   A11/D0", 346, 40, g_green);

  // The information window, made hidden with its picture and text.
  HWND about = form(L"О протоколах 2260/2262/2264/1527", WS_POPUP | WS_CAPTION | WS_SYSMENU,
                    main_window, 585, 375);
  const auto dib = resource(L"BITMAP0", 2);
  if (dib.size() > 40) {
    BITMAPINFO info{};
    std::memcpy(&info.bmiHeader, dib.data(), sizeof(BITMAPINFOHEADER));
    void* pixels = nullptr;
    g_diagram = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
    std::memcpy(pixels, dib.data() + 40, dib.size() - 40);
  }
  HWND picture = child(about, L"PlainPanel", L"", 0, 0, 10, 10, 555, 115);
  SetWindowLongPtrW(picture, GWLP_USERDATA, 1);
  const auto text = resource(L"STR1", 100);
  std::wstring wide(text.size(), L'\0');
  wide.resize(static_cast<std::size_t>(MultiByteToWideChar(
      1251, 0, reinterpret_cast<const char*>(text.data()), static_cast<int>(text.size()),
      wide.data(), static_cast<int>(wide.size()))));
  child(about, L"STATIC", wide.c_str(), SS_LEFT | SS_NOPREFIX, 0, 10, 135, 555, 205);

  phases.mark("windows");
  ShowWindow(main_window, SW_SHOW);
  UpdateWindow(main_window);
  phases.mark("shown");
  if (tick) {
    SetTimer(main_window, kStartTick, 10, nullptr);
    while (!g_settled) {
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
      bench::drain();
    }
    UpdateWindow(main_window);
  }
  bench::drain();
  phases.mark("settled");
  bench::print_startup_report(tick ? "plain" : "plain_no_tick", at_main);
  phases.print(tick ? "plain" : "plain_no_tick");

  bench::JumperCycle cycle;
  const double jumper_us = bench::posted_message_us(
      72,
      [&](int) {
        const int k = cycle.next_box();
        SendMessageW(g_boxes[static_cast<std::size_t>(k)], CB_SETCURSEL, cycle.boxes[k], 0);
        prepare_texts(cycle.boxes);
        PostMessageW(main_window, WM_APP, 0, 0);
      },
      [&](int) {
        wchar_t shown[16] = {};
        GetWindowTextW(g_edits[2], shown, 16);
        return g_texts[2] == shown;
      });
  bench::print_jumper_report(tick ? "plain" : "plain_no_tick", jumper_us);
  return jumper_us < 0 ? 1 : 0;
}
