// The test driver on the web backend, in headless Chromium: every key, click and paste is
// an input event of the browser itself, sent over the DevTools protocol by the runner
// (tests/web/tables.mjs) while the test program waits for it. The program is built with
// Asyncify: a call that needs input or a turn of the page's loop suspends the test, the
// page's own loop runs (delivering the input to the real elements, then the notices and
// timers the handlers posted), and the test resumes where it stopped.
//
// What a page has no counterpart for (a minimise box, the main window's close box, a
// drop-down box stepped by the wheel) ends the test as skipped, with the reason.
#include "support/driver.hpp"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>
#include <emscripten/val.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/combo_box.hpp"
#include "platform/form.hpp"
#include "platform/web/native.hpp"

using emscripten::val;

// clang-format off
// The page's half of the driver. While a request is out, the keys of one press or one typed
// text come in together; the first key that comes while a notice of the keys before it
// waits, and every key event after it, never reach the program (the guard), so that the
// runner can have the notice delivered first and send those keys again. A person's keys
// come that way: the page's loop delivers what one key posted before the next.
// - rcDriverResume(): after the browser has handled a request's keys, where the guard
//   stopped them (-1: nowhere); the notice delivered, and the guard set again.
// - rcDriverSettle(): what one key or text left waiting, delivered.
// - rcDriverPump(): what pump() does, at least two tasks of the page's loop, then on while
//   messages wait (a timer of the page may hold one back by a few milliseconds).
EM_JS(void, rc_driver_install, (), {
  const nextTask = () => new Promise((resolve) => {
    // A message through a channel, which no timer clamping delays.
    const channel = new MessageChannel();
    channel.port1.onmessage = () => resolve();
    channel.port2.postMessage(0);
  });
  let guard = null;
  const modifiers = ['Shift', 'Control', 'Alt', 'Meta'];
  for (const type of ['keydown', 'keypress', 'beforeinput', 'textInput', 'input', 'keyup']) {
    addEventListener(type, (event) => {
      if (guard === null) return;
      if (guard.stopped === null && type === 'keydown' && !modifiers.includes(event.key)) {
        if (guard.keys > 0 && _rc_driver_messages_waiting()) guard.stopped = guard.keys;
        else ++guard.keys;
      }
      if (guard.stopped === null) return;
      event.preventDefault();
      event.stopImmediatePropagation();
    }, true);
  }
  globalThis.rcDriverGuard = (on) => { guard = on ? { keys: 0, stopped: null } : null; };
  globalThis.rcDriverPump = async () => {
    for (let turn = 0; turn < 2 || (_rc_driver_messages_waiting() && turn < 500); ++turn)
      await nextTask();
  };
  globalThis.rcDriverSettle = async () => {
    if (!_rc_driver_messages_waiting()) return;
    _rc_driver_hold_messages(0);
    await globalThis.rcDriverPump();
    _rc_driver_hold_messages(1);
  };
  globalThis.rcDriverResume = async () => {
    const stopped = guard.stopped;
    guard = { keys: 0, stopped: null };
    if (stopped === null) return -1;
    await globalThis.rcDriverSettle();
    return stopped;
  };
});
// Hands a request for input to the runner, the guard set, and waits until the browser has
// handled it.
EM_ASYNC_JS(emscripten::EM_VAL, rc_driver_input, (emscripten::EM_VAL request), {
  globalThis.rcDriverGuard(true);
  try {
    return Emval.toHandle(await globalThis.rcDriverInput(Emval.toValue(request)));
  } finally {
    globalThis.rcDriverGuard(false);
  }
});
EM_ASYNC_JS(void, rc_driver_pump, (), { await globalThis.rcDriverPump(); });
EM_ASYNC_JS(void, rc_driver_sleep, (int milliseconds), {
  await new Promise((resolve) => setTimeout(resolve, milliseconds));
});
// A JavaScript string's UTF-16 units, lone surrogates included, into `out`.
EM_JS(void, rc_driver_units, (emscripten::EM_VAL text, char16_t* out), {
  const s = Emval.toValue(text);
  for (let i = 0; i < s.length; ++i) HEAPU16[(out >> 1) + i] = s.charCodeAt(i);
});
EM_JS(emscripten::EM_VAL, rc_driver_js_text, (const char32_t* points, int count), {
  let s = String();
  for (let i = 0; i < count; ++i) s += String.fromCodePoint(HEAPU32[(points >> 2) + i]);
  return Emval.toHandle(s);
});
// clang-format on

