#include "ui/edit.hpp"

#include <optional>

#include "core/dataflow.hpp"
#include "core/hex_text.hpp"
#include "platform/edit.hpp"

TPLEdit::TPLEdit(platform::Control* parent_window) : TPLWin(parent_window) {}

TPLEdit::~TPLEdit() = default;

platform::Edit* TPLEdit::edit() const { return static_cast<platform::Edit*>(control()); }

void TPLEdit::create_window() {
  auto edit = std::make_unique<platform::Edit>(parent_window());
  edit->set_read_only(read_only);
  edit->set_max_length(max_length);
  edit->set_alignment(text_align(alignment));
  edit->set_password(password);
  edit->text_changed = [this] { change_notice(); };
  set_control(std::move(edit));
  apply_properties();
  last_good_text = text;
  last_good_caret = 0;
  noticed_ = false;
  this->edit()->set_text(text);
  // An empty initial text changes nothing in the control and so raises no notice to
  // swallow, nor does a text the control is made with; then the next change must already
  // count.
  if (!noticed_) armed = true;
  this->edit()->create();
}

void TPLEdit::set_text(TData& record, uint16_t) {
  platform::Edit* e = edit();
  if (e == nullptr) return;
  const int caret = e->caret();
  const RcString t = pull_string(record, text_source, RcString());
  e->set_text(t.view());
  e->set_caret(caret);
}

void TPLEdit::change_notice() {
  noticed_ = true;
  if (!armed) {
    armed = true;
    return;
  }
  platform::Edit* e = edit();
  const std::string current = e->text();
  if (value_kind == ValueKind::kText) {
    fire_string(text_changed, RcString(current));
    return;
  }
  if (current.empty()) {
    // An empty field means 0; showing it keeps the field a number.
    e->set_text("0", platform::TextNotice::kNone);
    last_good_text.assign(1, '0');
    return;
  }
  const std::optional<uint32_t> n = hex_text_value(current);
  if (!n) {
    e->set_text(last_good_text, platform::TextNotice::kNone);
    e->set_caret(last_good_caret);
    return;
  }
  last_good_text = current;
  last_good_caret = e->caret();
  fire_integer(text_changed, static_cast<int32_t>(*n));
}
