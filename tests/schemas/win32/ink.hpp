#pragma once
// How far a control's text reaches when drawn as the control draws it (DrawTextW in the
// control's own font; a static text's with the flags of its style, wrapped at its client
// width) but unclipped, on a white canvas far larger than the control: under Wine the
// measuring calls give less than is drawn, enough to clip "А7" of the pin caption to "А".

#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/win32/native.hpp"

// The DrawTextW flags a static text control of `label`'s style draws its text with.
inline UINT static_format(HWND label) {
  const auto style = static_cast<DWORD>(GetWindowLongPtrW(label, GWL_STYLE));
  const DWORD type = style & SS_TYPEMASK;
  UINT format = DT_EXPANDTABS;
  if (type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT) format |= DT_WORDBREAK;
  if ((style & SS_NOPREFIX) != 0) format |= DT_NOPREFIX;
  return format;
}

// The inked extent of the control's text drawn with `format` from the top-left corner of
// a canvas, wrapped (if `format` wraps) at the control's client width; {0, 0} for no ink.
inline SIZE drawn_ink(HWND label, UINT format) {
  RECT client{};
  GetClientRect(label, &client);
  const int width = 2 * client.right + 100, height = 2 * client.bottom + 100;
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HDC canvas = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateDIBSection(canvas, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (bitmap == nullptr) {
    DeleteDC(canvas);
    return {0, 0};
  }
  HGDIOBJ old_bitmap = SelectObject(canvas, bitmap);
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(label)) + 1, L'\0');
  text.resize(
      static_cast<std::size_t>(GetWindowTextW(label, text.data(), static_cast<int>(text.size()))));

  RECT all{0, 0, width, height};
  FillRect(canvas, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  HGDIOBJ old_font =
      SelectObject(canvas, reinterpret_cast<HFONT>(SendMessageW(label, WM_GETFONT, 0, 0)));
  SetTextColor(canvas, RGB(0, 0, 0));
  SetBkMode(canvas, TRANSPARENT);
  RECT lines{0, 0, client.right, height};  // wraps where the control wraps, never clips
  DrawTextW(canvas, text.c_str(), static_cast<int>(text.size()), &lines, format | DT_NOCLIP);
  GdiFlush();
  SelectObject(canvas, old_font);
  const auto* pixels = static_cast<const uint32_t*>(bits);
  LONG right = 0, bottom = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if ((pixels[y * width + x] & 0xFFFFFFu) != 0xFFFFFFu) {
        right = std::max<LONG>(right, x + 1);
        bottom = std::max<LONG>(bottom, y + 1);
      }
  SelectObject(canvas, old_bitmap);
  DeleteObject(bitmap);
  DeleteDC(canvas);
  return {right, bottom};
}
