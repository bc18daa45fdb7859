#include "platform/edit.hpp"

#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <algorithm>
#include <climits>
#include <functional>

#include "platform/qt/native.hpp"

namespace platform {

namespace {

// QLineEdit's own maximum length would also cut text set by the program, so the widget
// keeps no maximum of its own. Instead one rule runs after every event the widget takes
// (keys, input methods, the middle button's paste of the X11 selection, the context menu,
// drops): whatever the user's event inserted is cut at its first line break and to the
// room the limit leaves, so no path (and no path added later) can put more in. Text put
// in by the program never passes through it.
class EditWidget : public QLineEdit {
 public:
  explicit EditWidget(QWidget* parent) : QLineEdit(parent) {
    setMaxLength(INT_MAX);
    setAcceptDrops(false);
    QObject::connect(this, &QLineEdit::textChanged, this, [this] {
      if (silent) return;
      if (in_user_event_ > 0) {
        change_pending_ = true;  // told once the event is over and the rule has run
      } else if (changed) {
        changed();
      }
    });
  }

  int limit = 0;  // 0: no limit
  std::function<void()> changed;
  bool silent = false;  // the program's change in hand is not told

 protected:
  bool event(QEvent* event) override {
    if (limit <= 0 || isReadOnly() || in_user_event_ > 0) return QLineEdit::event(event);
    const QString before = text();
    const qsizetype low = hasSelectedText() ? selectionStart() : cursorPosition();
    const qsizetype high = hasSelectedText() ? selectionEnd() : cursorPosition();
    ++in_user_event_;
    const bool handled = QLineEdit::event(event);
    enforce_limit(before, low, high);
    --in_user_event_;
    if (change_pending_) {
      change_pending_ = false;
      if (text() != before && changed) changed();
    }
    return handled;
  }

  // A read-only field takes no input-method text. Qt 6.4's line edit tells input methods it
  // takes their text even while read-only, and applies what they commit: "9" committed over
  // "592" of DEC's "5592320" left "59320" there, and HEX followed it.
  using QLineEdit::inputMethodQuery;
  QVariant inputMethodQuery(Qt::InputMethodQuery query) const override {
    if (query == Qt::ImEnabled && isReadOnly()) return false;
    return QLineEdit::inputMethodQuery(query);
  }
  void inputMethodEvent(QInputMethodEvent* event) override {
    if (isReadOnly()) return event->ignore();
    QLineEdit::inputMethodEvent(event);
  }

  // Tab moves the focus and nothing else. QLineEdit would select its whole text when Tab
  // brings the focus in and drop its selection when Tab takes it away, so a "1" typed after
  // Tab into a 24-digit code would replace all of it. It is handed a reason that touches
  // no selection instead.
  void focusInEvent(QFocusEvent* event) override {
    if (!by_tab(*event)) return QLineEdit::focusInEvent(event);
    QFocusEvent kept(event->type(), Qt::OtherFocusReason);
    QLineEdit::focusInEvent(&kept);
  }
  void focusOutEvent(QFocusEvent* event) override {
    if (!by_tab(*event)) return QLineEdit::focusOutEvent(event);
    QFocusEvent kept(event->type(), Qt::ActiveWindowFocusReason);
    QLineEdit::focusOutEvent(&kept);
  }

 private:
  static bool by_tab(const QFocusEvent& event) {
    return event.reason() == Qt::TabFocusReason || event.reason() == Qt::BacktabFocusReason;
  }

