#include "platform/image.hpp"

#include "core/convert.hpp"
#include "platform/win32/native.hpp"

namespace platform {

PictureRect picture_rect(int client_width, int client_height, int picture_width,
                         int picture_height) {
  const double w = client_width;
  const double h = client_height;
  const double r = static_cast<double>(picture_height) / picture_width;
  if (h >= w * r) {
    const int t = round_to_integer((h - w * r) / 2);
    return {0, t, client_width, client_height - t};
  }
  const int l = round_to_integer((w - h / r) / 2);
  return {l, 0, client_width - l, client_height};
}

namespace {

// What the panel paints with; kept with the window so the paint handler finds it.
struct ImageState {
  Bitmap picture;
  bool smooth = false;
};

constexpr wchar_t kStateProperty[] = L"remote-codes.image";

ImageState* state_of(HWND hwnd) { return static_cast<ImageState*>(GetPropW(hwnd, kStateProperty)); }

void paint(HWND hwnd) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  RECT client{};
  GetClientRect(hwnd, &client);
  const NativeWindow* record = win32::record_of(hwnd);
  HBRUSH brush = record != nullptr && record->brush != nullptr ? record->brush
                                                               : GetSysColorBrush(COLOR_BTNFACE);
  const ImageState* state = state_of(hwnd);
  if (state == nullptr || state->picture.empty()) {
    FillRect(dc, &client, brush);
  } else {
    const Bitmap& picture = state->picture;
    const PictureRect r =
        picture_rect(client.right, client.bottom, picture.width(), picture.height());
    // The bands the picture leaves uncovered: top and bottom, or left and right.
    const RECT bands[] = {{0, 0, client.right, r.top},
                          {0, r.bottom, client.right, client.bottom},
                          {0, 0, r.left, client.bottom},
                          {r.right, 0, client.right, client.bottom}};
    for (const RECT& band : bands) {
      if (band.right > band.left && band.bottom > band.top) FillRect(dc, &band, brush);
    }
    HDC source = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(source, win32::bitmap(picture));
    // HALFTONE averages the 1115 x 231 diagram down to 555 x 115 without losing the
    // one-pixel traces; it needs the brush origin set after it.
    SetStretchBltMode(dc, state->smooth ? HALFTONE : COLORONCOLOR);
    SetBrushOrgEx(dc, 0, 0, nullptr);
    StretchBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, source, 0, 0, picture.width(),
               picture.height(), SRCCOPY);
    SelectObject(source, old);
    DeleteDC(source);
  }
  EndPaint(hwnd, &ps);
}

LRESULT CALLBACK image_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_ERASEBKGND:
      return 1;  // every pixel is painted in WM_PAINT
    case WM_PAINT:
      paint(hwnd);
      return 0;
    case WM_NCDESTROY: {
      delete state_of(hwnd);
      RemovePropW(hwnd, kStateProperty);
      win32::forget(hwnd);
      break;
    }
    default:
      break;
  }
  return DefWindowProcW(hwnd, message, wparam, lparam);
}

HWND create_image(const Control* parent) {
  static const bool registered = [] {
    WNDCLASSW cls{};
    cls.lpfnWndProc = image_proc;
    cls.hInstance = win32::instance();
    cls.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    cls.lpszClassName = L"RemoteCodesImage";
    return RegisterClassW(&cls) != 0;
  }();
  (void)registered;
  HWND hwnd = win32::create_child(L"RemoteCodesImage", 0, 0, parent);
  if (hwnd != nullptr) SetPropW(hwnd, kStateProperty, new ImageState);
  return hwnd;
}

}  // namespace

Image::Image(Control* parent_window) : Control(win32::adopt(create_image(parent_window))) {}

void Image::set_picture(const Bitmap& picture) {
  HWND w = win32::hwnd(*this);
  if (w == nullptr) return;
  state_of(w)->picture = picture;
  InvalidateRect(w, nullptr, FALSE);
}

void Image::set_smooth_stretching(bool smooth) {
  HWND w = win32::hwnd(*this);
  if (w == nullptr) return;
  state_of(w)->smooth = smooth;
  InvalidateRect(w, nullptr, FALSE);
}

void Image::apply_colour(const RgbColour& colour) { Control::apply_colour(colour); }

}  // namespace platform
