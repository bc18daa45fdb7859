#include "platform/combo_box.hpp"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QPointer>
#include <QSignalBlocker>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <algorithm>
#include <vector>

#include "platform/loop.hpp"
#include "platform/qt/native.hpp"

namespace platform {

namespace {

// The palette `p`, as one object shared by every box with the same colours. The style keeps
// a box's drawn frame by size, state and palette object, and each box has a palette object
// of its own: sharing one per set of colours lets the twelve jumper boxes draw their frame
// once between them at the first paint. Same colours, same picture.
QPalette shared_palette(const QPalette& p) {
  static std::vector<QPalette> seen;
  auto it = std::find(seen.begin(), seen.end(), p);
  if (it == seen.end()) {
    if (seen.size() >= 8) seen.erase(seen.begin());
    it = seen.insert(seen.end(), p);
  }
  QPalette shared = *it;
  shared.setCurrentColorGroup(p.currentColorGroup());
  return shared;
}

// Items keep their order unless the box is sorted; sorting is case-insensitive.
class ListBox : public QComboBox {
 public:
  using QComboBox::QComboBox;
  bool sorted = false;

 protected:
  // QComboBox's own paint, with the shared palette.
  void paintEvent(QPaintEvent*) override {
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.palette = shared_palette(option.palette);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    if (currentIndex() < 0 && !placeholderText().isEmpty()) {
      option.palette.setBrush(QPalette::ButtonText, option.palette.placeholderText());
      option.currentText = placeholderText();
    }
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
  }
};

ListBox* box_widget(const Control& control) { return static_cast<ListBox*>(qt::widget(control)); }

// On Linux Qt names a combo box after its current item, so a screen reader would call all
// twelve jumper boxes "0". This interface speaks the box's own name ("А0") and keeps the
// item as the value; without a name it falls back to the item as Qt does.
class ListBoxAccessible : public QAccessibleWidget {
 public:
  explicit ListBoxAccessible(QComboBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

  QString text(QAccessible::Text kind) const override {
    const auto* box = static_cast<const QComboBox*>(QAccessibleWidget::widget());
    if (kind == QAccessible::Value) return box->currentText();
    if (kind == QAccessible::Name && box->accessibleName().isEmpty()) return box->currentText();
    return QAccessibleWidget::text(kind);
  }
  QStringList actionNames() const override {
    return QStringList{showMenuAction()} + QAccessibleWidget::actionNames();
  }
  void doAction(const QString& action) override {
    if (action == showMenuAction()) {
      static_cast<QComboBox*>(QAccessibleWidget::widget())->showPopup();
      return;
    }
    QAccessibleWidget::doAction(action);
  }
};

QAccessibleInterface* list_box_accessible(const QString&, QObject* object) {
  auto* box = dynamic_cast<ListBox*>(object);
  return box != nullptr ? new ListBoxAccessible(box) : nullptr;
}

}  // namespace

ComboBox::ComboBox(Control* parent_window, bool editable)
    : Control(qt::adopt(new ListBox(qt::widget(parent_window)))) {
  static const bool accessible_installed =
      (QAccessible::installFactory(&list_box_accessible), true);
  (void)accessible_installed;
  ListBox* box = box_widget(*this);
  box->setEditable(editable);
  box->setInsertPolicy(QComboBox::NoInsert);
  // Program changes run with signals blocked, so what arrives here is the user's doing.
  QObject::connect(box, &QComboBox::currentIndexChanged, box, [this] { post_notice(); });
}

void ComboBox::post_notice() {
  // The box may be gone by the time the loop delivers the notice.
  QPointer<QComboBox> box = box_widget(*this);
  post([this, box] {
    if (box != nullptr && selection_notice) selection_notice();
  });
}

void ComboBox::add_item(std::string_view cp1251_text) {
  ListBox* box = box_widget(*this);
  if (box == nullptr) return;
  const QSignalBlocker silent(box);
  const QString text = to_qstring(cp1251_text);
  int at = box->count();
  if (box->sorted) {
    at = 0;
    while (at < box->count() && QString::compare(box->itemText(at), text, Qt::CaseInsensitive) <= 0)
      ++at;
  }
  // Inserting into a list without a selection selects item 0.
  box->insertItem(at, text);
}

void ComboBox::clear_items() {
  ListBox* box = box_widget(*this);
  if (box == nullptr) return;
  const QSignalBlocker silent(box);
  box->clear();
}

int ComboBox::item_count() const {
  const ListBox* box = box_widget(*this);
  return box != nullptr ? box->count() : 0;
}

std::string ComboBox::item_text(int index) const {
  const ListBox* box = box_widget(*this);
  if (box == nullptr || index < 0 || index >= box->count()) return {};
  return from_qstring(box->itemText(index));
}

int ComboBox::item_data(int index) const {
  const ListBox* box = box_widget(*this);
  // Out of range reads as -1, the error answer of the classic list.
  if (box == nullptr || index < 0 || index >= box->count()) return -1;
  return box->itemData(index).toInt();
}

int ComboBox::selected_index() const {
  const ListBox* box = box_widget(*this);
  return box != nullptr ? box->currentIndex() : -1;
}

void ComboBox::select(int index, SelectionNotice notice) {
  ListBox* box = box_widget(*this);
  if (box == nullptr) return;
  if (index < 0 || index >= box->count()) index = -1;
  {
    const QSignalBlocker silent(box);
    box->setCurrentIndex(index);
  }
  if (notice == SelectionNotice::kPost) post_notice();
}

void ComboBox::set_text(std::string_view cp1251_text, SelectionNotice notice) {
  ListBox* box = box_widget(*this);
  if (box == nullptr) return;
  const QString text = to_qstring(cp1251_text);
  if (box->isEditable()) {
    box->setEditText(text);
    return;
  }
  const int found = box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
  if (found >= 0) select(found, notice);
}

void ComboBox::set_sorted(bool sorted) {
  if (ListBox* box = box_widget(*this)) box->sorted = sorted;
}

void ComboBox::set_min_visible_items(int count) {
  ListBox* box = box_widget(*this);
  if (box == nullptr) return;
  box->setMaxVisibleItems(std::max(count, box->maxVisibleItems()));
}

}  // namespace platform