namespace driver {

namespace {

const val& element(const platform::Control& control) { return control.native()->element; }

// One request to the runner. The program's posted messages wait meanwhile: the page's loop
// runs while the browser handles the input, and would deliver a notice the input posted
// before the test reads what the input did; on the desktop only a pump delivers it. Within
// one request of several keys they are delivered between the keys (rcDriverResume), and
// between two requests of one action between_keys does.
val send(const val& request) {
  platform::web::hold_messages(true);
  val answer = val::take_ownership(rc_driver_input(request.as_handle()));
  platform::web::hold_messages(false);
  return answer;
}

// Ends the running test as skipped: the rest of it needs what the page does not have.
[[noreturn]] void skip(const char* reason) {
  [reason] { GTEST_SKIP() << reason; }();
  throw ::testing::AssertionException(
      ::testing::TestPartResult(::testing::TestPartResult::kSkip, __FILE__, __LINE__, reason));
}

std::u16string units(const val& text) {
  std::u16string out(text["length"].as<std::size_t>(), u'\0');
  rc_driver_units(text.as_handle(), out.data());
  return out;
}

val js_text(std::u32string_view points) {
  return val::take_ownership(rc_driver_js_text(points.data(), static_cast<int>(points.size())));
}

// The name the browser's keyboard gives the key.
const char* key_name(Key key) {
  switch (key) {
    case Key::kTab:
      return "Tab";
    case Key::kEnter:
      return "Enter";
    case Key::kSpace:
      return "Space";
    case Key::kEscape:
      return "Escape";
    case Key::kBackspace:
      return "Backspace";
    case Key::kDelete:
      return "Delete";
    case Key::kInsert:
      return "Insert";
    case Key::kLeft:
      return "ArrowLeft";
    case Key::kRight:
      return "ArrowRight";
    case Key::kUp:
      return "ArrowUp";
    case Key::kDown:
      return "ArrowDown";
    case Key::kHome:
      return "Home";
    case Key::kEnd:
      return "End";
    case Key::kPageUp:
      return "PageUp";
    case Key::kPageDown:
      return "PageDown";
  }
  return "";
}

// Between two keys of one action, the page's loop delivers what the first posted, as it
// does between a person's keys.
void between_keys() {
  if (platform::web::messages_waiting()) pump();
}

// `count` presses of one key, with the modifiers held down around them.
void keys(const std::string& key, unsigned modifiers, int count = 1) {
  val request = val::object();
  request.set("op", std::string("keys"));
  request.set("key", key);
  request.set("count", count);
  request.set("shift", (modifiers & kShift) != 0);
  request.set("control", (modifiers & kControl) != 0);
  request.set("alt", (modifiers & kAlt) != 0);
  send(request);
}

const char* arrow(int steps) { return steps > 0 ? "ArrowDown" : "ArrowUp"; }

struct Point {
  double x, y;
};

Point centre(const val& e) {
  const val r = e.call<val>("getBoundingClientRect");
  return {r["left"].as<double>() + r["width"].as<double>() / 2,
          r["top"].as<double>() + r["height"].as<double>() / 2};
}

// A window lying under another where the pointer is to go is brought to the front first,
// as a person would bring it up before clicking into it: a page has no taskbar to do it
// with, and the information window, centred and larger, covers the whole main window.
// A window its owner cannot be raised above (an owned window stays over its owner) is
// moved out of the way instead, as a person would drag it aside: the page lets the pointer
// through it until the click is done (click_at).
std::vector<val>& stepped_aside() {
  static std::vector<val> windows;
  return windows;
}

void uncover(const val& target, const platform::Form* form, Point at) {
  const val document = val::global("document");
  const auto covered = [&] {
    const val hit = document.call<val>("elementFromPoint", at.x, at.y);
    return hit.isNull() || !target.call<bool>("contains", hit) ? hit : val::undefined();
  };
  if (form != nullptr && !covered().isUndefined())
    const_cast<platform::Form*>(form)->bring_to_front();
  for (val hit = covered(); !hit.isUndefined() && !hit.isNull(); hit = covered()) {
    const val window = hit.call<val>("closest", std::string(".rc-form"));
    if (window.isNull() || window.call<bool>("contains", target)) break;
    window["style"].set("pointerEvents", std::string("none"));
    stepped_aside().push_back(window);
  }
}

const platform::Form* window_of(const platform::Control& control) {
  return control.native()->form != nullptr ? control.native()->form : control.native()->parent;
}

// A mouse request at a point; the windows stepped aside for it take the pointer again after.
void mouse_at(const std::string& op, Point at, val request = val::object()) {
  request.set("op", op);
  request.set("x", at.x);
  request.set("y", at.y);
  send(request);
  for (const val& window : stepped_aside()) window["style"].set("pointerEvents", std::string(""));
  stepped_aside().clear();
}

void click_at(Point at) { mouse_at("click", at); }

bool on_show(const val& e) {
  if (!e["isConnected"].isTrue()) return false;
  const val window = val::global("window");
  for (val at = e; !at.isNull() && !at.isUndefined(); at = at["parentElement"]) {
    if (window.call<val>("getComputedStyle", at)["display"].as<std::string>() == "none")
      return false;
  }
  return true;
}

// The form's caption bar when it shows one: a page's main window has none, the tab's own
// title stands for it.
val shown_caption(const platform::Form& form) {
  const val caption = element(form).call<val>("querySelector", std::string(".rc-caption"));
  return !caption.isNull() && on_show(caption) ? caption : val::null();
}

}  // namespace

void start() { rc_driver_install(); }

// At least two tasks, so that what the first one's messages posted is delivered too.
void pump() { rc_driver_pump(); }

bool pump_until(const std::function<bool()>& done, int milliseconds) {
  const double until = emscripten_get_now() + milliseconds;
  while (!done()) {
    if (emscripten_get_now() > until) return false;
    rc_driver_sleep(5);
  }
  return true;
}

void press(Key key, unsigned modifiers, int count) {
  if (count > 0) keys(key_name(key), modifiers, count);
}

void press_letter(char letter, unsigned modifiers) { keys(std::string(1, letter), modifiers); }

void type(std::u32string_view characters) {
  val request = val::object();
  request.set("op", std::string("type"));
  request.set("text", js_text(characters));
  send(request);
}

void paste(std::u32string_view text, bool shift_insert) {
  val request = val::object();
  request.set("op", std::string("paste"));
  request.set("text", js_text(text));
  request.set("shiftInsert", shift_insert);
  send(request);
}

void click(const platform::Control& control) {
  const Point at = centre(element(control));
  uncover(element(control), window_of(control), at);
  click_at(at);
}

void focus(const platform::Control& control) { element(control).call<void>("focus"); }

void pick_by_mouse(const platform::ComboBox& box, int index) {
  // The click opens the browser's own list, which lies outside the page: no click of the
  // page reaches its items, so the item is reached with the arrows and taken with Enter.
  click(box);
  const int from = selected(box);
  between_keys();
  keys(arrow(index - from), kNoModifier, std::abs(index - from));
  between_keys();
  keys("Enter", kNoModifier);
}

void pick_by_keys(const platform::ComboBox& box, int index) {
  focus(box);
  const int from = selected(box);
  if (index != from) keys(arrow(index - from), kNoModifier, std::abs(index - from));
}

void pick_in_opened_list(const platform::ComboBox& box, int steps, bool take) {
  click(box);
  between_keys();
  keys(arrow(steps), kNoModifier, std::abs(steps));
  between_keys();
  keys(take ? "Enter" : "Escape", kNoModifier);
}

void hover_in_opened_list(const platform::ComboBox&, int) {
  skip("the browser's own list lies outside the page: no pointer of the page reaches it");
}

void wheel(const platform::ComboBox& box, bool up) {
  const Point at = centre(element(box));
  uncover(element(box), window_of(box), at);
  val request = val::object();
  request.set("op", std::string("wheel"));
  request.set("x", at.x);
  request.set("y", at.y);
  request.set("deltaY", up ? -120 : 120);
  send(request);
  for (const val& window : stepped_aside()) window["style"].set("pointerEvents", std::string(""));
  stepped_aside().clear();
}

bool wheel_steps_closed_box() { return false; }

int selected(const platform::ComboBox& box) { return element(box)["selectedIndex"].as<int>(); }

std::u16string text(const platform::Control& control) {
  const val& e = element(control);
  const std::string tag = e["tagName"].as<std::string>();
  if (tag == "INPUT") return units(e["value"]);
  if (tag == "SELECT") {
    const int index = e["selectedIndex"].as<int>();
    return index < 0 ? std::u16string() : units(e["options"][index]["text"]);
  }
  if (control.native()->form != nullptr)
    return units(e.call<val>("querySelector", std::string(".rc-title"))["textContent"]);
  return units(e["textContent"]);
}

Selection selection(const platform::Control& edit) {
  const val& e = element(edit);
  if (e["selectionStart"].isNull() || e["selectionStart"].isUndefined()) return {0, 0};
  return {e["selectionStart"].as<int>(), e["selectionEnd"].as<int>()};
}

namespace {

// The name and value the browser's accessibility tree gives the element, which is what a
// screen reader reads (asked over the DevTools protocol).
val accessible(const platform::Control& control) {
  val request = val::object();
  request.set("op", std::string("accessible"));
  request.set("number", control.native()->number);
  return send(request);
}

}  // namespace

std::u16string accessible_name(const platform::Control& control) {
  return units(accessible(control)["name"]);
}

std::u16string accessible_value(const platform::Control& control) {
  return units(accessible(control)["value"]);
}

bool has_focus(const platform::Control& control) {
  const val focused = val::global("document")["activeElement"];
  // A window holds the focus itself in its client area (Form::set_focus).
  return focused.strictlyEquals(element(control)) ||
         (control.native()->form != nullptr && focused.strictlyEquals(control.native()->client));
}

bool focus_in(const platform::Form& form) {
  return element(form).call<bool>("contains", val::global("document")["activeElement"]);
}

bool shown(const platform::Control& control) { return on_show(element(control)); }

// Runs `measure` with the control's window laid out: a hidden window is laid out unseen
// for it (visibility: hidden), as a desktop window has its geometry before it is shown.
template <class Measure>
auto laid_out(const platform::Control& control, Measure measure) {
  const val window = val::global("window");
  val hidden = val::null();
  for (val at = element(control); !at.isNull() && !at.isUndefined(); at = at["parentElement"]) {
    if (window.call<val>("getComputedStyle", at)["display"].as<std::string>() == "none") {
      hidden = at;
      break;
    }
  }
  if (hidden.isNull()) return measure();
  val style = hidden["style"];
  const val display = style["display"];
  const val visibility = style["visibility"];
  style.set("visibility", std::string("hidden"));
  style.set("display", std::string());
  const auto measured = measure();
  style.set("display", display);
  style.set("visibility", visibility);
  return measured;
}

Rect rect(const platform::Control& control) {
  const val box =
      laid_out(control, [&] { return element(control).call<val>("getBoundingClientRect"); });
  double left = box["left"].as<double>();
  double top = box["top"].as<double>();
  // A control's in its window's client area; a form's on the page, the page's screen.
  if (control.native()->form == nullptr && control.native()->parent != nullptr) {
    const val client = laid_out(control, [&] {
      return control.native()->parent->native()->client.call<val>("getBoundingClientRect");
    });
    left -= client["left"].as<double>();
    top -= client["top"].as<double>();
  }
  return {static_cast<int>(std::lround(left)), static_cast<int>(std::lround(top)),
          static_cast<int>(std::lround(box["width"].as<double>())),
          static_cast<int>(std::lround(box["height"].as<double>()))};
}

Size text_extent(const platform::Control& control) {
  // The rectangle the browser lays the text out in, one line (the labels are white-space:
  // pre), wherever the control clips it.
  val range = val::global("document").call<val>("createRange");
  range.call<void>("selectNodeContents", element(control));
  const val box = laid_out(control, [&] { return range.call<val>("getBoundingClientRect"); });
  return {static_cast<int>(std::ceil(box["width"].as<double>())),
          static_cast<int>(std::ceil(box["height"].as<double>()))};
}

void close(const platform::Form& form) {
  if (shown_caption(form).isNull())
    skip("a page's main window has no close box: the tab's own close ends the page");
  const val close_box = element(form).call<val>("querySelector", std::string(".rc-close"));
  const Point at = centre(close_box);
  uncover(close_box, &form, at);
  click_at(at);
}

void drag(const platform::Form& form, int dx, int dy) {
  const val caption = shown_caption(form);
  if (caption.isNull()) skip("a page's main window has no caption bar: it is the page itself");
  const val box = caption.call<val>("getBoundingClientRect");
  const Point at{box["left"].as<double>() + 8,
                 box["top"].as<double>() + box["height"].as<double>() / 2};
  uncover(caption, &form, at);
  val request = val::object();
  request.set("dx", dx);
  request.set("dy", dy);
  mouse_at("drag", at, request);
}

void minimise(const platform::Form&) { skip("a page has no minimised windows"); }
void restore(const platform::Form&) { skip("a page has no minimised windows"); }
bool minimised(const platform::Form&) { skip("a page has no minimised windows"); }

void activate(const platform::Form& form) {
  // A click where the window shows none of its controls: its caption, or else a free
  // corner of its client area.
  const val caption = shown_caption(form);
  if (!caption.isNull()) {
    const val box = caption.call<val>("getBoundingClientRect");
    const Point at{box["left"].as<double>() + 8,
                   box["top"].as<double>() + box["height"].as<double>() / 2};
    uncover(caption, &form, at);
    click_at(at);
    return;
  }
  const val client = form.native()->client;
  const val box = client.call<val>("getBoundingClientRect");
  const double left = box["left"].as<double>();
  const double top = box["top"].as<double>();
  const double right = left + box["width"].as<double>() - 2;
  const double bottom = top + box["height"].as<double>() - 2;
  const val document = val::global("document");
  const auto free_corner = [&](Point& at) {
    for (const Point corner : {Point{left + 2, top + 2}, Point{right, top + 2},
                               Point{left + 2, bottom}, Point{right, bottom}}) {
      if (document.call<val>("elementFromPoint", corner.x, corner.y).strictlyEquals(client)) {
        at = corner;
        return true;
      }
    }
    return false;
  };
  Point at{};
  if (!free_corner(at)) {
    uncover(client, &form, {left + 2, top + 2});
    if (!free_corner(at)) {
      ADD_FAILURE() << "every corner of the window's client area holds a control";
      return;
    }
  }
  click_at(at);
}

bool active(const platform::Form& form) {
  const val document = val::global("document");
  return document.call<bool>("hasFocus") &&
         element(form).call<bool>("contains", document["activeElement"]);
}

namespace {

Role role_named(const val& role) {
  if (role.isUndefined() || role.isNull()) return Role::kNone;
  const std::string name = role.as<std::string>();
  if (name == "textbox") return Role::kEdit;
  if (name == "combobox") return Role::kComboBox;
  if (name == "button") return Role::kButton;
  return Role::kOther;
}

}  // namespace

Role accessible_role(const platform::Control& control) {
  return role_named(accessible(control)["role"]);
}

Spoken spoken_focus() {
  val request = val::object();
  request.set("op", std::string("spokenFocus"));
  const val answer = send(request);
  if (answer.isNull()) return {{}, {}, Role::kNone};
  return {units(answer["name"]), units(answer["value"]), role_named(answer["role"])};
}

void commit_text(std::u32string_view text) {
  val request = val::object();
  request.set("op", std::string("commit"));
  request.set("text", js_text(text));
  send(request);
}

bool drops_text() { return true; }

void drop_text(const platform::Control& control, std::u32string_view text) {
  const Point at = centre(element(control));
  uncover(element(control), window_of(control), at);
  val request = val::object();
  request.set("op", std::string("drop"));
  request.set("x", at.x);
  request.set("y", at.y);
  request.set("text", js_text(text));
  send(request);
  for (const val& window : stepped_aside()) window["style"].set("pointerEvents", std::string(""));
  stepped_aside().clear();
}

}  // namespace driver

// For the page's half of the driver (rc_driver_install), which calls them while the test
// waits: plain exports, since an Embind function called then answers with a promise of
// Asyncify's in place of its value.
extern "C" {
EMSCRIPTEN_KEEPALIVE int rc_driver_messages_waiting() {
  return platform::web::messages_waiting() ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE void rc_driver_hold_messages(int hold) {
  platform::web::hold_messages(hold != 0);
}
}
