#pragma once
// platform::Edit: a single-line edit box. Reports every change of its text, typed or put in
// by the program, through `text_changed`. Its length limit holds back typing and pasting
// only: text put in by the program is never cut (a 30-character text stays whole in an edit
// limited to 24 characters).

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "platform/control.hpp"
#include "platform/text_align.hpp"

namespace platform {

// How much of what a user's event inserts (typed, pasted, dropped, composed) an edit keeps,
// in UTF-16 units: the text before its first line break, cut to the `room` its length limit
// leaves, never between the two halves of a character outside the BMP. "abc\r\ndef" keeps 3;
// room 4 and "abcdefgh" keeps 4; room 1 and U+1F600 keeps 0. Every backend cuts by it.
std::size_t kept_insertion(std::u16string_view inserted, std::size_t room);

// Whether the program's own change of the text is told through `text_changed`.
enum class TextNotice { kRaise, kNone };

class Edit : public Control {
 public:
  explicit Edit(Control* parent_window);

  void set_text(std::string_view cp1251_text, TextNotice notice = TextNotice::kRaise);
  std::string text() const;  // Windows-1251
  // The caret is the start of the selection, counted in characters.
  int caret() const;
  void set_caret(int position);

  void set_read_only(bool read_only);
  // The most characters the user can type or paste; 0 lifts the limit.
  void set_max_length(int max_length);
  void set_alignment(TextAlign alignment);
  void set_password(bool password);

  // Called synchronously on every change of the text, before the change returns.
  std::function<void()> text_changed;
};

}  // namespace platform
