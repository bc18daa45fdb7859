// The resources the page's module leaves out: the 1 MB diagram, three quarters of the module
// with gzip, would keep the page from starting until all of it is in. Each comes
// from its file beside the page, fetched once the page is idle after its start, or at once
// when a picture on show wants it, and joins the store for the rest of the page's life.

#include <emscripten/bind.h>
#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/dib.hpp"
#include "platform/web/native.hpp"
#include "res/embedded_store.hpp"
#include "res/resources.hpp"

using emscripten::val;

// Fetches `file` and hands its bytes to Module.rc_resource_came, or tells
// Module.rc_resource_failed; a server's error page is no resource.
// clang-format off
EM_JS(void, rc_fetch_resource, (int type, const char* name, const char* file), {
  const what = UTF8ToString(name);
  const where = UTF8ToString(file);
  fetch(where, { credentials: "same-origin" })
    .then((response) => response.ok ? response.arrayBuffer() : Promise.reject(response.status))
    .then((bytes) => Module.rc_resource_came(type, what, new Uint8Array(bytes)),
          (reason) => {
            console.warn("remote-codes: " + where + " could not be fetched (" + reason + ")");
            Module.rc_resource_failed();
          });
});
// clang-format on

namespace platform {

namespace {

int g_in_flight = 0;
bool g_idle_planned = false;
// A fetch failed, or brought what is no resource (an empty reply, another format): the
// files are not asked for again until a window is next shown, so a picture that redraws
// does not ask at each redraw.
bool g_failed = false;

void failed() {
  --g_in_flight;
  g_failed = true;
}

void came(int type, const std::string& name, const val& bytes) {
  const std::size_t size = web::int_of(bytes["length"]);
  auto data = std::make_unique<uint8_t[]>(size);
  val(emscripten::typed_memory_view(size, data.get())).call<void>("set", bytes);
  const std::span<const uint8_t> given{data.get(), size};
  if (size == 0 || (type == res::type::bitmap && !bitmap_shape(given))) {
    failed();
    return;
  }
  // Kept for the page's life, as a resource inside the module would be: each resource
  // comes once, as the store takes only what it still awaits.
  static std::vector<std::unique_ptr<uint8_t[]>> kept;
  res::supply(static_cast<uint16_t>(type), name, given);
  kept.push_back(std::move(data));
  --g_in_flight;
  web::repaint_pictures();
}

EMSCRIPTEN_BINDINGS(rc_awaited) {
  emscripten::function("rc_resource_came", &came);
  emscripten::function("rc_resource_failed", &failed);
  emscripten::function("rc_fetch_awaited", &web::fetch_awaited_resources);
}

}  // namespace

void web::fetch_awaited_resources() {
  g_idle_planned = false;
  if (g_in_flight > 0 || g_failed) return;
  for (const res::Apart& apart : res::apart()) {
    if (!res::awaits(apart.type, apart.name)) continue;
    ++g_in_flight;
    rc_fetch_resource(apart.type, std::string(apart.name).c_str(), std::string(apart.file).c_str());
  }
}

void web::retry_awaited_resources() { g_failed = false; }

void web::fetch_awaited_resources_when_idle() {
  if (g_idle_planned || g_in_flight > 0) return;
  g_idle_planned = true;
  web::when_idle("rc_fetch_awaited");
}

}  // namespace platform
