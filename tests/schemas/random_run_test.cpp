// A long run of random user actions on the real window, checked against a model of what the
// user expects (window_model.hpp) after every action: keys, letters, the wheel and the
// opened list on the jumper boxes; typing, pasting any Unicode, caret and editing keys in
// BIN, and keys and pastes into the read-only DEC and HEX; both buttons by mouse and Space;
// the information window opened and closed; Tab and Shift+Tab. Nothing puts the focus
// anywhere between actions: the run moves it as a user does (Tab, a click), and a key goes
// where the focus is. After every action the items of all twelve boxes, the focus, BIN's
// text, caret and selection, DEC and HEX (worked out here from BIN), and both windows must
// be what the model says.
//
// The run is seeded; the same seed draws the same actions on every backend. RC_RANDOM_RUN_SEED
// and RC_RANDOM_RUN_ACTIONS replay any other run in the first row's place (10000 actions by
// default). Seed and length are printed, and every failure names the seed, the action and
// the actions before it.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <optional>
#include <random>
#include <string>

#include "main_window_fixture.hpp"
#include "platform/screen.hpp"
#include "window_model.hpp"

namespace {

unsigned env_number(const char* name, unsigned fallback) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0'
             ? static_cast<unsigned>(std::strtoul(value, nullptr, 10))
             : fallback;
}

struct RunRow {
  const char* name;
  unsigned seed;
  unsigned actions;
};

class RandomRunTest : public MainWindowTest, public ::testing::WithParamInterface<RunRow> {
 protected:
  // Uniform enough for picking actions; only the raw engine output is relied on, so a seed
  // replays the same run with any standard library.
  uint32_t below(uint32_t n) { return static_cast<uint32_t>(engine() % n); }
  bool chance(uint32_t percent) { return below(100) < percent; }

  // The next random code, from the generator rule alone.
  std::string next_random_code() {
    random_state_ = random_state_ * 134775813u + 1u;
    const uint32_t code = random_state_ & 0xFFFFF0u;
    std::string bits;
    for (int bit = 23; bit >= 0; --bit) bits += ((code >> bit) & 1u) != 0 ? '1' : '0';
    return bits;
  }

  char32_t random_code_point() {
    switch (below(10)) {
      case 0:
      case 1:
      case 2:
        return below(2) != 0 ? U'1' : U'0';  // often binary, so the numbers get long
      case 3:
        return static_cast<char32_t>(0x20 + below(0x5F));  // printable ASCII
      case 4:
        return static_cast<char32_t>(0x0400 + below(0x60));  // Cyrillic
      case 5:
        return static_cast<char32_t>(0x1F300 + below(0x300));  // emoji, outside the BMP
      case 6:
        return static_cast<char32_t>(below(0x20));  // control characters, NUL included
      case 7:
        return kOdd[below(sizeof kOdd / sizeof kOdd[0])];
      case 8:
        return static_cast<char32_t>(0xFF10 + below(10));  // full-width digits: not binary digits
      default: {
        // Anything in the BMP but a lone surrogate half, which no keyboard or clipboard sends.
        const auto cp = static_cast<char32_t>(0x80 + below(0xFF80 - 0x80));
        return cp >= 0xD800 && cp <= 0xDFFF ? U'\uFFFD' : cp;
      }
    }
  }
  std::u32string random_text(int length) {
    std::u32string points;
    for (int i = 0; i < length; ++i) points += random_code_point();
    return points;
  }

  // What a keyboard or an input method types: any character a person can enter, but no
  // control characters or unassigned code points (those reach the field only by paste).
  char32_t typed_code_point() {
    for (;;) {
      const char32_t cp = random_code_point();
      if (cp < 0x20 || (cp >= 0x7F && cp < 0xA0) || cp == 0xFFFF || cp == 0xFEFF) continue;
      if (cp >= 0x80 && cp < 0xFF80 && !(cp >= 0xA0 && cp <= 0xFF) &&
          !(cp >= 0x400 && cp <= 0x45F) && !(cp >= 0x4E00 && cp <= 0x9FFF) &&
          !(cp >= 0xFF10 && cp <= 0xFF19) && !(cp >= 0xAC00 && cp <= 0xD7A3) && !is_odd(cp))
        return static_cast<char32_t>(0x4E00 + (cp % 0x5200));  // a CJK ideograph instead
      return cp;
    }
  }
  static bool is_odd(char32_t cp) {
    for (const char32_t odd : kOdd)
      if (odd == cp) return true;
    return false;
  }

