#include "platform/image.hpp"

#include <emscripten/bind.h>
#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <cmath>

#include "platform/web/native.hpp"

using emscripten::val;

// Calls Module.rc_resolution_changed whenever the screen's pixel ratio changes (the page
// zoomed, or the window moved to another screen): a media query for the ratio of now stops
// matching, and one for the new ratio is watched instead.
// clang-format off
EM_JS(void, rc_watch_resolution, (), {
  const watch = () => {
    matchMedia("(resolution: " + devicePixelRatio + "dppx)").addEventListener("change", () => {
      Module.rc_resolution_changed();
      watch();
    }, { once: true });
  };
  watch();
});
// clang-format on

// Read from the elements' own styles rather than from the layout: getClientRects here made
// the page lay itself out again for each of the 17 property changes of the pictures while
// the hidden main window was being built.
// clang-format off
EM_JS(bool, rc_on_show, (emscripten::EM_VAL handle), {
  const element = Emval.toValue(handle);
  if (!element.isConnected) return false;
  for (let e = element; e; e = e.parentElement) {
    if (e.style.display === "none") return false;
  }
  return true;
});
// clang-format on

namespace platform {

namespace {

// What the canvas shows; it keeps the drawn pixels, so a paint happens only on a change.
struct Picture {
  Bitmap bitmap;
  bool smooth = false;
  RgbColour colour{240, 240, 240};
};

// Whether the picture is on show, so worth drawing.
bool on_show(const val& element) { return rc_on_show(element.as_handle()); }

void paint(NativeWindow& n, const Picture& picture) {
  val canvas = n.element;
  if (!on_show(canvas)) return;  // drawn when its window is shown
  const bool awaited = !picture.bitmap.empty() && !picture.bitmap.native()->ready();
  if (awaited) web::fetch_awaited_resources();  // wanted now; drawn again when it comes
  if (picture.bitmap.empty() || awaited) {
    // A plain panel is the element's own background: a canvas with no pixels needs no
    // drawing buffer or layer of its own (the main window's two panels, at its start).
    canvas.set("width", 0);
    canvas.set("height", 0);
    return;
  }
  // Drawn in device pixels (1110 x 230 at ratio 2), or a high-DPI screen blurs it.
  const double ratio = val::global("devicePixelRatio").as<double>();
  const int device_width = static_cast<int>(std::lround(n.width * ratio));
  const int device_height = static_cast<int>(std::lround(n.height * ratio));
  canvas.set("width", device_width);
  canvas.set("height", device_height);
  val context = canvas.call<val>("getContext", std::string("2d"));
  context.set("fillStyle", web::css_colour(picture.colour));
  context.call<void>("fillRect", 0, 0, device_width, device_height);
  const PictureRect r =
      picture_rect(n.width, n.height, picture.bitmap.width(), picture.bitmap.height());
  if (r.right <= r.left || r.bottom <= r.top) return;
  context.set("imageSmoothingEnabled", picture.smooth);
  context.set("imageSmoothingQuality", std::string("high"));
  const auto device = [ratio](int v) { return std::lround(v * ratio); };
  context.call<void>("drawImage", picture.bitmap.native()->get(), device(r.left), device(r.top),
                     device(r.right) - device(r.left), device(r.bottom) - device(r.top));
}

std::shared_ptr<Picture> picture_of(Control& control) {
  NativeWindow& n = *control.native();
  if (!n.state) {
    auto picture = std::make_shared<Picture>();
    n.state = picture;
    n.repaint = [&n, picture] { paint(n, *picture); };
  }
  return std::static_pointer_cast<Picture>(n.state);
}

// Every picture on show is drawn again for the new pixel ratio, so the diagram stays sharp
// (1110 x 230 device pixels at ratio 2, 555 x 115 at 1).
EMSCRIPTEN_BINDINGS(rc_image) {
  emscripten::function("rc_resolution_changed", &web::repaint_pictures);
}

}  // namespace

void web::repaint_pictures() {
  const val canvases =
      web::document().call<val>("querySelectorAll", std::string("canvas.rc-image"));
  for (int i = 0; i < canvases["length"].as<int>(); ++i) {
    NativeWindow* image = web::native_of(canvases[i]);
    if (image != nullptr && image->repaint) image->repaint();
  }
}

Image::Image(Control* parent_window)
    : Control(
          web::adopt(web::make_element("canvas", "rc-image", val::undefined()), parent_window)) {
  // A plain panel is no picture to a screen reader; it becomes one with its picture.
  web::set_attribute(native()->element, "role", "presentation");
  web::set_style(native()->element, "backgroundColor", web::css_colour(Picture{}.colour));
  static const bool watching = (rc_watch_resolution(), true);
  (void)watching;
}

void Image::set_picture(const Bitmap& picture) {
  picture_of(*this)->bitmap = picture;
  web::set_attribute(native()->element, "role", picture.empty() ? "presentation" : "img");
  if (!picture.empty() && !picture.native()->ready()) web::fetch_awaited_resources_when_idle();
  native()->repaint();
}

void Image::set_smooth_stretching(bool smooth) {
  picture_of(*this)->smooth = smooth;
  native()->repaint();
}

void Image::apply_colour(const RgbColour& colour) {
  picture_of(*this)->colour = colour;
  web::set_style(native()->element, "backgroundColor", web::css_colour(colour));
  native()->repaint();
}

}  // namespace platform
