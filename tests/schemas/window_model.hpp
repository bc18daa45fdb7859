#pragma once
// What a user expects of the main window after each of their actions, kept apart from the
// program: the item of each of the twelve boxes, which control has the keyboard focus, the
// text, caret and selection of the binary field, and whether the information window is
// shown. The random run acts on the real window and on this model alike and compares the
// two after every action. It is written from the behaviour a person sees, never from the
// program's code; where the toolkits truly differ (PgDn on a closed box, the wheel over
// it), a small table per backend says how.
//
// Where an outcome is not certain (a character that joins its neighbour into one glyph,
// undo), the model holds the window to what is certain and then takes what it shows.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace model {

// The controls in the window's Tab order; kInfo is the information window, which has no
// control that takes the focus and holds it itself.
enum Stop : int {
  kBin = 0,
  kDec = 1,
  kHex = 2,
  kFirstBox = 3,  // JumperBox k is kFirstBox + k - 1
  kAbout = 15,
  kRandom = 16,
  kStops = 17,
  kInfo = 17,
};
inline int box_stop(int k) { return kFirstBox + k - 1; }
inline bool is_box(int stop) { return stop >= kFirstBox && stop < kAbout; }
inline bool is_edit(int stop) { return stop >= kBin && stop <= kHex; }

// How a closed box of this backend takes keys and the wheel, and what its clipboard does.
struct Backend {
  int page_step;               // items PgUp and PgDn move a closed three-item box
  bool wheel_steps;            // the wheel over a closed box steps its item
  bool paste_stops_at_nul;     // the clipboard's text ends at its first U+0000
  bool arrow_collapses_first;  // Left/Right on a selection only collapse it to that end
  bool escape_keeps_steps;     // Escape closes an opened list on the item the arrows reached
};
const Backend& backend();

enum class BoxKey { kUp, kDown, kHome, kEnd, kPageUp, kPageDown };

enum class EditKey {
  kBackspace,
  kDelete,
  kLeft,
  kRight,
  kHome,
  kEnd,
  kShiftHome,
  kShiftEnd,
  kShiftLeft,
  kShiftRight,
  kSelectAll,
  kCopy,
  kCut,
  kUndo,
  kRedo,
  kEnter,
  kEscape,
};

// The binary field as a one-line edit of at most 24 UTF-16 units: its text, and the
// selection from `anchor` to `caret` (equal for a bare caret).
struct Edit {
  std::u16string text;
  int anchor = 0, caret = 0;
  bool caret_known = true;
  bool direction_known = true;  // which end of the selection is the caret
  int low() const { return anchor < caret ? anchor : caret; }
  int high() const { return anchor < caret ? caret : anchor; }
};

// What an action leaves open to the backend, checked against the window and then taken
// from it.
struct Leeway {
  int box = 0;                   // JumperBox k's item may stay unchanged (type-ahead), 0: none
  bool text = false;             // BIN's text: one of `texts_allowed` (undo, redo)
  bool deleted_stretch = false;  // BIN's text: the model's with one stretch by the caret gone
  bool selection = false;        // BIN's caret and selection: whatever the window shows
};

class Window {
 public:
  Window();

  // The program's start: "F" in the first eight boxes, their code in BIN, focus in BIN.
  void start(const std::string& start_code);

  // --- the user's actions ---------------------------------------------------------------
  void tab(bool back);
  void click_box(int k);  // a click that opens the list: the box takes the focus
  void box_key(BoxKey key);
  // `letter` '0', 'f', 'F' or '1' on the focused box; `millis` is the wall clock, for the
  // list's search by several letters typed in quick succession.
  void box_letter(char letter, std::int64_t millis);
  void wheel(int k, bool up);
  void pick(int k, int index);                    // a pick by mouse in the opened list
  void opened_list(int k, int steps, bool take);  // keys in the opened list, Enter or Escape
  void edit_key(EditKey key);
  void type(const std::u32string& characters);
  void paste(const std::u32string& clipboard);
  void press_random(const std::string& code);  // the code the random button gives
  void open_info();                            // the button's click or Space
  void close_info();                           // the information window's close box
  void click_button(int stop);                 // a click on a button moves the focus there
  void activate_main();                        // a click into the main window's free area

  // --- the state a user sees ------------------------------------------------------------
  int focus() const { return focus_; }
  int main_focus() const { return main_focus_; }
  bool info_shown() const { return info_shown_; }
  int item(int k) const { return boxes_[k - 1]; }
  const Edit& bin() const { return bin_; }
  const Leeway& leeway() const { return leeway_; }
  const std::vector<std::u16string>& texts_allowed() const { return undo_texts_; }
  // The code of the twelve boxes: "0" 00, "F" 01, "1" 11, A0 first.
  std::string boxes_code() const;

  // The box a quick letter left where it was: the state before that letter is the one.
  void keep_box_unchanged();
  int item_before_letter() const { return before_letter_.item; }
  // Takes what the window shows where the last action left it open (after the checks).
  void settle(const std::u16string& shown_bin, int sel_start, int sel_end);
  // Before an action: the caret and selection the window shows, when the model lost them.
  void learn_caret(int sel_start, int sel_end);

  // Tab presses (negative: Shift+Tab) that bring the focus from where it is to `stop`, the
  // shorter way round.
  int tabs_to(int stop) const;

 private:
  void set_box(int k, int index);
  void program_sets_bin(const std::string& code);
  void user_changed_bin();
  void replace_selection(std::u16string inserted);
  void move_caret(int to, bool extend);
  bool plain_text() const;

  std::array<int, 12> boxes_{};
  std::array<std::string, 12> letters_{};  // each box's letters typed in quick succession
  std::array<std::int64_t, 12> last_letter_at_{};
  int focus_ = kBin;
  int main_focus_ = kBin;
  int return_to_ = kInfo;  // where closing the information window puts the focus
  bool info_shown_ = false;
  Edit bin_;
  std::u16string clipboard_;
  std::vector<std::u16string> undo_texts_;  // what BIN held since the program last set it
  Leeway leeway_;
  struct {
    int item = 0;
    Edit bin;
    std::vector<std::u16string> undo_texts;
  } before_letter_;
};

// UTF-16 units of a text of code points.
std::u16string utf16(const std::u32string& points);

}  // namespace model
