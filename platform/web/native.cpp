// The page's elements as the controls use them: making, numbering, placing, listening, and
// the text in both directions.
#include "platform/web/native.hpp"

#include <emscripten/bind.h>
#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <string>
#include <unordered_map>

#include "core/cp1251.hpp"

using emscripten::val;

// Sends the events of `type` on `target` to the dispatcher below, with the control's number.
// clang-format off
EM_JS(void, rc_listen, (emscripten::EM_VAL target, const char* type, int number), {
  const kind = UTF8ToString(type);
  Emval.toValue(target).addEventListener(kind, (event) => Module.rc_dispatch(number, kind, event));
});

// Calls Module[name] once the page has nothing else to do (or after a second).
EM_JS(void, rc_when_idle, (const char* name), {
  const call = Module[UTF8ToString(name)];
  if (typeof requestIdleCallback === "function") {
    requestIdleCallback(() => call(), { timeout: 1000 });
  } else {
    setTimeout(() => call(), 100);
  }
});

// Elements are made and placed by one call into JavaScript each, where embind's val would
// take several (a name, a lookup and a conversion per property).
EM_JS(emscripten::EM_VAL, rc_make_element, (const char* tag, const char* css_class,
                                            emscripten::EM_VAL parent), {
  const element = document.createElement(UTF8ToString(tag));
  element.className = UTF8ToString(css_class);
  const into = Emval.toValue(parent);
  if (into !== undefined) into.appendChild(element);
  return Emval.toHandle(element);
});

EM_JS(void, rc_place, (emscripten::EM_VAL element, int left, int top, int width, int height), {
  const style = Emval.toValue(element).style;
  style.left = left + "px";
  style.top = top + "px";
  style.width = width + "px";
  style.height = height + "px";
});

// Property sets are one call each too: embind's val would take a handle for the style, one
// for the name and a conversion of the text besides.
EM_JS(void, rc_adopt, (emscripten::EM_VAL element, emscripten::EM_VAL parent, int number), {
  const e = Emval.toValue(element);
  const into = Emval.toValue(parent);
  if (into !== undefined) into.appendChild(e);
  e.dataset.rc = number;
  e.tabIndex = -1;
});

// The data-rc number of the element or of its nearest numbered ancestor; 0 for none.
EM_JS(int, rc_number_of, (emscripten::EM_VAL element), {
  for (let e = Emval.toValue(element); e; e = e.parentElement) {
    if (e.dataset !== undefined && e.dataset.rc !== undefined) return Number(e.dataset.rc);
  }
  return 0;
});

EM_JS(void, rc_set_style, (emscripten::EM_VAL element, const char* property, const char* value), {
  Emval.toValue(element).style[UTF8ToString(property)] = UTF8ToString(value);
});

EM_JS(void, rc_set_text, (emscripten::EM_VAL element, const char* utf8_text), {
  Emval.toValue(element).textContent = UTF8ToString(utf8_text);
});

EM_JS(void, rc_set_attribute, (emscripten::EM_VAL element, const char* name, const char* value), {
  Emval.toValue(element).setAttribute(UTF8ToString(name), UTF8ToString(value));
});

EM_JS(void, rc_toggle_class, (emscripten::EM_VAL element, const char* css_class, bool on), {
  Emval.toValue(element).classList.toggle(UTF8ToString(css_class), on);
});
// clang-format on

