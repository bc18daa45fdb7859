/*
 * Selections made by the program and by the user both end in `fire_selection`, which reads the
 * selection back from the list for the event's value.
 */
#include "ui/win_list.hpp"

#include "core/convert.hpp"
#include "core/dataflow.hpp"

TPLWinList::TPLWinList(platform::Control* parent_window) : TPLWin(parent_window) {}

void TPLWinList::select_index(TData& record, uint16_t) {
  // The record's own value, neither pulled nor consumed.
  int32_t i = as_integer(record);
  // With 3 items, 3 and -5 both become -1, which clears.
  if (i < 0 || i >= list_count()) i = -1;
  list_select(i);
  fire_selection(after_select);
}

void TPLWinList::selected_index(TData& record, uint16_t) {
  record = TData::make_integer(list_selection());
}

void TPLWinList::selection_notice() { fire_selection(selection_changed); }

void TPLWinList::fire_selection(const Link& event) {
  const int i = list_selection();
  TData record = selection_value == SelectionValue::kText
                     ? TData::make_string(RcString(std::string_view(list_item_text(i))))
                     : TData::make_integer(i);
  // The item's data rides along as the next value; -1 means there is none.
  TData data = TData::make_integer(list_item_data(i));
  // `data` is a local, so this link is valid only until the function returns.
  if (data.integer != -1) record.next = &data;
  fire(event, record);
}

TPLLWinList::TPLLWinList(platform::Control* parent_window) : TPLWinList(parent_window) {}

void TPLLWinList::fill_list() {
  list_clear();
  std::string_view rest = items;
  // "A\r\n" adds just "A", but an empty line between two others is added.
  while (!rest.empty()) {
    const std::size_t end = rest.find("\r\n");
    list_add(rest.substr(0, end));
    // Without this stop, npos + 2 would wrap to 1 and the last line would be read again.
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 2);
  }
}
