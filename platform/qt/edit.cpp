#include "platform/edit.hpp"

#include "platform/qt/native.hpp"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <algorithm>
#include <climits>
#include <memory>

#include "platform/qt/text.hpp"

namespace platform {

namespace {

// QLineEdit's own maximum length would also cut text set by the program, so the widget
// keeps no maximum of its own and holds back only what the user types, pastes or composes.
class EditWidget : public QLineEdit {
 public:
  explicit EditWidget(QWidget* parent) : QLineEdit(parent) {
    setMaxLength(INT_MAX);
    setAcceptDrops(false);
  }

  int limit = 0;  // 0: no limit

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    if (limit > 0 && !isReadOnly()) {
      if (event->matches(QKeySequence::Paste)) {
        paste_limited();
        event->accept();
        return;
      }
      const QString typed = event->text();
      const bool command = (event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) != 0;
      if (!command && inserts(typed) && room() < typed.size()) {
        event->accept();
        return;
      }
    }
    QLineEdit::keyPressEvent(event);
  }

  void inputMethodEvent(QInputMethodEvent* event) override {
    if (limit > 0 && !isReadOnly() && event->commitString().size() > room()) {
      QInputMethodEvent cut(event->preeditString(), event->attributes());
      cut.setCommitString(event->commitString().left(std::max(room(), 0)),
                          event->replacementStart(), event->replacementLength());
      QLineEdit::inputMethodEvent(&cut);
      return;
    }
    QLineEdit::inputMethodEvent(event);
  }

  void contextMenuEvent(QContextMenuEvent* event) override {
    std::unique_ptr<QMenu> menu(createStandardContextMenu());
    if (limit > 0) {
      if (auto* paste = menu->findChild<QAction*>(QStringLiteral("edit-paste"))) {
        QObject::disconnect(paste, &QAction::triggered, nullptr, nullptr);
        QObject::connect(paste, &QAction::triggered, this, [this] { paste_limited(); });
      }
    }
    menu->exec(event->globalPos());
  }

 private:
  // Whether the line edit would insert this key's text: printable characters, and also
  // formatting (zero-width joiner, BOM) and private-use characters and a character outside
  // the BMP, whose first half alone is not printable. An emoji is typed text too.
  static bool inserts(const QString& typed) {
    if (typed.isEmpty()) return false;
    const QChar c = typed.at(0);
    return c.isPrint() || c.category() == QChar::Other_Format ||
           c.category() == QChar::Other_PrivateUse ||
           (c.isHighSurrogate() && typed.size() > 1 && typed.at(1).isLowSurrogate());
  }

  // Characters that still fit; typing over a selection first frees the selected ones.
  int room() const { return limit - static_cast<int>(text().size() - selectedText().size()); }

  void paste_limited() {
    if (isReadOnly()) return;
    QString pasted = QGuiApplication::clipboard()->text();
    // A single-line edit takes a pasted text up to its first line break.
    const qsizetype line_end = pasted.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
    if (line_end >= 0) pasted.truncate(line_end);
    const int fits = room();
    if (fits <= 0) return;
    pasted.truncate(fits);
    // Never half a character outside the BMP: its lone first half would be left behind.
    if (!pasted.isEmpty() && pasted.back().isHighSurrogate()) pasted.chop(1);
    insert(pasted);
  }
};

EditWidget* edit_widget(const Control& control) {
  return static_cast<EditWidget*>(qt::widget(control));
}

}  // namespace

Edit::Edit(Control* parent_window)
    : Control(qt::adopt(new EditWidget(qt::widget(parent_window)))) {
  auto* edit = edit_widget(*this);
  edit->setFrame(true);
  // Every change counts, typed or put in by the program.
  QObject::connect(edit, &QLineEdit::textChanged, edit, [this] {
    if (text_changed) text_changed();
  });
}

void Edit::set_text(std::string_view cp1251_text) {
  if (auto* edit = edit_widget(*this)) edit->setText(to_qstring(cp1251_text));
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
  Qt::Alignment horizontal = Qt::AlignLeft;
  if (alignment == TextAlign::kRight) horizontal = Qt::AlignRight;
  if (alignment == TextAlign::kCentre) horizontal = Qt::AlignHCenter;
  edit->setAlignment(horizontal | Qt::AlignVCenter);
}

void Edit::set_password(bool password) {
  if (auto* edit = edit_widget(*this))
    edit->setEchoMode(password ? QLineEdit::Password : QLineEdit::Normal);
}

}  // namespace platform
