#include "platform/label.hpp"

#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QTextLayout>
#include <memory>

#include "platform/qt/native.hpp"

namespace platform {

namespace {

// A caption is shaped once: the layout that measures it for autosize also paints it, where
// QLabel would shape it again at its paint (eight captions in the main window at start-up).
// Only a one-line caption drawn at its top-left or centred takes this way, placed exactly
// where QPainter::drawText puts it; anything else, and any label under a style sheet, is
// QLabel's own paint.
class CaptionLabel : public QLabel {
 public:
  using QLabel::QLabel;

  // Width and height of `raw` (the text as set) as QFontMetrics gives them for one line.
  TextExtent extent(const QString& raw) {
    const QFontMetrics metrics(font());
    if (!one_line() || raw != text()) return {metrics.horizontalAdvance(raw), metrics.height()};
    return {qRound(line().horizontalAdvance()), metrics.height()};
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    const Qt::Alignment align = alignment();
    const bool top_left_or_centre =
        (align & Qt::AlignTop) != 0 &&
        ((align & Qt::AlignLeft) != 0 || (align & Qt::AlignHCenter) != 0);
    if (!one_line() || !top_left_or_centre || wordWrap() || frameWidth() != 0 || margin() != 0 ||
        indent() > 0 || layoutDirection() != Qt::LeftToRight || testAttribute(Qt::WA_StyleSheet)) {
      QLabel::paintEvent(event);
      return;
    }
    const QTextLine l = line();
    QPainter painter(this);
    const QRectF r = contentsRect();
    const qreal advance = l.horizontalAdvance();
    const qreal x = (align & Qt::AlignHCenter) != 0 ? (r.width() - advance) / 2 : 0;
    painter.setPen(QPen(palette().brush(foregroundRole()), painter.pen().widthF()));
    // drawText clips only text that does not fit its rectangle.
    if (!r.contains(QRectF(r.x() + x, r.y(), advance, l.height())))
      painter.setClipRect(r, Qt::IntersectClip);
    l.draw(&painter, QPointF(r.x() + x, r.y()));
  }

 private:
  // Plain text with no line break, tab or mnemonic marker to interpret, drawn enabled.
  bool one_line() const {
    const QString& t = text();
    return !t.isEmpty() && isEnabled() && textFormat() == Qt::PlainText &&
           !t.contains(QLatin1Char('\n')) && !t.contains(QLatin1Char('\t')) &&
           !t.contains(QChar(0x9c)) && !t.contains(QChar::LineSeparator);
  }

  // Laid out again when the text, the font or the screen's dots per inch changed.
  QTextLine line() {
    if (layout_ &&
        (layout_->text() != text() || layout_font_ != font() || layout_dpi_ != logicalDpiY())) {
      layout_.reset();
    }
    if (!layout_) {
      layout_dpi_ = logicalDpiY();
      layout_font_ = font();
      layout_ = std::make_unique<QTextLayout>(text(), font(), this);
      layout_->setCacheEnabled(true);
      QTextOption option;
      option.setTextDirection(Qt::LeftToRight);
      layout_->setTextOption(option);
      layout_->beginLayout();
      QTextLine l = layout_->createLine();
      l.setLineWidth(0x01000000);  // as drawText: no wrapping
      l.setPosition(QPointF(0, 0));
      layout_->endLayout();
    }
    return layout_->lineAt(0);
  }

  std::unique_ptr<QTextLayout> layout_;
  QFont layout_font_;
  int layout_dpi_ = 0;
};

CaptionLabel* label_widget(const Control& control) {
  return static_cast<CaptionLabel*>(qt::widget(control));
}

}  // namespace

Label::Label(Control* parent_window)
    : Control(qt::adopt(new CaptionLabel(qt::widget(parent_window)))) {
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
  label->setAlignment(horizontal_alignment(alignment) | Qt::AlignTop);
}

void Label::set_multi_line(bool multi_line) {
  if (QLabel* label = label_widget(*this)) label->setWordWrap(multi_line);
}

TextExtent Label::text_extent() const {
  CaptionLabel* label = label_widget(*this);
  if (label == nullptr) return {0, 0};
  return label->extent(to_qstring(text_));
}

}  // namespace platform
