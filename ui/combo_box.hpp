#pragma once
// TPLComboBox: a drop-down list box filled from `items`. It starts with item 0 selected. A
// selection the user makes raises `selection changed` from a later turn of the message
// loop, with the index selected at that moment; the program's own selections raise nothing.

#include <cstdint>
#include <string>

#include "ui/win_list.hpp"

namespace platform {
class ComboBox;
}

class TPLComboBox : public TPLLWinList {
 public:
  explicit TPLComboBox(platform::Control* parent_window);
  ~TPLComboBox() override;

  // Properties, set before the window-creation step.
  std::string text;
  bool editable = false;  // off: a drop-down list without an edit field
  bool sorted = false;
  int32_t drop_down_count = 8;  // the opened list shows at least this many items

  void create_window() override;

  platform::ComboBox* box() const;

 protected:
  bool has_tab_stop() const override { return true; }

  int list_count() const override;
  int list_selection() const override;
  std::string list_item_text(int index) const override;
  int list_item_data(int index) const override;
  void list_select(int index) override;
  void list_clear() override;
  void list_add(std::string_view item) override;
};
