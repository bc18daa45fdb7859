#pragma once
// TPLWinList: what every list element shares: the selection value (index or text), the
// selection events and `select index`. The concrete kind owns the native list and answers
// the few list questions below; it calls `selection_notice` once its deferred notice of a
// user change arrives.
//
// TPLLWinList adds the items: a text with one item per line, lines ending in CR LF.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/data.hpp"
#include "core/link.hpp"
#include "ui/win.hpp"

class TPLWinList : public TPLWin {
 public:
  // What the selection events carry: the selected item's index or its text.
  enum class SelectionValue : uint8_t { kIndex = 0, kText = 1 };

  explicit TPLWinList(platform::Control* parent_window);

  SelectionValue selection_value = SelectionValue::kIndex;

  // Input point: selects item as_integer(record) without raising `selection changed`; an
  // index out of range clears the selection. Then raises `after select`.
  void select_index(TData& record, uint16_t index);
  // Data output: the selected index as an integer, -1 when nothing is selected.
  void selected_index(TData& record, uint16_t index);

  Link selection_changed;  // output event: the user changed the selection
  Link after_select;       // output event: `select index` ran

 protected:
  // Reads the selection as it is now and raises `selection changed`.
  void selection_notice();

  virtual int list_count() const = 0;
  virtual int list_selection() const = 0;  // -1: none
  virtual std::string list_item_text(int index) const = 0;
  // The data kept with an item; -1 for no item.
  virtual int list_item_data(int index) const = 0;
  // Selects from the program, which never raises `selection changed`; -1 clears.
  virtual void list_select(int index) = 0;

 private:
  void fire_selection(const Link& event);
};

class TPLLWinList : public TPLWinList {
 public:
  explicit TPLLWinList(platform::Control* parent_window);

  std::string items;  // "0\r\nF\r\n1" gives the items "0", "F" and "1"

 protected:
  // Empties the list, then adds every line of `items` in order.
  void fill_list();

  virtual void list_clear() = 0;
  virtual void list_add(std::string_view item) = 0;
};