  const platform::Control& stop_control(int stop) const {
    switch (stop) {
      case model::kBin:
        return *schema->BinEdit->control();
      case model::kDec:
        return *schema->DecEdit->control();
      case model::kHex:
        return *schema->HexEdit->control();
      case model::kAbout:
        return *schema->AboutButton->control();
      case model::kRandom:
        return *schema->RandomButton->control();
      default:
        return box(stop - model::kFirstBox + 1);
    }
  }

  // Which stop of the Tab order has the focus, for a failure: -1 for none of them.
  int focused_stop() const {
    for (int stop = 0; stop < model::kStops; ++stop)
      if (driver::has_focus(stop_control(stop))) return stop;
    return driver::focus_in(info_window()) ? model::kInfo : -1;
  }

  // Brings the focus to `stop` as a user does: a click into the main window if the
  // information window holds it, then Tab or Shift+Tab the shorter way round.
  // A window manager maps, raises and activates windows in its own time: the run waits for
  // the focus to be where the model says, as a user waits for a window to come up, before
  // the next key or the next reading. Offscreen it is there at once.
  void wait_for_focus() {
    const auto as_expected = [&] {
      return user.focus() == model::kInfo ? driver::focus_in(info_window())
                                          : driver::has_focus(stop_control(user.focus()));
    };
    if (!as_expected()) pump_until(as_expected, 2000);
  }

  // Before the information window is closed, now and then the user drags it elsewhere by
  // its caption, keeping it on the screen. Drawn from an engine of its own, so the stream of
  // actions is the same with or without the drags.
  std::string drag_info_window() {
    const driver::Rect now = driver::rect(info_window());
    info_place = now;
    if (place_engine() % 2 == 0) return "";
    const platform::ScreenSize screen = platform::primary_screen_size();
    const auto step = [&](int at, int size, int room) {
      const int d = static_cast<int>(place_engine() % 61) - 30;
      if (size > room) return 0;
      return at + d >= 0 && at + d + size <= room   ? d
             : at - d >= 0 && at - d + size <= room ? -d
                                                    : 0;
    };
    const int dx = step(now.left, now.width, screen.width);
    const int dy = step(now.top, now.height, screen.height);
    driver::drag(info_window(), dx, dy);
    info_place = driver::Rect{now.left + dx, now.top + dy, now.width, now.height};
    const bool moved = pump_until([&] { return at_place(*info_place); }, 2000);
    EXPECT_TRUE(moved) << "dragged by " << dx << "," << dy << " from " << now.left << "," << now.top
                       << ", the information window is at " << place_of(info_window());
    if (!moved) info_place = driver::rect(info_window());
    return "information window dragged by " + std::to_string(dx) + "," + std::to_string(dy) + ", ";
  }

  bool at_place(const driver::Rect& place) const {
    const driver::Rect r = driver::rect(info_window());
    return r.left == place.left && r.top == place.top;
  }
  static std::string place_of(const platform::Form& form) {
    const driver::Rect r = driver::rect(form);
    return std::to_string(r.left) + "," + std::to_string(r.top);
  }

  std::string go_to(int stop) {
    std::string how;
    if (user.focus() == model::kInfo) {
      driver::activate(main_window());
      pump();
      user.activate_main();
      wait_for_focus();
      how = "click into the main window, ";
    }
    const int tabs = user.tabs_to(stop);
    driver::press(driver::Key::kTab, tabs < 0 ? driver::kShift : driver::kNoModifier,
                  std::abs(tabs));
    for (int i = 0; i < std::abs(tabs); ++i) user.tab(tabs < 0);
    if (tabs != 0)
      how += (tabs < 0 ? "Shift+Tab x" : "Tab x") + std::to_string(std::abs(tabs)) + ", ";
    return how;
  }

