/*
 * Builds a native drop-down box, hands it to the element and then fills it; the list_ overrides
 * forward to that box through box(), so they need set_control to have run first.
 */
#include "ui/combo_box.hpp"

#include <memory>

#include "platform/combo_box.hpp"

TPLComboBox::TPLComboBox(platform::Control* parent_window) : TPLLWinList(parent_window) {}

TPLComboBox::~TPLComboBox() = default;

platform::ComboBox* TPLComboBox::box() const { return static_cast<platform::ComboBox*>(control()); }

void TPLComboBox::create_window() {
  auto box = std::make_unique<platform::ComboBox>(parent_window(), editable);
  box->set_sorted(sorted);
  box->set_min_visible_items(drop_down_count);
  set_control(std::move(box));
  TPLWin::create_window();
  fill_list();
  // The local `box` was moved from and is null by now, so this->box() fetches the control.
  this->box()->set_text(text, platform::SelectionNotice::kNone);
  this->box()->selection_notice = [this] { selection_notice(); };
  // An empty list has no item 0, and an editable box keeps `text`.
  if (list_count() > 0 && !editable) list_select(0);
}

int TPLComboBox::list_count() const { return box()->item_count(); }

int TPLComboBox::list_selection() const { return box()->selected_index(); }

std::string TPLComboBox::list_item_text(int index) const { return box()->item_text(index); }

int TPLComboBox::list_item_data(int index) const { return box()->item_data(index); }

void TPLComboBox::list_select(int index) { box()->select(index, platform::SelectionNotice::kNone); }

void TPLComboBox::list_clear() { box()->clear_items(); }

void TPLComboBox::list_add(std::string_view item) { box()->add_item(item); }
