// What a form does the same on every backend: the list of the program's forms and who
// owns whom, closing, and the keyboard focus (Tab navigation, the remembered control,
// what a shown or focused window does). The backends supply the native pieces: their
// controls in creation order, the focused control and a focus call.
#include "platform/form.hpp"

#include <algorithm>

namespace platform {

namespace {

std::vector<Form*>& all_forms() {
  static std::vector<Form*> forms;  // creation order
  return forms;
}

WindowRef& last_focused() {
  static WindowRef ref;
  return ref;
}

}  // namespace

void Form::join_forms() { all_forms().push_back(this); }

void Form::leave_forms() {
  auto& forms = all_forms();
  forms.erase(std::remove(forms.begin(), forms.end(), this), forms.end());
  for (Form* f : forms) {
    if (f->owner_ == this) f->owner_ = nullptr;
  }
}

std::vector<Form*> Form::owned_forms() const {
  std::vector<Form*> owned;
  for (Form* f : all_forms()) {
    if (f->owner_ == this) owned.push_back(f);
  }
  return owned;
}

void Form::close(bool forced) {
  if (close_requested) {
    close_requested(forced);
  } else {
    set_visible(false);
  }
}

WindowRef last_focused_window() { return last_focused(); }

void Form::focus_moved(const WindowRef& window, Form* form, const WindowRef& control) {
  last_focused() = window;
  if (form != nullptr && !control.empty()) form->remembered_ = control;
}

void Form::navigate(bool forward) {
  const std::vector<WindowRef> order = tab_stops();
  if (order.empty()) return;
  const auto current = std::find(order.begin(), order.end(), focused_control());
  const std::size_t n = order.size();
  std::size_t next;
  if (current == order.end()) {
    next = forward ? 0 : n - 1;
  } else {
    const auto at = static_cast<std::size_t>(current - order.begin());
    next = forward ? (at + 1) % n : (at + n - 1) % n;
  }
  focus_control(order[next], forward ? FocusReason::kTab : FocusReason::kBacktab);
}

WindowRef Form::remembered_focus() const {
  const std::vector<WindowRef> order = tab_stops();
  if (!remembered_.empty() && std::find(order.begin(), order.end(), remembered_) != order.end())
    return remembered_;
  // Nothing had the focus yet: the first tab-stop control created.
  return order.empty() ? WindowRef() : order.front();
}

void Form::restore_focus() {
  const WindowRef target = remembered_focus();
  if (!target.empty() && !(focused_control() == target))
    focus_control(target, FocusReason::kWindow);
}

void Form::focus_arrived() {
  if (navigation_) restore_focus();
  if (focus_received) focus_received();
}

void Form::handle_show() {
  if (!shown_before_) {
    shown_before_ = true;
    if (first_shown) first_shown();
  }
  if (shown) shown();
}

}  // namespace platform