  static std::int64_t now_ms() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
  }

  std::string act_on_box() {
    // Often the box that has the focus, as a person keeps working on one.
    const int k = model::is_box(user.focus()) && chance(60) ? user.focus() - model::kFirstBox + 1
                                                            : 1 + static_cast<int>(below(12));
    const std::string name = "JumperBox" + std::to_string(k);
    const platform::ComboBox& b = box(k);
    const uint32_t how = below(100);
    if (how < 40) {
      struct Key {
        driver::Key key;
        model::BoxKey meaning;
        const char* name;
      };
      static const Key kKeys[] = {{driver::Key::kUp, model::BoxKey::kUp, "Up"},
                                  {driver::Key::kDown, model::BoxKey::kDown, "Down"},
                                  {driver::Key::kHome, model::BoxKey::kHome, "Home"},
                                  {driver::Key::kEnd, model::BoxKey::kEnd, "End"},
                                  {driver::Key::kPageUp, model::BoxKey::kPageUp, "PgUp"},
                                  {driver::Key::kPageDown, model::BoxKey::kPageDown, "PgDown"}};
      const Key& key = kKeys[below(6)];
      const std::string path = go_to(model::box_stop(k));
      driver::press(key.key);
      user.box_key(key.meaning);
      return path + "key " + key.name + " on " + name;
    }
    if (how < 55) {
      static const char kLetters[] = {'0', 'f', 'F', '1'};
      const char c = kLetters[below(4)];
      const std::string path = go_to(model::box_stop(k));
      driver::press_letter(c);  // the list's own search by the first letter
      user.box_letter(c, now_ms());
      return path + "letter '" + c + "' on " + name;
    }
    if (how < 70) {
      const bool up = chance(50);
      driver::wheel(b, up);
      user.wheel(k, up);
      return std::string("wheel ") + (up ? "up" : "down") + " over " + name;
    }
    if (how < 90) {
      // The opened list: a mouse press opens it; arrows and Enter (or Escape) pick from it.
      const int steps = static_cast<int>(below(3));
      const bool down = chance(50);
      const bool take = chance(80);
      driver::pick_in_opened_list(b, down ? steps : -steps, take);
      user.opened_list(k, down ? steps : -steps, take);
      return "opened list of " + name + (down ? " down " : " up ") + std::to_string(steps) +
             (take ? " Enter" : " Escape");
    }
    const int index = static_cast<int>(below(3));
    driver::pick_by_mouse(b, index);
    user.pick(k, index);
    return "click on item " + std::to_string(index) + " in the opened list of " + name;
  }

  std::string act_on_edit() {
    const uint32_t which = below(10);
    const int stop = which < 8 ? model::kBin : which < 9 ? model::kDec : model::kHex;
    const std::string path = go_to(stop) + (stop == model::kBin   ? "BIN: "
                                            : stop == model::kDec ? "DEC: "
                                                                  : "HEX: ");
    if (stop == model::kBin && !user.bin().caret_known) {
      const driver::Selection shown = driver::selection(*schema->BinEdit->control());
      user.learn_caret(shown.start, shown.end);
    }
    switch (below(4)) {
      case 0: {
        struct Stroke {
          driver::Key key;  // used when `letter` is 0
          char letter;
          unsigned modifiers;
          model::EditKey meaning;
          const char* name;
        };
        using driver::Key;
        using model::EditKey;
        static const Stroke kKeys[] = {
            {Key::kBackspace, 0, driver::kNoModifier, EditKey::kBackspace, "Backspace"},
            {Key::kDelete, 0, driver::kNoModifier, EditKey::kDelete, "Del"},
            {Key::kLeft, 0, driver::kNoModifier, EditKey::kLeft, "Left"},
            {Key::kRight, 0, driver::kNoModifier, EditKey::kRight, "Right"},
            {Key::kHome, 0, driver::kNoModifier, EditKey::kHome, "Home"},
            {Key::kEnd, 0, driver::kNoModifier, EditKey::kEnd, "End"},
            {Key::kEnter, 'a', driver::kControl, EditKey::kSelectAll, "Ctrl+A"},
            {Key::kEnter, 'z', driver::kControl, EditKey::kUndo, "Ctrl+Z"},
            {Key::kEnter, 'x', driver::kControl, EditKey::kCut, "Ctrl+X"},
            {Key::kEnter, 'c', driver::kControl, EditKey::kCopy, "Ctrl+C"},
            {Key::kEnter, 0, driver::kNoModifier, EditKey::kEnter, "Return"},
            {Key::kEscape, 0, driver::kNoModifier, EditKey::kEscape, "Esc"},
            {Key::kHome, 0, driver::kShift, EditKey::kShiftHome, "Shift+Home"},
            {Key::kLeft, 0, driver::kShift, EditKey::kShiftLeft, "Shift+Left"},
            {Key::kEnter, 'y', driver::kControl, EditKey::kRedo, "Ctrl+Y"},
            {Key::kEnd, 0, driver::kShift, EditKey::kShiftEnd, "Shift+End"},
            {Key::kRight, 0, driver::kShift, EditKey::kShiftRight, "Shift+Right"},
        };
        const Stroke& key = kKeys[below(sizeof kKeys / sizeof kKeys[0])];
        if (key.letter != 0) {
          driver::press_letter(key.letter, key.modifiers);
        } else {
          driver::press(key.key, key.modifiers);
        }
        user.edit_key(key.meaning);
        return path + "key " + key.name;
      }
      case 1:
      case 2: {
        const int length = 1 + static_cast<int>(below(30));
        std::u32string typed;
        for (int i = 0; i < length; ++i) typed += typed_code_point();
        announce("typing" + listed(typed));
        driver::type(typed);
        user.type(typed);
        return path + "typed " + std::to_string(length) + " characters" +
               (trace ? listed(typed) : "");
      }
      default: {
        const int length = chance(10) ? 10000 : 1 + static_cast<int>(below(40));
        const std::u32string pasted = random_text(length);
        const bool shift_insert = !chance(50);
        announce("pasting" + listed(pasted));
        driver::paste(pasted, shift_insert);
        user.paste(pasted);
        return path + "pasted " + std::to_string(length) + " characters" +
               (shift_insert ? " with Shift+Insert" : " with Ctrl+V") +
               (trace && length < 100 ? listed(pasted) : "");
      }
    }
  }

  // A key on whatever has the focus, as a hand slips: a box steps, BIN takes a "1", the
  // read-only fields and the information window take nothing; on a button it is a Tab.
  std::string stray_key() {
    const int at = user.focus();
    if (at == model::kAbout || at == model::kRandom) {
      driver::press(driver::Key::kTab);
      user.tab(false);
      return "Tab from a button";
    }
    if (model::is_box(at)) {
      driver::press(driver::Key::kDown);
      user.box_key(model::BoxKey::kDown);
      return "stray Down on the focused box";
    }
    if (at == model::kBin && !user.bin().caret_known) {
      const driver::Selection shown = driver::selection(*schema->BinEdit->control());
      user.learn_caret(shown.start, shown.end);
    }
    driver::press_letter('1');
    user.type(U"1");
    return at == model::kInfo ? "stray 1 on the information window" : "stray 1 on an edit";
  }

  std::string press_a_button(int stop, const char* name) {
    if (chance(50)) {
      const std::string path = go_to(stop);
      driver::press(driver::Key::kSpace);
      return path + name + " by Space";
    }
    driver::click(stop_control(stop));
    user.click_button(stop);
    return std::string(name) + " by mouse";
  }

  // With the trace on, what is about to be typed or pasted: a crash inside the action
  // leaves this as the last line.
  void announce(const std::string& what) const {
    if (!trace) return;
    std::printf("  %s\n", what.c_str());
    std::fflush(stdout);
  }

  // The code points, for the trace: " U+0030 U+1F300 ...".
  static std::string listed(const std::u32string& points) {
    std::string list;
    char one[16];
    for (const char32_t cp : points) {
      std::snprintf(one, sizeof one, " U+%04X", static_cast<unsigned>(cp));
      list += one;
    }
    return list;
  }

  // Formatting, private use, combining, line and paragraph separators, BOM, non-character.
  static constexpr char32_t kOdd[] = {0x200B, 0x200D, 0x200E, 0x202E,  0x00AD, 0xE000,
                                      0xF8FF, 0x0301, 0x2028, 0x2029,  0xFEFF, 0xFFFD,
                                      0xFFFF, 0x007F, 0x0085, 0x10FFFD};

  bool trace = false;
  std::mt19937 engine;
  std::minstd_rand place_engine;
  std::optional<driver::Rect> info_place;  // where the user last left the information window
  uint32_t random_state_ = RandomState::kStart;
  model::Window user;
};

