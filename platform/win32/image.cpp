#include "platform/image.hpp"

#include "platform/win32/native.hpp"

namespace platform {
namespace win32 {

// What the panel paints with; kept in the window's record, where the paint handler finds
// it without a window property (a request to Wine's server on every paint). The picture is
// stretched once per size into `stretched` (555 x 115 for the diagram) and every later paint copies
// that.
struct ImageState {
  Bitmap picture;
  bool smooth = false;
  HBITMAP stretched = nullptr;
  int stretched_width = 0;
  int stretched_height = 0;

  void drop_stretched() {
    if (stretched != nullptr) DeleteObject(stretched);
    stretched = nullptr;
    stretched_width = stretched_height = 0;
  }
  ~ImageState() { drop_stretched(); }
};

}  // namespace win32

namespace {

using win32::ImageState;

// The picture stretched to width x height, made now unless it was made for that size.
HBITMAP stretched_picture(ImageState& state, HDC dc, int width, int height) {
  if (state.stretched != nullptr && state.stretched_width == width &&
      state.stretched_height == height)
    return state.stretched;
  state.drop_stretched();
  HBITMAP target = CreateCompatibleBitmap(dc, width, height);
  if (target == nullptr) return nullptr;
  HDC source = CreateCompatibleDC(dc);
  HDC into = CreateCompatibleDC(dc);
  HGDIOBJ old_source = SelectObject(source, win32::bitmap(state.picture));
  HGDIOBJ old_into = SelectObject(into, target);
  // HALFTONE averages the 1115 x 231 diagram down to 555 x 115 without losing the
  // one-pixel traces; it needs the brush origin set after it.
  SetStretchBltMode(into, state.smooth ? HALFTONE : COLORONCOLOR);
  SetBrushOrgEx(into, 0, 0, nullptr);
  StretchBlt(into, 0, 0, width, height, source, 0, 0, state.picture.width(), state.picture.height(),
             SRCCOPY);
  SelectObject(into, old_into);
  SelectObject(source, old_source);
  DeleteDC(into);
  DeleteDC(source);
  state.stretched = target;
  state.stretched_width = width;
  state.stretched_height = height;
  return target;
}

void paint(HWND hwnd) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  RECT client{};
  GetClientRect(hwnd, &client);
  const NativeWindow* record = win32::record_of(hwnd);
  HBRUSH brush = record != nullptr && record->brush != nullptr ? record->brush
                                                               : GetSysColorBrush(COLOR_BTNFACE);
  ImageState* state = record != nullptr ? record->image.get() : nullptr;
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
    const int width = r.right - r.left;
    const int height = r.bottom - r.top;
    if (HBITMAP stretched =
            width > 0 && height > 0 ? stretched_picture(*state, dc, width, height) : nullptr) {
      HDC source = CreateCompatibleDC(dc);
      HGDIOBJ old = SelectObject(source, stretched);
      BitBlt(dc, r.left, r.top, width, height, source, 0, 0, SRCCOPY);
      SelectObject(source, old);
      DeleteDC(source);
    }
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
    case WM_GETOBJECT:
      if (const LRESULT object = win32::accessible_object(hwnd, wparam, lparam)) return object;
      break;
    case WM_NCDESTROY:
      win32::forget(hwnd);
      break;
    default:
      break;
  }
  return DefWindowProcW(hwnd, message, wparam, lparam);
}

const wchar_t* image_class() {
  // A new size moves every pixel of the stretched picture and its bands: the whole window
  // is painted again, not only the part a larger size uncovers (100 x 100 grown to 200 x 100
  // kept the old bands at the left).
  static const wchar_t* const cls =
      win32::register_class(L"RemoteCodesImage", image_proc, CS_HREDRAW | CS_VREDRAW);
  return cls;
}

}  // namespace

Image::Image(Control* parent_window)
    : Control(win32::unmade_child(image_class(), 0, 0, parent_window, false)) {
  native()->image = std::make_shared<ImageState>();
}

void Image::set_picture(const Bitmap& picture) {
  native()->image->picture = picture;
  native()->image->drop_stretched();
  if (HWND w = native()->hwnd) InvalidateRect(w, nullptr, FALSE);
}

void Image::set_smooth_stretching(bool smooth) {
  native()->image->smooth = smooth;
  native()->image->drop_stretched();
  if (HWND w = native()->hwnd) InvalidateRect(w, nullptr, FALSE);
}

void Image::apply_colour(const RgbColour& colour) { Control::apply_colour(colour); }

}  // namespace platform