namespace platform::web {

namespace {

std::unordered_map<int, NativeWindow*>& registry() {
  static std::unordered_map<int, NativeWindow*> controls;
  return controls;
}

// Events of the page reach C++ here, by the control's number; a control gone in the
// meantime hears nothing.
bool dispatch(int number, std::string type, val event) {
  const auto found = registry().find(number);
  if (found == registry().end() || !found->second->on_event) return false;
  const bool handled = found->second->on_event(type, event);
  if (handled) event.call<void>("preventDefault");
  return handled;
}

EMSCRIPTEN_BINDINGS(rc_dom) { emscripten::function("rc_dispatch", &dispatch); }

}  // namespace

val document() { return val::global("document"); }

val make_element(const char* tag, const char* css_class, const val& parent) {
  return val::take_ownership(rc_make_element(tag, css_class, parent.as_handle()));
}

std::unique_ptr<NativeWindow> adopt(val element, const Control* parent_window) {
  static int created = 0;
  auto native = std::make_unique<NativeWindow>();
  native->number = ++created;
  native->element = element;
  native->client = element;
  val into = val::undefined();
  if (parent_window != nullptr) {
    NativeWindow* parent = parent_window->native();
    native->parent = parent->form;
    into = parent->client;
  }
  // Numbered in data-rc; the program's forms move the focus themselves, so the browser's
  // own Tab order stays out (tabIndex -1).
  rc_adopt(element.as_handle(), into.as_handle(), native->number);
  registry()[native->number] = native.get();
  return native;
}

void forget(const NativeWindow& native) { registry().erase(native.number); }

void listen(NativeWindow& native, const val& target, const char* type) {
  rc_listen(target.as_handle(), type, native.number);
}

void listen(NativeWindow& native, const char* type) { listen(native, native.element, type); }

void when_idle(const char* module_function) { rc_when_idle(module_function); }

val js_text(std::string_view cp1251_text) { return val(cp1251::to_utf8(cp1251_text)); }

void set_style(const val& element, const char* property, const std::string& value) {
  rc_set_style(element.as_handle(), property, value.c_str());
}

void set_text(const val& element, std::string_view cp1251_text) {
  rc_set_text(element.as_handle(), cp1251::to_utf8(cp1251_text).c_str());
}

void set_attribute(const val& element, const char* name, std::string_view cp1251_value) {
  rc_set_attribute(element.as_handle(), name, cp1251::to_utf8(cp1251_value).c_str());
}

void toggle_class(const val& element, const char* css_class, bool on) {
  rc_toggle_class(element.as_handle(), css_class, on);
}

std::string cp1251_text(const val& js_string) {
  return js_string.isString() ? cp1251::from_utf8(js_string.as<std::string>()) : std::string();
}

std::string key_of(const val& event) {
  const val key = event["key"];
  return key.isString() ? key.as<std::string>() : std::string();
}

int int_of(const val& value, int fallback) { return value.isNumber() ? value.as<int>() : fallback; }

std::string css_font(const FontRecord& font) {
  std::string css;
  if ((font.style & 2) != 0) css += "italic ";
  if ((font.style & 1) != 0) css += "bold ";
  // The same pixel height as on the desktop: 8 points at 96 dpi is an 11 px character.
  css += std::to_string(-font_char_height(font.size, 96)) + "px ";
  // "MS Sans Serif" is rarely there: the nearest sans-serif faces with Cyrillic follow it.
  css += "\"" + font.face + "\", Tahoma, \"Liberation Sans\", \"DejaVu Sans\", Arial, sans-serif";
  return css;
}

std::string css_colour(const RgbColour& c) {
  return "rgb(" + std::to_string(c.red) + "," + std::to_string(c.green) + "," +
         std::to_string(c.blue) + ")";
}

std::string css_align(TextAlign alignment) {
  switch (alignment) {
    case TextAlign::kRight:
      return "right";
    case TextAlign::kCentre:
      return "center";
    default:
      return "left";
  }
}

void place(NativeWindow& native) {
  rc_place(native.element.as_handle(), native.left, native.top, native.width, native.height);
  if (native.repaint) native.repaint();
}

NativeWindow* native_of(const val& element) { return native_of(rc_number_of(element.as_handle())); }

NativeWindow* native_of(int number) {
  if (number == 0) return nullptr;
  const auto found = registry().find(number);
  return found != registry().end() ? found->second : nullptr;
}

WindowRef window_ref(const val& element) {
  if (element.isUndefined() || element.isNull()) return {};
  auto impl = std::make_shared<WindowRef::Impl>();
  impl->element = element;
  return WindowRef(std::move(impl));
}

}  // namespace platform::web
