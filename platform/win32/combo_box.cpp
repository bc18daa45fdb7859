#include "platform/combo_box.hpp"

#include <algorithm>

#include "platform/loop.hpp"
#include "platform/win32/native.hpp"

namespace platform {

namespace {

HWND box(const Control& control) { return win32::hwnd(control); }

std::wstring item(HWND w, int index) {
  const auto length = SendMessageW(w, CB_GETLBTEXTLEN, index, 0);
  if (length == CB_ERR) return {};
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  SendMessageW(w, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<std::size_t>(length));
  return text;
}

// Gives the hidden list of a closed box the height it takes when opened. Its list is made
// as tall as the 21-pixel box leaves it, one item, and the list's page (PgUp, PgDn on the
// closed box) is as many items as it shows: a page of none until the first opening sized
// it. `visible` is the most items the opened list shows.
void size_list_as_opened(HWND w, int visible) {
  if (SendMessageW(w, CB_GETDROPPEDSTATE, 0, 0) != 0) return;
  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  if (!GetComboBoxInfo(w, &info) || info.hwndList == nullptr) return;
  const int count = static_cast<int>(SendMessageW(w, CB_GETCOUNT, 0, 0));
  const int rows = std::max(1, std::min(count, visible > 0 ? visible : 30));
  const int item_height = static_cast<int>(SendMessageW(info.hwndList, LB_GETITEMHEIGHT, 0, 0));
  RECT client{};
  GetClientRect(info.hwndList, &client);
  if (client.bottom >= item_height * rows) return;
  // The frame is read from the list's styles: a list of no height yet (Wine's, before its
  // first opening) has a client area of none, not its frame's height less.
  RECT list{};
  GetWindowRect(info.hwndList, &list);
  RECT frame{0, 0, 0, item_height * rows};
  AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongPtrW(info.hwndList, GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongPtrW(info.hwndList, GWL_EXSTYLE)));
  SetWindowPos(info.hwndList, nullptr, 0, 0, list.right - list.left, frame.bottom - frame.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The user's pick reaches the element: the code is made from the selection shown now.
void deliver_notice(ComboBox& combo) {
  combo.native()->noticed_selection = combo.selected_index();
  combo.native()->seen_selection = combo.native()->noticed_selection;
  if (combo.selection_notice) combo.selection_notice();
}

}  // namespace

ComboBox::ComboBox(Control* parent_window, bool editable)
    : Control(win32::unmade_child(L"COMBOBOX",
                                  (editable ? CBS_DROPDOWN : CBS_DROPDOWNLIST) | CBS_AUTOHSCROLL |
                                      CBS_HASSTRINGS | WS_VSCROLL | WS_TABSTOP,
                                  0, parent_window, true)) {
  native()->key_down = [this](WPARAM key) {
    if (key != VK_PRIOR && key != VK_NEXT) return;
    HWND w = box(*this);
    const int visible = win32::common_controls_major() >= 6
                            ? static_cast<int>(SendMessageW(w, CB_GETMINVISIBLE, 0, 0))
                            : native()->min_visible_items;
    size_list_as_opened(w, visible);
  };
  // A list before version 6 keeps its height from the window: n items show when the box,
  // closed part and list together, is item height x (n + 2) + 2 pixels tall.
  native()->command = [this](WORD code) {
    HWND w = box(*this);
    if (code == CBN_SELCHANGE) {
      // Only the user's picks raise it (CB_SETCURSEL does not); the element hears of it
      // from a later turn of the loop, once the control is done with the user's action.
      // Wine's box raises it for a key that leaves the item as it was (End on the last
      // one): that is no change, and tells nothing. Each real change gets its notice.
      const int shown = static_cast<int>(SendMessageW(w, CB_GETCURSEL, 0, 0));
      if (shown == native()->seen_selection) return;
      native()->seen_selection = shown;
      post_notice();
    } else if (code == CBN_SELENDOK || code == CBN_SELENDCANCEL || code == CBN_CLOSEUP) {
      // A list may select the item under a resting pointer and close with Enter, Escape or
      // Alt+Up without a CBN_SELCHANGE (Wine's does). So when a list closes, an item shown
      // that the code was not made from is a pick. Checked from the loop: a CBN_SELCHANGE
      // may still follow (Windows sends CBN_SELENDOK before it), its notice then on its way.
      post([this, w] {
        if (IsWindow(w) && box(*this) == w && !native()->notice_pending &&
            static_cast<int>(SendMessageW(w, CB_GETCURSEL, 0, 0)) != native()->noticed_selection)
          deliver_notice(*this);
      });
    } else if (code == CBN_DROPDOWN && win32::common_controls_major() < 6 &&
               native()->min_visible_items > 0) {
      int n = std::min(static_cast<int>(SendMessageW(w, CB_GETCOUNT, 0, 0)),
                       native()->min_visible_items);
      const int rows = n <= 0 ? 3 : n + 2;
      const int item_height = static_cast<int>(SendMessageW(w, CB_GETITEMHEIGHT, 0, 0));
      RECT r{};
      GetWindowRect(w, &r);
      SetWindowPos(w, nullptr, 0, 0, r.right - r.left, item_height * rows + 2,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
  };
}

void ComboBox::post_notice() {
  // The box may be gone by the time the loop delivers the notice.
  HWND w = box(*this);
  native()->notice_pending = true;
  post([this, w] {
    if (!IsWindow(w) || box(*this) != w) return;
    native()->notice_pending = false;
    deliver_notice(*this);
  });
}

void ComboBox::add_item(std::string_view cp1251_text) {
  HWND w = box(*this);
  if (w == nullptr) return;
  const std::wstring text = win32::widen(cp1251_text);
  int at = static_cast<int>(SendMessageW(w, CB_GETCOUNT, 0, 0));
  if (native()->sorted) {
    // Case-insensitive, in the order CBS_SORT would give, which cannot be set afterwards.
    at = 0;
    const int count = static_cast<int>(SendMessageW(w, CB_GETCOUNT, 0, 0));
    while (at < count && CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, item(w, at).c_str(),
                                        -1, text.c_str(), -1) != CSTR_GREATER_THAN)
      ++at;
  }
  SendMessageW(w, CB_INSERTSTRING, at, reinterpret_cast<LPARAM>(text.c_str()));
  // A drop-down list without a selection selects item 0 when an item comes; silently.
  const bool list_only = (GetWindowLongPtrW(w, GWL_STYLE) & 0x3) == CBS_DROPDOWNLIST;
  if (list_only && SendMessageW(w, CB_GETCURSEL, 0, 0) == CB_ERR) {
    SendMessageW(w, CB_SETCURSEL, 0, 0);
    native()->noticed_selection = 0;
    native()->seen_selection = 0;
  }
}

void ComboBox::clear_items() {
  if (HWND w = box(*this)) SendMessageW(w, CB_RESETCONTENT, 0, 0);
  native()->noticed_selection = -1;
  native()->seen_selection = -1;
}

int ComboBox::item_count() const {
  HWND w = box(*this);
  return w != nullptr ? static_cast<int>(SendMessageW(w, CB_GETCOUNT, 0, 0)) : 0;
}

std::string ComboBox::item_text(int index) const {
  HWND w = box(*this);
  if (w == nullptr || index < 0 || index >= item_count()) return {};
  return win32::narrow(item(w, index));
}

int ComboBox::item_data(int index) const {
  HWND w = box(*this);
  // Out of range reads as -1 (CB_ERR), the error answer of the list.
  if (w == nullptr) return -1;
  return static_cast<int>(SendMessageW(w, CB_GETITEMDATA, index, 0));
}

int ComboBox::selected_index() const {
  HWND w = box(*this);
  return w != nullptr ? static_cast<int>(SendMessageW(w, CB_GETCURSEL, 0, 0)) : -1;
}

void ComboBox::select(int index, SelectionNotice notice) {
  HWND w = box(*this);
  if (w == nullptr) return;
  if (index < 0 || index >= item_count()) index = -1;
  SendMessageW(w, CB_SETCURSEL, index, 0);
  native()->noticed_selection = index;
  native()->seen_selection = index;
  if (notice == SelectionNotice::kPost) post_notice();
}

void ComboBox::set_text(std::string_view cp1251_text, SelectionNotice notice) {
  HWND w = box(*this);
  if (w == nullptr) return;
  const std::wstring text = win32::widen(cp1251_text);
  if ((GetWindowLongPtrW(w, GWL_STYLE) & 0x3) != CBS_DROPDOWNLIST) {
    SetWindowTextW(w, text.c_str());
    return;
  }
  // Exactly, case included: CB_FINDSTRINGEXACT would ignore case.
  for (int i = 0; i < item_count(); ++i) {
    if (item(w, i) == text) {
      select(i, notice);
      return;
    }
  }
}

void ComboBox::set_sorted(bool sorted) { native()->sorted = sorted; }

void ComboBox::set_min_visible_items(int count) {
  native()->min_visible_items = count;
  if (UnmadeWindow* u = native()->unmade.get()) {
    if (win32::common_controls_major() >= 6)
      u->made = [count](HWND w) { SendMessageW(w, CB_SETMINVISIBLE, count, 0); };
    return;
  }
  HWND w = box(*this);
  if (w == nullptr) return;
  if (win32::common_controls_major() >= 6) SendMessageW(w, CB_SETMINVISIBLE, count, 0);
}

}  // namespace platform
