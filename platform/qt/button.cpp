#include "platform/button.hpp"

#include <QPushButton>
#include <QStyleOptionButton>
#include <QStylePainter>

#include "platform/qt/native.hpp"

namespace platform {

namespace {

// QPushButton keeps its caption on one line; this one wraps a long caption at word
// boundaries inside the button, centred, as the classic push button does.
class WrappingButton : public QPushButton {
 public:
  explicit WrappingButton(QWidget* parent) : QPushButton(parent) {
    // Enter must not press a button that is not the default one.
    setAutoDefault(false);
    setDefault(false);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QString caption = option.text;
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);
    const QRect area = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    style()->drawItemText(&painter, area, Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic,
                          palette(), isEnabled(), caption, QPalette::ButtonText);
  }
};

QPushButton* button_widget(const Control& control) {
  return static_cast<QPushButton*>(qt::widget(control));
}

}  // namespace

Button::Button(Control* parent_window)
    : Control(qt::adopt(new WrappingButton(qt::widget(parent_window)))) {
  QPushButton* button = button_widget(*this);
  // Mouse click, or Space pressed and released while the button has the focus.
  QObject::connect(button, &QPushButton::clicked, button, [this] {
    if (clicked) clicked();
  });
}

void Button::set_caption(std::string_view cp1251_text) {
  if (QPushButton* button = button_widget(*this)) button->setText(to_qstring(cp1251_text));
}

std::string Button::caption() const {
  const QPushButton* button = button_widget(*this);
  return button != nullptr ? from_qstring(button->text()) : std::string();
}

void Button::set_default(bool is_default) {
  QPushButton* button = button_widget(*this);
  if (button == nullptr) return;
  button->setDefault(is_default);
  button->setAutoDefault(is_default);
}

void Button::set_flat(bool flat) {
  if (QPushButton* button = button_widget(*this)) button->setFlat(flat);
}

}  // namespace platform
