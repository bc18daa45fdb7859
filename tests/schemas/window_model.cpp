#include "window_model.hpp"

#include <algorithm>

#include "support/backend.hpp"

namespace model {

namespace {

constexpr int kLimit = 24;       // BinEdit's length limit, in UTF-16 units
constexpr int kItems = 3;        // "0", "F", "1"
constexpr int kSearchMs = 2000;  // longer than any backend's search by several letters

// A code point that always stands alone, left to right: the caret steps over it in one
// press and Backspace or Delete take it whole on every backend. Combining marks, joiners,
// emoji modifiers, right-to-left text and the like are not: there the caret's steps
// depend on the toolkit's text layout.
bool plain(char32_t cp) {
  return (cp >= 0x20 && cp <= 0x7E) || (cp >= 0xA0 && cp <= 0xFF && cp != 0xAD) ||
         (cp >= 0x400 && cp <= 0x45F) || (cp >= 0xFF10 && cp <= 0xFF19) ||
         (cp >= 0x4E00 && cp <= 0x9FFF) || (cp >= 0x1F300 && cp <= 0x1F3FA) ||
         (cp >= 0x1F400 && cp <= 0x1F5FF);
}

bool high_half(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool low_half(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

// The width in units of the character that ends at `at`, or starts at it.
int width_before(const std::u16string& t, int at) {
  return at >= 2 && low_half(t[at - 1]) && high_half(t[at - 2]) ? 2 : 1;
}
int width_after(const std::u16string& t, int at) {
  return at + 1 < static_cast<int>(t.size()) && high_half(t[at]) && low_half(t[at + 1]) ? 2 : 1;
}

bool all_plain(const std::u16string& t) {
  for (std::size_t i = 0; i < t.size(); ++i) {
    char32_t cp = t[i];
    if (high_half(t[i]) && i + 1 < t.size() && low_half(t[i + 1])) {
      cp = 0x10000 + ((t[i] - 0xD800) << 10) + (t[i + 1] - 0xDC00);
      ++i;
    }
    if (!plain(cp)) return false;
  }
  return true;
}

}  // namespace

const Backend& backend() {
  // PgUp and PgDn: Qt's box moves one item; a Windows box moves a page of its list, which
  // shows all three items. A page's <select> ignores the wheel (it scrolls the page). In a
  // Windows list the arrows move the box's item at once, and Escape leaves it there;
  // Chromium's opened list takes the item the arrows reached when Escape closes it.
  static const Backend kWindows{.page_step = kItems,
                                .wheel_steps = true,
                                .paste_stops_at_nul = true,
                                .arrow_collapses_first = false,
                                .escape_keeps_steps = true};
  static const Backend kPage{.page_step = kItems,
                             .wheel_steps = false,
                             .paste_stops_at_nul = false,
                             .arrow_collapses_first = true,
                             .escape_keeps_steps = true};
  static const Backend kQt{.page_step = 1,
                           .wheel_steps = true,
                           .paste_stops_at_nul = false,
                           .arrow_collapses_first = false,
                           .escape_keeps_steps = false};
  switch (driver::kBackend) {
    case driver::Backend::kWindows:
      return kWindows;
    case driver::Backend::kPage:
      return kPage;
    case driver::Backend::kQt:
      break;
  }
  return kQt;
}

std::u16string utf16(const std::u32string& points) {
  std::u16string units;
  for (const char32_t cp : points) {
    if (cp >= 0x10000) {
      units += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
      units += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
    } else {
      units += static_cast<char16_t>(cp);
    }
  }
  return units;
}

Window::Window() { boxes_.fill(0); }

void Window::start(const std::string& start_code) {
  for (int k = 1; k <= 8; ++k) boxes_[k - 1] = 1;
  program_sets_bin(start_code);
  focus_ = main_focus_ = kBin;
}

std::string Window::boxes_code() const {
  static const char* const kPairs[] = {"00", "01", "11"};
  std::string code;
  for (const int item : boxes_) code += kPairs[item];
  return code;
}

int Window::tabs_to(int stop) const {
  const int forward = ((stop - focus_) % kStops + kStops) % kStops;
  return forward <= kStops / 2 ? forward : forward - kStops;
}

// --- focus ------------------------------------------------------------------------------

void Window::tab(bool back) {
  leeway_ = {};
  if (focus_ == kInfo) return;  // nothing there takes the focus
  focus_ = ((focus_ + (back ? -1 : 1)) % kStops + kStops) % kStops;
  main_focus_ = focus_;
}

void Window::click_button(int stop) {
  leeway_ = {};
  // What BIN keeps of its selection when the mouse puts the focus on another control
  // differs between toolkits (Qt drops it); the run reads it back before BIN's next action.
  if (stop != kBin) bin_.caret_known = false;
  focus_ = main_focus_ = stop;
}

void Window::activate_main() {
  leeway_ = {};
  if (focus_ == kInfo) focus_ = main_focus_;
}

void Window::open_info() {
  // What an edit keeps of its selection while its window is not the active one differs
  // between toolkits; the run reads it back before the next action on the field.
  bin_.caret_known = false;
  info_shown_ = true;
  return_to_ = focus_;
  focus_ = kInfo;
}

void Window::close_info() {
  leeway_ = {};
  info_shown_ = false;
  // The focus goes back to the control that had it when the window was opened, even when
  // the user has worked in the main window since.
  if (return_to_ != kInfo) {
    if (main_focus_ == kBin && return_to_ != kBin) bin_.caret_known = false;
    focus_ = main_focus_ = return_to_;
  } else if (focus_ == kInfo) {
    focus_ = main_focus_;
  }
}

// --- the boxes --------------------------------------------------------------------------

void Window::set_box(int k, int index) {
  index = std::clamp(index, 0, kItems - 1);
  if (boxes_[k - 1] == index) return;  // no change, no code
  boxes_[k - 1] = index;
  program_sets_bin(boxes_code());
}

void Window::click_box(int k) { click_button(box_stop(k)); }

void Window::box_key(BoxKey key) {
  leeway_ = {};
  const int k = focus_ - kFirstBox + 1;
  const int now = boxes_[k - 1];
  const int page = backend().page_step;
  switch (key) {
    case BoxKey::kUp:
      return set_box(k, now - 1);
    case BoxKey::kDown:
      return set_box(k, now + 1);
    case BoxKey::kHome:
      return set_box(k, 0);
    case BoxKey::kEnd:
      return set_box(k, kItems - 1);
    case BoxKey::kPageUp:
      return set_box(k, now - page);
    case BoxKey::kPageDown:
      return set_box(k, now + page);
  }
}

void Window::box_letter(char letter, std::int64_t millis) {
  leeway_ = {};
  const int k = focus_ - kFirstBox + 1;
  // Letters typed in quick succession search for the item that starts with all of them
  // (none here; how a toolkit treats one letter repeated differs): the box may then stay
  // where it was.
  std::string& typed = letters_[k - 1];
  if (millis - last_letter_at_[k - 1] >= kSearchMs) typed.clear();
  typed += letter;
  last_letter_at_[k - 1] = millis;
  if (typed.size() > 1) {
    leeway_.box = k;
    before_letter_ = {boxes_[k - 1], bin_, undo_texts_};
  }
  set_box(k, letter == '0' ? 0 : letter == '1' ? 2 : 1);
}

void Window::keep_box_unchanged() {
  if (leeway_.box == 0) return;
  boxes_[leeway_.box - 1] = before_letter_.item;
  bin_ = before_letter_.bin;
  undo_texts_ = before_letter_.undo_texts;
  leeway_.box = 0;
}

void Window::wheel(int k, bool up) {
  leeway_ = {};
  if (backend().wheel_steps) set_box(k, boxes_[k - 1] + (up ? -1 : 1));
}

void Window::pick(int k, int index) {
  click_box(k);
  set_box(k, index);
}

void Window::opened_list(int k, int steps, bool take) {
  click_box(k);
  if (take || backend().escape_keeps_steps) set_box(k, boxes_[k - 1] + steps);
}

// --- the binary field ---------------------------------------------------------------------

void Window::program_sets_bin(const std::string& code) {
  bin_.text.assign(code.begin(), code.end());
  // Where each toolkit puts the caret in a text the program sets differs; the run reads
  // it back before the next action on the field.
  bin_.caret_known = false;
  undo_texts_.assign(1, bin_.text);
}

void Window::user_changed_bin() {
  if (undo_texts_.empty() || undo_texts_.back() != bin_.text) undo_texts_.push_back(bin_.text);
}

void Window::replace_selection(std::u16string inserted) {
  const int low = bin_.low(), high = bin_.high();
  const int room = kLimit - (static_cast<int>(bin_.text.size()) - (high - low));
  if (static_cast<int>(inserted.size()) > room) {
    inserted.resize(static_cast<std::size_t>(std::max(room, 0)));
    if (!inserted.empty() && high_half(inserted.back())) inserted.pop_back();
  }
  const std::u16string before = bin_.text;
  bin_.text = before.substr(0, static_cast<std::size_t>(low)) + inserted +
              before.substr(static_cast<std::size_t>(high));
  bin_.anchor = bin_.caret = low + static_cast<int>(inserted.size());
  user_changed_bin();
}

bool Window::plain_text() const { return all_plain(bin_.text); }

void Window::move_caret(int to, bool extend) {
  bin_.caret = std::clamp(to, 0, static_cast<int>(bin_.text.size()));
  if (!extend) bin_.anchor = bin_.caret;
}

void Window::learn_caret(int sel_start, int sel_end) {
  bin_.anchor = sel_start;
  bin_.caret = sel_end;
  bin_.caret_known = true;
  // Which end of a selection read back is the caret is not shown: a step from it is left
  // to the window until the selection is gone.
  bin_.direction_known = sel_start == sel_end;
}

void Window::settle(const std::u16string& shown_bin, int sel_start, int sel_end) {
  if (leeway_.text || leeway_.deleted_stretch) {
    bin_.text = shown_bin;
    user_changed_bin();
  }
  if (leeway_.text || leeway_.deleted_stretch || leeway_.selection) learn_caret(sel_start, sel_end);
  leeway_ = {};
}

void Window::edit_key(EditKey key) {
  leeway_ = {};
  if (focus_ != kBin) return;  // DEC and HEX are read-only: no key changes them
  Edit& e = bin_;
  const int size = static_cast<int>(e.text.size());
  const bool selected = e.anchor != e.caret;
  const bool exact = plain_text() && (e.direction_known || !selected);
  switch (key) {
    case EditKey::kBackspace:
    case EditKey::kDelete:
      if (selected) {
        replace_selection(u"");
      } else if (!plain_text()) {
        leeway_.deleted_stretch = true;
        leeway_.selection = true;
      } else if (key == EditKey::kBackspace && e.caret > 0) {
        e.anchor = e.caret - width_before(e.text, e.caret);
        replace_selection(u"");
      } else if (key == EditKey::kDelete && e.caret < size) {
        e.anchor = e.caret + width_after(e.text, e.caret);
        replace_selection(u"");
      }
      return;
    case EditKey::kLeft:
    case EditKey::kRight: {
      const bool left = key == EditKey::kLeft;
      if (!exact) {
        leeway_.selection = true;
      } else if (selected && backend().arrow_collapses_first) {
        move_caret(left ? e.low() : e.high(), false);
      } else {
        move_caret(left ? e.caret - (e.caret > 0 ? width_before(e.text, e.caret) : 0)
                        : e.caret + (e.caret < size ? width_after(e.text, e.caret) : 0),
                   false);
      }
      return;
    }
    case EditKey::kShiftLeft:
    case EditKey::kShiftRight:
      if (!exact) {
        leeway_.selection = true;
      } else if (key == EditKey::kShiftLeft) {
        move_caret(e.caret - (e.caret > 0 ? width_before(e.text, e.caret) : 0), true);
      } else {
        move_caret(e.caret + (e.caret < size ? width_after(e.text, e.caret) : 0), true);
      }
      return;
    case EditKey::kHome:
      return move_caret(0, false);
    case EditKey::kEnd:
      return move_caret(size, false);
    case EditKey::kShiftHome:
    case EditKey::kShiftEnd:
      if (!e.direction_known && selected) {
        leeway_.selection = true;
        return;
      }
      return move_caret(key == EditKey::kShiftHome ? 0 : size, true);
    case EditKey::kSelectAll:
      e.anchor = 0;
      e.caret = size;
      e.direction_known = true;
      return;
    case EditKey::kCopy:
      return;
    case EditKey::kCut:
      if (selected) replace_selection(u"");
      return;
    case EditKey::kUndo:
    case EditKey::kRedo:
      // The toolkits keep different histories (Windows one step, Qt and the page many);
      // none reaches past the program's last code.
      leeway_.text = true;
      leeway_.selection = true;
      return;
    case EditKey::kEnter:
    case EditKey::kEscape:
      return;
  }
}

void Window::type(const std::u32string& characters) {
  leeway_ = {};
  if (focus_ != kBin) return;
  for (const char32_t cp : characters) replace_selection(utf16(std::u32string(1, cp)));
}

void Window::paste(const std::u32string& clipboard) {
  leeway_ = {};
  if (focus_ != kBin) return;
  std::u16string text = utf16(clipboard);
  if (backend().paste_stops_at_nul) text = text.substr(0, text.find(u'\0'));
  // A one-line field takes the clipboard's first line.
  text = text.substr(0, text.find_first_of(u"\r\n"));
  if (text.empty() && bin_.anchor == bin_.caret) return;
  replace_selection(text);
}

void Window::press_random(const std::string& code) {
  leeway_ = {};
  program_sets_bin(code);
}

}  // namespace model
