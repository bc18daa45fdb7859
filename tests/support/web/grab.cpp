// The pixel reader on the page: the runner (tests/web/tables.mjs) has the browser take a
// screenshot of the element's box (the DevTools protocol's Page.captureScreenshot, clipped,
// at scale 1), and the page's own image decoder turns the PNG back into pixels.
#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <cmath>
#include <vector>

#include "platform/web/native.hpp"
#include "support/driver.hpp"
#include "support/pixels.hpp"

// The screenshot of the page's rectangle, its red-green-blue-alpha bytes into `out`
// (width * height * 4 of them); false when the browser gave another size.
// clang-format off
EM_ASYNC_JS(bool, rc_driver_grab, (int left, int top, int width, int height, uint8_t* out), {
  const png = await globalThis.rcDriverInput({op: 'grab', x: left, y: top, width, height});
  const bytes = Uint8Array.from(atob(png), (c) => c.charCodeAt(0));
  const bitmap = await createImageBitmap(new Blob([bytes], {type: 'image/png'}),
                                         {colorSpaceConversion: 'none', premultiplyAlpha: 'none'});
  if (bitmap.width !== width || bitmap.height !== height) {
    console.log(`screenshot of ${bitmap.width} x ${bitmap.height}, not ${width} x ${height}`);
    return false;
  }
  const context = new OffscreenCanvas(width, height).getContext('2d');
  context.drawImage(bitmap, 0, 0);
  HEAPU8.set(context.getImageData(0, 0, width, height).data, out);
  return true;
});
// clang-format on

namespace driver {

using emscripten::val;

Pixels grab(const platform::Control& control) {
  pump();
  const platform::NativeWindow& n = *control.native();
  // A form's client area; a control's own box.
  const val& element = n.form != nullptr ? n.client : n.element;
  const platform::Form* window = n.form != nullptr ? n.form : n.parent;
  const auto box = [&element] { return element.call<val>("getBoundingClientRect"); };
  // Another window over the control (the information window lies over the main window's
  // middle) is what the screenshot would show: its own window comes to the front first.
  const val r = box();
  const val hit =
      val::global("document")
          .call<val>("elementFromPoint", r["left"].as<double>() + 1, r["top"].as<double>() + 1);
  if (window != nullptr && (hit.isNull() || !element.call<bool>("contains", hit))) {
    const_cast<platform::Form*>(window)->bring_to_front();
    pump();
  }
  const val at = box();
  Pixels out{static_cast<int>(std::lround(at["width"].as<double>())),
             static_cast<int>(std::lround(at["height"].as<double>())),
             {}};
  if (out.width <= 0 || out.height <= 0) return {};
  std::vector<uint8_t> rgba(static_cast<std::size_t>(out.width) *
                            static_cast<std::size_t>(out.height) * 4);
  if (!rc_driver_grab(static_cast<int>(std::lround(at["left"].as<double>())),
                      static_cast<int>(std::lround(at["top"].as<double>())), out.width, out.height,
                      rgba.data()))
    return {};
  out.rgb.reserve(rgba.size() / 4);
  for (std::size_t i = 0; i < rgba.size(); i += 4)
    out.rgb.push_back({rgba[i], rgba[i + 1], rgba[i + 2]});
  return out;
}

}  // namespace driver
