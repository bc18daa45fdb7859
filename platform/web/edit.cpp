#include "platform/edit.hpp"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cctype>

#include "platform/web/native.hpp"

using emscripten::val;

// The place in the field's text nearest to the point (x, y) of the page's viewport: where
// a drop there puts its text, measured with the field's font (the browser's
// caretPositionFromPoint gives 0 anywhere in a field).
// clang-format off
EM_JS(int, rc_caret_at, (emscripten::EM_VAL handle, double x, double y), {
  const input = Emval.toValue(handle);
  const text = input.value;
  const style = getComputedStyle(input);
  const context = document.createElement("canvas").getContext("2d");
  context.font = style.font;
  const box = input.getBoundingClientRect();
  const inner = input.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
  const whole = context.measureText(text).width;
  let shift = 0;
  if (whole < inner && (style.textAlign === "right" || style.textAlign === "end")) shift = inner - whole;
  if (whole < inner && style.textAlign === "center") shift = (inner - whole) / 2;
  const along = x - box.left - input.clientLeft - parseFloat(style.paddingLeft) + input.scrollLeft - shift;
  let best = 0;
  let distance = Infinity;
  for (let i = 0; i <= text.length; ++i) {
    const d = Math.abs(context.measureText(text.slice(0, i)).width - along);
    if (d < distance) { distance = d; best = i; }
  }
  return best;
});

// The first `count` UTF-16 units of a string, copied to `units`; returns the string's length.
EM_JS(int, rc_utf16_units, (emscripten::EM_VAL handle, char16_t* units, int count), {
  const text = Emval.toValue(handle);
  for (let i = 0; i < Math.min(count, text.length); ++i) HEAPU16[(units >> 1) + i] = text.charCodeAt(i);
  return text.length;
});
// A text field without spelling marks or the browser's suggestions; a phone brings up its
// digits keyboard for it, as the program's one editable field takes binary digits.
EM_JS(void, rc_make_field, (emscripten::EM_VAL handle), {
  const input = Emval.toValue(handle);
  input.type = "text";
  input.spellcheck = false;
  input.setAttribute("inputmode", "numeric");
  input.setAttribute("autocomplete", "off");
});
// clang-format on

