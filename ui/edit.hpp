#pragma once
// TPLEdit: a single-line edit box. `set text` pulls a text and puts it in; every later change
// of the text, typed or put in, raises `text changed` with the whole text, or with its
// number for the hexadecimal value kind, which also refuses text that is not hexadecimal.
// It does not convert text for others: what the text means is up to the elements behind it.

#include <cstdint>
#include <memory>
#include <string>

#include "core/data.hpp"
#include "core/link.hpp"
#include "ui/win.hpp"

namespace platform {
class Edit;
}

class TPLEdit : public TPLWin {
 public:
  enum class ValueKind : uint8_t { kText, kHexNumber };

  explicit TPLEdit(platform::Control* parent_window);
  ~TPLEdit() override;

  // Properties, set before the window-creation step.
  std::string text = "Edit";
  bool read_only = false;
  int32_t max_length = 0;  // the most characters the user may type; 0: no limit of ours
  Alignment alignment = Alignment::kLeft;
  bool password = false;
  ValueKind value_kind = ValueKind::kText;
  // Kept by the hexadecimal value kind: what to go back to when a text is refused. The
  // window-creation step starts them as the initial text and caret 0.
  std::string last_good_text;
  int32_t last_good_caret = 0;
  // Clear until the first change notice, which putting in the initial text causes and
  // which is swallowed. The hexadecimal kind's own repairs of the text raise no notice.
  bool armed = false;

  void create_window() override;

  // Input point: puts the pulled text in, keeping the caret where it was.
  void set_text(TData& record, uint16_t index);
  Link text_source;   // data input of `set text`
  Link text_changed;  // output event

  platform::Edit* edit() const;

 protected:
  bool has_tab_stop() const override { return true; }

 private:
  void change_notice();
  bool noticed_ = false;  // a change notice arrived since the flag was last cleared
};
