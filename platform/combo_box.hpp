#pragma once
// platform::ComboBox: a drop-down list box. When the user changes the selection (mouse in the
// opened list, arrow keys on the closed box) the box only posts a notice to itself; the
// notice reaches `selection_notice` from a later turn of the message loop, after the
// control has finished with the user's action. Changes made by the program raise nothing
// unless the caller asks for the notice.

#include <functional>
#include <string>
#include <string_view>

#include "platform/control.hpp"

namespace platform {

enum class SelectionNotice { kNone, kPost };

class ComboBox : public Control {
 public:
  // `editable` off: a drop-down list without an edit field, the user can only pick.
  ComboBox(Control* parent_window, bool editable);

  // Adding an item to a box without a selection selects item 0; silently.
  void add_item(std::string_view cp1251_text);
  void clear_items();
  int item_count() const;
  std::string item_text(int index) const;  // Windows-1251; empty when out of range
  // The data kept with an item: 0 unless set; -1 for an index out of range.
  int item_data(int index) const;

  // -1 when nothing is selected.
  int selected_index() const;
  // -1 or an index out of range clears the selection, and the box shows nothing.
  void select(int index, SelectionNotice notice);
  // The text shown in the closed box; a drop-down list selects the item with that text.
  void set_text(std::string_view cp1251_text, SelectionNotice notice);
  void set_sorted(bool sorted);
  // The opened list shows at least this many items.
  void set_min_visible_items(int count);

  std::function<void()> selection_notice;

 private:
  void post_notice();
};

}  // namespace platform