namespace platform {

namespace {

// How many UTF-16 units of what the user puts in stay: kept_insertion's cut to the room the
// limit leaves beside the text that stays (none: no limit), counted in UTF-16 units as the
// page counts its maxlength.
int kept_units(const val& text, int limit, int kept) {
  const int length = text["length"].as<int>();
  const int room = limit > 0 ? std::max(limit - kept, 0) : length;
  // Units past the room change nothing: one more tells whether the text is cut there.
  std::u16string units(static_cast<std::size_t>(std::min(length, room + 1)), u'\0');
  rc_utf16_units(text.as_handle(), units.data(), static_cast<int>(units.size()));
  return static_cast<int>(kept_insertion(units, static_cast<std::size_t>(room)));
}

// How many units of the field's text stay when the selection is replaced.
int kept_beside(const val& input) {
  return input["value"]["length"].as<int>() -
         (web::int_of(input["selectionEnd"]) - web::int_of(input["selectionStart"]));
}

// What the user's paste or drop puts in, cut as kept_units says.
std::string cut_insertion(const val& text, int limit, int kept) {
  return text.call<std::string>("slice", 0, kept_units(text, limit, kept));
}

// Text that comes in as one insertion (a character an input method commits, a key of a
// keyboard layout the page gets as text): Chromium's maxlength refuses the part that does
// not fit but moves the caret on by all of it. So an insertion that does not fit whole is
// put in here, cut to what fits (nothing where nothing does), and the caret stands after
// what was put in; one that fits whole is left to the browser. True when taken here.
bool limit_insertion(const val& input, const val& event) {
  const val data = event["data"];
  if (event["inputType"].as<std::string>() != "insertText" || event["isComposing"].isTrue() ||
      data.isNull() || data.isUndefined())
    return false;
  const int limit = web::int_of(input["maxLength"], -1);
  if (limit < 0) return false;
  const int fits = kept_units(data, limit, kept_beside(input));
  if (fits == data["length"].as<int>()) return false;
  if (fits > 0) {
    web::document().call<bool>("execCommand", std::string("insertText"), false,
                               data.call<val>("slice", 0, fits));
  }
  return true;
}

// Chromium moves no caret in a read-only <input>, where the desktop's read-only edits take
// the caret keys: they are moved here as the page moves them in an editable field. Left and
// Right go by a character (a selection collapses to its edge), with Ctrl to a word's start
// or end; Home and Up go to the start, End and Down to the end; with Shift the selection
// grows from its anchor ("5592320" with the caret at 4: Shift+End selects "320"). Ctrl+A
// and Ctrl+C the browser does itself. False for any other key.
bool move_in_read_only(const val& input, const val& event) {
  if (event["altKey"].isTrue() || event["metaKey"].isTrue()) return false;
  const std::string key = web::key_of(event);
  const bool shift = event["shiftKey"].isTrue();
  const bool by_word = event["ctrlKey"].isTrue();
  // The program's own text, so one UTF-16 unit a character: an index of either is the same.
  const std::string text = web::cp1251_text(input["value"]);
  const int length = static_cast<int>(text.size());
  const int start = input["selectionStart"].as<int>();
  const int end = input["selectionEnd"].as<int>();
  const bool backward = input["selectionDirection"].as<std::string>() == "backward";
  const int anchor = backward ? end : start;
  const auto space = [&text](int i) {
    return std::isspace(static_cast<unsigned char>(text[static_cast<std::size_t>(i)])) != 0;
  };
  int to = backward ? start : end;
  if (key == "Home" || key == "ArrowUp") {
    to = 0;
  } else if (key == "End" || key == "ArrowDown") {
    to = length;
  } else if (key == "ArrowLeft") {
    if (by_word) {
      while (to > 0 && space(to - 1)) --to;
      while (to > 0 && !space(to - 1)) --to;
    } else {
      to = !shift && start != end ? start : std::max(to - 1, 0);
    }
  } else if (key == "ArrowRight") {
    if (by_word) {
      while (to < length && space(to)) ++to;
      while (to < length && !space(to)) ++to;
    } else {
      to = !shift && start != end ? end : std::min(to + 1, length);
    }
  } else {
    return false;
  }
  if (shift) {
    input.call<void>("setSelectionRange", std::min(anchor, to), std::max(anchor, to),
                     std::string(to < anchor ? "backward" : "forward"));
  } else {
    input.call<void>("setSelectionRange", to, to);
  }
  return true;
}

// Chromium keeps one undo history for the whole page, so Ctrl+Z in a read-only field would
// undo another field's last edit and move the focus there. A read-only field has nothing to
// undo or redo: its undo and redo keys are refused.
bool undo_key(const val& event) {
  const std::string key = web::key_of(event);
  return event["ctrlKey"].isTrue() && (key == "z" || key == "Z" || key == "y" || key == "Y");
}

// The page's maxlength holds typing and pastes, but not an input method's composition,
// which puts in all it holds ("1111" composing beside 22 typed made 26): what goes past
// the limit is taken off before the caret, where it came in. Cutting the text ends the
// composition, as the desktop edit refuses the characters past its limit.
void keep_to_limit(val input) {
  const int limit = web::int_of(input["maxLength"], -1);
  const int length = web::int_of(input["value"]["length"]);
  if (limit < 0 || length <= limit) return;
  const int caret = web::int_of(input["selectionEnd"], length);
  const int from = std::max(caret - (length - limit), 0);
  const val value = input["value"];
  const val kept = value.call<val>("slice", 0, from)
                       .call<val>("concat", value.call<val>("slice", from + (length - limit)));
  input.set("value", kept);
  input.call<void>("setSelectionRange", from, from);
}

// What an edit keeps beside its element: whether the browser's undo history may hold steps
// of the user's edits in it (an "input" event came since the program last put a text in).
struct EditState {
  bool history = false;
};

EditState& state_of(const NativeWindow& native) {
  return *std::static_pointer_cast<EditState>(native.state);
}

// The desktop edit forgets its undo history when the program puts a text in; Chromium keeps
// the field's steps and replays them against the new text: all 24 characters deleted, a
// jumper picked, then Ctrl+Z put the 24 back beside the 24 the pick wrote, 48 in a field
// limited to 24. The browser drops a field's steps with its inner editor, which it makes
// anew on a change of type; focus, caret and selection stay.
void forget_history(val input) {
  const val type = input["type"];
  input.set("type", std::string(type.as<std::string>() == "text" ? "tel" : "text"));
  input.set("type", type);
}

}  // namespace

Edit::Edit(Control* parent_window)
    : Control(web::adopt(web::make_element("input", "rc-edit", val::undefined()), parent_window)) {
  NativeWindow& n = *native();
  rc_make_field(n.element.as_handle());
  n.tab_stop = true;
  n.state = std::make_shared<EditState>();
  n.on_event = [this](const std::string& type, const val& event) {
    const val input = native()->element;
    if (type == "input") {
      keep_to_limit(input);
      state_of(*native()).history = true;
      if (text_changed) text_changed();
      return false;
    }
    if (type == "keydown") {
      return input["readOnly"].isTrue() && (move_in_read_only(input, event) || undo_key(event));
    }
    if (type == "beforeinput") return !input["readOnly"].isTrue() && limit_insertion(input, event);
    if ((type == "paste" || type == "drop") && !input["readOnly"].isTrue()) {
      const val data = type == "paste" ? event["clipboardData"] : event["dataTransfer"];
      if (data.isNull() || data.isUndefined()) return false;
      const val inserted = data.call<val>("getData", std::string("text/plain"));
      const int limit = web::int_of(input["maxLength"], -1);
      if (type == "drop") {
        // Put in where it was dropped, not at the caret the field had.
        const int at = rc_caret_at(input.as_handle(), web::int_of(event["clientX"]),
                                   web::int_of(event["clientY"]));
        input.call<void>("setSelectionRange", at, at);
      }
      const int start = web::int_of(input["selectionStart"]);
      const int end = web::int_of(input["selectionEnd"]);
      const std::string cut = cut_insertion(inserted, limit, kept_beside(input));
      if (type == "drop") input.call<void>("focus");
      // Put in by the browser's editing, as typing is: one step of its undo history, as a
      // paste is on the desktop, and an "input" event that tells the change.
      const val document = web::document();
      if (document["activeElement"] == input &&
          document.call<bool>("execCommand", std::string("insertText"), false, cut)) {
        return true;
      }
      input.call<void>("setRangeText", cut, start, end, std::string("end"));
      forget_history(input);
      state_of(*native()).history = false;
      if (text_changed && (!cut.empty() || start != end)) text_changed();
      return true;
    }
    return false;
  };
  for (const char* type : {"input", "beforeinput", "keydown", "paste", "drop"})
    web::listen(n, type);
}

void Edit::set_text(std::string_view cp1251_text, TextNotice notice) {
  // The page's maxlength never cuts what the program puts in.
  val input = native()->element;
  input.set("value", web::js_text(cp1251_text));
  EditState& state = state_of(*native());
  if (state.history) {
    forget_history(input);
    state.history = false;
  }
  if (notice == TextNotice::kRaise && text_changed) text_changed();
}

std::string Edit::text() const { return web::cp1251_text(native()->element["value"]); }

int Edit::caret() const { return native()->element["selectionStart"].as<int>(); }

void Edit::set_caret(int position) {
  native()->element.call<void>("setSelectionRange", position, position);
}

void Edit::set_read_only(bool read_only) { native()->element.set("readOnly", read_only); }

void Edit::set_max_length(int max_length) {
  if (max_length > 0) {
    native()->element.set("maxLength", max_length);
  } else {
    native()->element.call<void>("removeAttribute", std::string("maxlength"));
  }
}

void Edit::set_alignment(TextAlign alignment) {
  web::set_style(native()->element, "textAlign", web::css_align(alignment));
}

void Edit::set_password(bool password) {
  native()->element.set("type", std::string(password ? "password" : "text"));
}

}  // namespace platform
