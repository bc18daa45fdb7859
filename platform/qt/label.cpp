#include "platform/label.hpp"

#include "platform/qt/native.hpp"

#include <QFontMetrics>
#include <QLabel>

#include "platform/qt/text.hpp"

namespace platform {

namespace {

QLabel* label_widget(const Control& control) { return static_cast<QLabel*>(qt::widget(control)); }

}  // namespace

Label::Label(Control* parent_window)
    : Control(qt::adopt(new QLabel(qt::widget(parent_window)))) {
  QLabel* label = label_widget(*this);
  // Plain text and no buddy: "&" stays an ampersand.
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label->setFrameStyle(QFrame::NoFrame);
  label->setMargin(0);
  label->setIndent(0);
}

void Label::set_text(std::string_view cp1251_text) {
  text_ = std::string(cp1251_text);
  QLabel* label = label_widget(*this);
  if (label == nullptr) return;
  QString shown = to_qstring(cp1251_text);
  // CR LF ends a line; a lone CR would show as a box.
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  label->setText(shown);
}

std::string Label::text() const { return text_; }

void Label::set_alignment(TextAlign alignment) {
  QLabel* label = label_widget(*this);
  if (label == nullptr) return;
  Qt::Alignment horizontal = Qt::AlignLeft;
  if (alignment == TextAlign::kRight) horizontal = Qt::AlignRight;
  if (alignment == TextAlign::kCentre) horizontal = Qt::AlignHCenter;
  label->setAlignment(horizontal | Qt::AlignTop);
}

void Label::set_multi_line(bool multi_line) {
  if (QLabel* label = label_widget(*this)) label->setWordWrap(multi_line);
}

TextExtent Label::text_extent() const {
  const QLabel* label = label_widget(*this);
  if (label == nullptr) return {0, 0};
  const QFontMetrics metrics(label->font());
  return {metrics.horizontalAdvance(to_qstring(text_)), metrics.height()};
}

}  // namespace platform