constexpr RunRow kRows[] = {
    {"seed_1527", 1527, 10000},
    {"seed_2", 2, 10000},
    {"seed_4242_to_action_25130", 4242, 25130},
};

// Whole characters: no surrogate half without its other half.
bool whole_characters(const std::u16string& text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t u = text[i];
    if (u >= 0xDC00 && u <= 0xDFFF) return false;
    if (u >= 0xD800 && u <= 0xDBFF) {
      if (i + 1 == text.size() || text[i + 1] < 0xDC00 || text[i + 1] > 0xDFFF) return false;
      ++i;
    }
  }
  return true;
}

std::string bytes(const std::u16string& text) {
  std::string shown;
  char one[8];
  for (const char16_t u : text) {
    if (u >= 0x20 && u < 0x7F) {
      shown += static_cast<char>(u);
    } else {
      std::snprintf(one, sizeof one, "\\u%04X", static_cast<unsigned>(u));
      shown += one;
    }
  }
  return shown;
}

// `after` is `before` with one stretch next to the caret deleted (or none at an end).
bool one_stretch_deleted(const std::u16string& before, const std::u16string& after, int caret) {
  if (after.size() > before.size()) return false;
  const std::size_t gone = before.size() - after.size();
  for (std::size_t from = 0; from + gone <= before.size(); ++from) {
    if (from + gone != static_cast<std::size_t>(caret) && from != static_cast<std::size_t>(caret))
      continue;
    if (before.substr(0, from) + before.substr(from + gone) == after) return true;
  }
  return false;
}

