#include "platform/combo_box.hpp"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/cp1251.hpp"
#include "platform/loop.hpp"
#include "platform/web/native.hpp"

using emscripten::val;

// One call into JavaScript per item, where embind's val would take several. Case-insensitive order
// in a sorted box, as the classic sorted list; inserting into a list without a selection selects
// item 0. Gives the item's index.
// clang-format off
EM_JS(int, rc_add_item, (emscripten::EM_VAL handle, const char* utf8_text), {
  const box = Emval.toValue(handle);
  const text = UTF8ToString(utf8_text);
  const option = document.createElement("option");
  option.textContent = text;
  const options = box.options;
  const count = options.length;
  let at = count;
  if (box.dataset.sorted !== undefined) {
    at = 0;
    const lower = text.toLowerCase();
    while (at < count && !(options[at].text.toLowerCase().localeCompare(lower) > 0)) ++at;
  }
  const selected = box.selectedIndex;
  box.add(option, at < count ? options[at] : null);
  if (selected < 0) {
    box.selectedIndex = 0;
  } else if (at <= selected) {
    box.selectedIndex = selected + 1;
  }
  return at;
});

EM_JS(int, rc_selected_index, (emscripten::EM_VAL handle), {
  return Emval.toValue(handle).selectedIndex;
});

EM_JS(void, rc_select, (emscripten::EM_VAL handle, int index), {
  Emval.toValue(handle).selectedIndex = index;
});

EM_JS(void, rc_clear_items, (emscripten::EM_VAL handle), {
  Emval.toValue(handle).length = 0;
});
// clang-format on

namespace platform {

namespace {

// The items' texts as the program put them in, in the list's order: only the program adds
// and removes items, so the box's counts and texts are read here without a call into
// JavaScript.
struct ComboState {
  std::vector<std::string> items;
};

ComboState& state_of(const ComboBox& box) {
  return *std::static_pointer_cast<ComboState>(box.native()->state);
}

}  // namespace

// A page's <select> is always a drop-down list: `editable` has nothing to switch on there.
ComboBox::ComboBox(Control* parent_window, bool)
    : Control(
          web::adopt(web::make_element("select", "rc-combo", val::undefined()), parent_window)) {
  NativeWindow& n = *native();
  n.state = std::make_shared<ComboState>();
  n.tab_stop =
      true;  // "change" is the user's pick (opened list or arrow keys); the program's own changes
  // raise no event on the page.
  n.on_event = [this](const std::string&, const val&) {
    post_notice();
    return false;
  };
  web::listen(n, "change");
}

void ComboBox::post_notice() {
  // The box may be gone by the time the loop delivers the notice.
  post([this, element = native()->element] {
    if (element["isConnected"].isTrue() && selection_notice) selection_notice();
  });
}

void ComboBox::add_item(std::string_view cp1251_text) {
  std::vector<std::string>& items = state_of(*this).items;
  const int at = rc_add_item(native()->element.as_handle(), cp1251::to_utf8(cp1251_text).c_str());
  items.insert(items.begin() + std::clamp(at, 0, static_cast<int>(items.size())),
               std::string(cp1251_text));
}

void ComboBox::clear_items() {
  rc_clear_items(native()->element.as_handle());
  state_of(*this).items.clear();
}

int ComboBox::item_count() const { return static_cast<int>(state_of(*this).items.size()); }

std::string ComboBox::item_text(int index) const {
  if (index < 0 || index >= item_count()) return {};
  return state_of(*this).items[index];
}

int ComboBox::item_data(int index) const {
  // Out of range reads as -1, the error answer of the classic list; nothing sets data.
  return index < 0 || index >= item_count() ? -1 : 0;
}

int ComboBox::selected_index() const { return rc_selected_index(native()->element.as_handle()); }

void ComboBox::select(int index, SelectionNotice notice) {
  if (index < 0 || index >= item_count()) index = -1;
  rc_select(native()->element.as_handle(), index);
  if (notice == SelectionNotice::kPost) post_notice();
}

void ComboBox::set_text(std::string_view cp1251_text, SelectionNotice notice) {
  const std::string wanted(cp1251_text);
  for (int i = 0; i < item_count(); ++i) {
    if (item_text(i) == wanted) {
      select(i, notice);
      return;
    }
  }
}

void ComboBox::set_sorted(bool on) {
  if (on) {
    native()->element["dataset"].set("sorted", std::string("1"));
  } else {
    native()->element["dataset"].delete_("sorted");
  }
}

// The browser opens its own list at the size it chooses.
void ComboBox::set_min_visible_items(int) {}

}  // namespace platform