  // The user's event turned `before` into the current text. What it inserted is the stretch
  // that took the place of the selection it began with (`low` to `high`, the caret when
  // none): typing "1" at the start of "1010..." inserts before the first "1", not after it.
  // An event that put its text elsewhere (a drop, the X11 selection's middle-button paste)
  // inserted the stretch between the longest common start and end of the two texts. The
  // stretch is cut by kept_insertion, to the room limit - kept leaves.
  // The stretch's ends are whole characters: typing U+1F301 before U+1F300 (both
  // D83C + low half) matches the shared high half at the start, and a stretch begun after
  // it would keep that half alone when it is cut.
  void enforce_limit(const QString& before, qsizetype low, qsizetype high) {
    const QString now = text();
    if (now == before) return;
    const qsizetype replaced_size = now.size() - (before.size() - (high - low));
    if (replaced_size >= 0 && now.left(low) == before.left(low) &&
        now.mid(low + replaced_size) == before.mid(high)) {
      cut_insertion(now, low, before.size() - high);
      return;
    }
    qsizetype head = 0;
    const qsizetype shorter = std::min(now.size(), before.size());
    while (head < shorter && now[head] == before[head]) ++head;
    if (head > 0 && head < now.size() && now[head].isLowSurrogate() &&
        now[head - 1].isHighSurrogate())
      --head;
    qsizetype tail = 0;
    while (tail < shorter - head && now[now.size() - 1 - tail] == before[before.size() - 1 - tail])
      ++tail;
    if (tail > 0 && now[now.size() - tail].isLowSurrogate() && now.size() - tail - 1 >= head &&
        now[now.size() - tail - 1].isHighSurrogate())
      --tail;
    cut_insertion(now, head, tail);
  }

  // Cuts what lies between the first `head` and the last `tail` units of the text, the
  // user's insertion, by kept_insertion.
  void cut_insertion(const QString& now, qsizetype head, qsizetype tail) {
    const qsizetype inserted_size = now.size() - head - tail;
    QString inserted = now.mid(head, inserted_size);
    const qsizetype kept = now.size() - inserted_size;
    inserted.truncate(static_cast<qsizetype>(
        kept_insertion({reinterpret_cast<const char16_t*>(inserted.utf16()),
                        static_cast<std::size_t>(inserted.size())},
                       static_cast<std::size_t>(std::max<qsizetype>(limit - kept, 0)))));
    if (inserted.size() == inserted_size) return;
    setText(now.left(head) + inserted + now.right(tail));
    setCursorPosition(static_cast<int>(head + inserted.size()));
  }

  int in_user_event_ = 0;
  bool change_pending_ = false;
};

EditWidget* edit_widget(const Control& control) {
  return static_cast<EditWidget*>(qt::widget(control));
}

}  // namespace

Edit::Edit(Control* parent_window) : Control(qt::adopt(new EditWidget(qt::widget(parent_window)))) {
  auto* edit = edit_widget(*this);
  edit->setFrame(true);
  // Every change counts, typed or put in by the program.
  edit->changed = [this] {
    if (text_changed) text_changed();
  };
}

void Edit::set_text(std::string_view cp1251_text, TextNotice notice) {
  auto* edit = edit_widget(*this);
  if (edit == nullptr) return;
  edit->silent = notice == TextNotice::kNone;
  edit->setText(to_qstring(cp1251_text));
  edit->silent = false;
}

std::string Edit::text() const {
  const auto* edit = edit_widget(*this);
  return edit != nullptr ? from_qstring(edit->text()) : std::string();
}

int Edit::caret() const {
  const auto* edit = edit_widget(*this);
  if (edit == nullptr) return 0;
  return edit->hasSelectedText() ? static_cast<int>(edit->selectionStart())
                                 : edit->cursorPosition();
}

void Edit::set_caret(int position) {
  if (auto* edit = edit_widget(*this)) edit->setCursorPosition(position);
}

void Edit::set_read_only(bool read_only) {
  if (auto* edit = edit_widget(*this)) edit->setReadOnly(read_only);
}

void Edit::set_max_length(int max_length) {
  if (auto* edit = edit_widget(*this)) edit->limit = max_length > 0 ? max_length : 0;
}

void Edit::set_alignment(TextAlign alignment) {
  auto* edit = edit_widget(*this);
  if (edit == nullptr) return;
  edit->setAlignment(horizontal_alignment(alignment) | Qt::AlignVCenter);
}

void Edit::set_password(bool password) {
  if (auto* edit = edit_widget(*this))
    edit->setEchoMode(password ? QLineEdit::Password : QLineEdit::Normal);
}

}  // namespace platform