TEST_P(RandomRunTest, UserActionsKeepEveryFieldRight) {
  const RunRow& row = GetParam();
  const bool replay = std::getenv("RC_RANDOM_RUN_SEED") != nullptr;
  if (replay && row.seed != kRows[0].seed) GTEST_SKIP() << "a replay runs in the first row";
  const unsigned seed = replay ? env_number("RC_RANDOM_RUN_SEED", row.seed) : row.seed;
  const unsigned actions = env_number("RC_RANDOM_RUN_ACTIONS", row.actions);
  // RC_RANDOM_RUN_TRACE=1 prints every action as it is done: a crash names no action.
  trace = env_number("RC_RANDOM_RUN_TRACE", 0) != 0;
  std::printf("random run: seed %u, %u actions (RC_RANDOM_RUN_SEED, RC_RANDOM_RUN_ACTIONS)\n", seed,
              actions);
  std::fflush(stdout);
  RecordProperty("seed", static_cast<int>(seed));
  RecordProperty("actions", static_cast<int>(actions));
  engine.seed(seed);

  start_and_settle();
  ASSERT_EQ(text(*schema->BinEdit), "010101010101010100000000");
  // The user clicks into the window first, as into any window just started.
  driver::activate(main_window());
  ASSERT_TRUE(pump_until([&] { return driver::active(main_window()); }));
  user.start("010101010101010100000000");
  int box_changes = 0, random_codes = 0, info_openings = 0;
  std::deque<std::string> recent;  // the last actions, printed with a failure

  place_engine.seed(seed);
  for (unsigned i = 1; i <= actions; ++i) {
    const std::string code_before = user.boxes_code();
    std::string what;
    bool opened_info = false;
    const uint32_t kind = below(100);
    if (kind < 30) {
      what = act_on_box();
    } else if (kind < 62) {
      what = act_on_edit();
    } else if (kind < 72) {
      what = press_a_button(model::kRandom, "RandomButton");
      user.press_random(next_random_code());
      ++random_codes;
    } else if (kind < 80) {
      if (user.info_shown()) {
        what = drag_info_window();
        driver::close(info_window());
        user.close_info();
        what += "information window closed";
      } else {
        what = press_a_button(model::kAbout, "AboutButton");
        user.open_info();
        ++info_openings;
        opened_info = true;
      }
    } else if (kind < 92) {
      const bool back = chance(50);
      driver::press(driver::Key::kTab, back ? driver::kShift : driver::kNoModifier);
      user.tab(back);
      what = back ? "Shift+Tab" : "Tab";
    } else {
      what = stray_key();
    }
    pump();
    wait_for_focus();
    if (trace) {
      const driver::Selection sel = driver::selection(*schema->BinEdit->control());
      std::printf("action %u: %s\n  BIN %s [%d, %d]\n", i, what.c_str(),
                  bytes(driver::text(*schema->BinEdit->control())).c_str(), sel.start, sel.end);
      std::fflush(stdout);
    }
    recent.push_back(std::to_string(i) + ": " + what);
    if (recent.size() > 12) recent.pop_front();
    std::string history;
    for (const std::string& line : recent) history += "\n  " + line;
    SCOPED_TRACE("seed " + std::to_string(seed) + ", action " + std::to_string(i) + ": " + what +
                 "\nthe last actions:" + history);

    // The boxes, with a quick letter's search left open.
    if (const int k = user.leeway().box; k != 0 && selected(k) == user.item_before_letter())
      user.keep_box_unchanged();
    for (int k = 1; k <= 12; ++k) ASSERT_EQ(selected(k), user.item(k)) << "JumperBox" << k;
    if (user.boxes_code() != code_before) ++box_changes;

    // The focus.
    if (user.focus() == model::kInfo) {
      ASSERT_TRUE(driver::focus_in(info_window())) << "the information window has the focus";
    } else {
      ASSERT_TRUE(driver::has_focus(stop_control(user.focus())))
          << "the focus belongs on stop " << user.focus() << " of the Tab order; it is on "
          << focused_stop();
    }

    // BIN: its text, its caret and selection.
    const platform::Control& bin_control = *schema->BinEdit->control();
    const std::u16string bin = driver::text(bin_control);
    ASSERT_LE(bin.size(), 24u) << text(*schema->BinEdit);
    ASSERT_TRUE(whole_characters(bin)) << "half a character left in BinEdit";
    const model::Edit& expected = user.bin();
    if (user.leeway().text) {
      const auto& allowed = user.texts_allowed();
      ASSERT_NE(std::find(allowed.begin(), allowed.end(), bin), allowed.end())
          << "undo or redo showed text that was never in BIN since the last code: "
          << text(*schema->BinEdit);
    } else if (user.leeway().deleted_stretch) {
      ASSERT_TRUE(one_stretch_deleted(expected.text, bin, expected.caret))
          << text(*schema->BinEdit);
    } else {
      ASSERT_EQ(bytes(bin), bytes(expected.text));
    }
    const driver::Selection shown = driver::selection(bin_control);
    if (expected.caret_known && !user.leeway().selection) {
      ASSERT_EQ(shown.start, expected.low()) << "the selection's start in BIN";
      ASSERT_EQ(shown.end, expected.high()) << "the selection's end in BIN";
    }
    user.settle(bin, shown.start, shown.end);

    // DEC and HEX, read-only, follow what BIN shows. Mode 7 on the shown text: leading
    // binary digits, wrapping as unsigned 32 bits.
    uint32_t value = 0;
    for (const char16_t c : bin) {
      if (c != u'0' && c != u'1') break;
      value = value * 2u + (c == u'1' ? 1u : 0u);
    }
    char hex[16];
    std::snprintf(hex, sizeof hex, "%06X", value);
    ASSERT_EQ(text(*schema->DecEdit), std::to_string(static_cast<int32_t>(value)))
        << text(*schema->BinEdit);
    ASSERT_EQ(text(*schema->HexEdit), hex) << text(*schema->BinEdit);

    // The windows: the main one always shown, the information window as the user left it.
    ASSERT_TRUE(driver::shown(main_window()));
    ASSERT_EQ(driver::shown(info_window()), user.info_shown());
    // It comes up where the user left it (its first place is the placement table's).
    if (opened_info) {
      if (info_place) {
        ASSERT_TRUE(pump_until([&] { return at_place(*info_place); }, 2000))
            << "the information window reopened at " << place_of(info_window()) << ", not at "
            << info_place->left << "," << info_place->top << " where it was left";
      } else {
        // A window manager frames a new window shortly after its first showing, and the
        // program centres it again by the frame it really drew: the user sees it settle
        // there before taking it anywhere.
        pump_until([] { return false; }, 100);
        info_place = driver::rect(info_window());
      }
    }
  }
  std::printf(
      "random run: %d box changes, %d random codes, %d openings of the information window\n",
      box_changes, random_codes, info_openings);
  // A run that never reached a path would prove little.
  EXPECT_GT(box_changes, 0);
  EXPECT_GT(random_codes, 0);
  EXPECT_GT(info_openings, 0);
}

INSTANTIATE_TEST_SUITE_P(Runs, RandomRunTest, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
