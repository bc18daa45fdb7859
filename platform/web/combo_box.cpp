#include "platform/combo_box.hpp"

#include "platform/loop.hpp"
#include "platform/web/native.hpp"

using emscripten::val;

namespace platform {

namespace {

val options_of(const Control& box) { return box.native()->element["options"]; }

bool sorted(const Control& box) { return box.native()->element["dataset"]["sorted"].isString(); }

}  // namespace

// A page's <select> is always a drop-down list: `editable` has nothing to switch on there.
ComboBox::ComboBox(Control* parent_window, bool)
    : Control(
          web::adopt(web::make_element("select", "rc-combo", val::undefined()), parent_window)) {
  NativeWindow& n = *native();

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
  val select = native()->element;
  const val text = web::js_text(cp1251_text);
  val option = web::make_element("option", "", val::undefined());
  option.set("textContent", text);
  const val options = options_of(*this);
  const int count = options["length"].as<int>();
  int at = count;
  if (sorted(*this)) {
    // Case-insensitive, as the classic sorted list.
    at = 0;
    const val lower = text.call<val>("toLowerCase");
    while (
        at < count &&
        !(options[at]["text"].call<val>("toLowerCase").call<val>("localeCompare", lower).as<int>() >
          0))
      ++at;
  }
  const int selected = select["selectedIndex"].as<int>();
  select.call<void>("add", option, at < count ? options[at] : val::null());
  // Inserting into a list without a selection selects item 0.
  if (selected < 0) {
    select.set("selectedIndex", 0);
  } else if (at <= selected) {
    select.set("selectedIndex", selected + 1);
  }
}

void ComboBox::clear_items() { native()->element.set("length", 0); }

int ComboBox::item_count() const { return options_of(*this)["length"].as<int>(); }

std::string ComboBox::item_text(int index) const {
  if (index < 0 || index >= item_count()) return {};
  return web::cp1251_text(options_of(*this)[index]["text"]);
}

int ComboBox::item_data(int index) const {
  // Out of range reads as -1, the error answer of the classic list; nothing sets data.
  return index < 0 || index >= item_count() ? -1 : 0;
}

int ComboBox::selected_index() const { return native()->element["selectedIndex"].as<int>(); }

void ComboBox::select(int index, SelectionNotice notice) {
  if (index < 0 || index >= item_count()) index = -1;
  native()->element.set("selectedIndex", index);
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
