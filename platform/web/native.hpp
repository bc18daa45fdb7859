#pragma once
// The web backend's side of the platform interface: what a control, a picture and a window
// reference are made of in the browser. Every control is one element of the page, reached
// through embind's `val`; its events come back through one dispatcher by the control's
// number. Only the backend and the browser tests' driver include this.

#include <emscripten/val.h>

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/control.hpp"
#include "platform/form.hpp"
#include "platform/picture.hpp"
#include "platform/text_align.hpp"

namespace platform {

class Form;

// An event of the page reaches its handler; true keeps the browser's own action from
// happening (preventDefault).
using EventHandler = std::function<bool(const std::string& type, const emscripten::val& event)>;

struct NativeWindow {
  emscripten::val element = emscripten::val::undefined();
  // The element that holds child controls: a form's client area, else the element itself.
  emscripten::val client = emscripten::val::undefined();
  int number = 0;          // creation order, which Tab navigation follows
  Form* form = nullptr;    // set when the element is a form's window
  Form* parent = nullptr;  // the form the control lies in
  bool tab_stop = false;   // edits, boxes and buttons take the focus; labels and panels do not
  int left = 0, top = 0, width = 0, height = 0;
  EventHandler on_event;
  // Draws the element again after a change of size, or when its form is shown.
  std::function<void()> repaint;
  std::shared_ptr<void> state;  // what a kind of control keeps beside its element
};

// A picture made from 32-bit bottom-up rows: an off-screen canvas of the same size.
struct NativeImage {
  mutable int width = 0;
  mutable int rows = 0;
  bool alpha = false;
  mutable std::span<const uint8_t> source;  // the rows, while they are still unread
  mutable emscripten::val canvas = emscripten::val::undefined();
  // The bitmap resource this picture is, while the page has not been given it yet.
  mutable std::string awaited;

  // Whether there is something to draw: false while the awaited resource has not come (or
  // came malformed); once it has, the picture takes its size and rows.
  bool ready() const;
  // The canvas, made from the rows on first use: the diagram's 1 MB is read only when its
  // window is first shown. Only for a ready picture.
  const emscripten::val& get() const;
};

struct WindowRef::Impl {
  emscripten::val element = emscripten::val::undefined();
};

namespace web {

// The close box's name for a screen reader, in the program's language.
inline constexpr char kCloseName[] = "Закрыть";

emscripten::val document();
// A new element of `tag` with the class `css_class`, inside `parent` when it is defined.
emscripten::val make_element(const char* tag, const char* css_class, const emscripten::val& parent);
// A control's record for `element` under `parent_window`, numbered in creation order.
std::unique_ptr<NativeWindow> adopt(emscripten::val element, const Control* parent_window);
// Takes the record out of event delivery; the control is going.
void forget(const NativeWindow& native);
// Sends the element's events of `type` to the control's `on_event`.
void listen(NativeWindow& native, const char* type);
void listen(NativeWindow& native, const emscripten::val& target, const char* type);

// Windows-1251 bytes to a JavaScript string and back (characters outside the code page
// become '?').
emscripten::val js_text(std::string_view cp1251_text);
std::string cp1251_text(const emscripten::val& js_string);
// Values read from the page's events, checked before use: a synthetic event or an input
// method may leave any of them out. The key's name, or "" when there is none; a number, or
// `fallback` when the value is not one.
std::string key_of(const emscripten::val& event);
int int_of(const emscripten::val& value, int fallback = 0);
// One call into JavaScript each: element.style[property] = value; its textContent and an
// attribute from Windows-1251 text; a class on or off.
void set_style(const emscripten::val& element, const char* property, const std::string& value);
void set_text(const emscripten::val& element, std::string_view cp1251_text);
void set_attribute(const emscripten::val& element, const char* name, std::string_view cp1251_value);
void toggle_class(const emscripten::val& element, const char* css_class, bool on);

// The CSS font of the program's one font record: 11 px at 96 dpi.
std::string css_font(const FontRecord& font);
std::string css_colour(const RgbColour& colour);
std::string css_align(TextAlign alignment);
void place(NativeWindow& native);

WindowRef window_ref(const emscripten::val& element);
// Whether messages posted to the loop wait for their task: the browser tests' driver
// pumps until none do.
bool messages_waiting();
// Holds back the posted messages (true) until released (false): while the browser handles
// the driver's input, the page's loop would otherwise deliver a notice the input posted
// before the test reads what the input did, which a desktop test's input never lets happen.
void hold_messages(bool hold);
// A form went from hidden to visible.
void form_shown(Form& form);
// The control or form behind an element of the page, or nullptr.
NativeWindow* native_of(const emscripten::val& element);
// The control or form of that number (an element's data-rc), or nullptr.
NativeWindow* native_of(int number);

// Calls the bound function Module[module_function] once the page is idle (at most a
// second on): work the page's start need not wait for.
void when_idle(const char* module_function);
// Every picture on show drawn again (its bytes came, or the screen's pixel ratio changed).
void repaint_pictures();
// Fetches the resources the store awaits from their files beside the page, once it is
// idle after its start (when_idle) or at once, each fetch once at a time; a picture on
// show is drawn again as each comes. After a failed fetch (or an empty or malformed reply)
// nothing is fetched until retry_awaited_resources(), which a window's showing calls.
void fetch_awaited_resources();
void fetch_awaited_resources_when_idle();
void retry_awaited_resources();

}  // namespace web
}  // namespace platform
