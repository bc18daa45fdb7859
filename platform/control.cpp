#include "platform/control.hpp"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QFrame>
#include <QPalette>
#include <QWidget>

#include "platform/screen.hpp"
#include "platform/text.hpp"

namespace platform {

RgbColour resolve_colour(uint32_t colour_value) {
  if ((colour_value >> 24) == 0xFFu) {
    const QPalette palette = QApplication::palette();
    QColor c;
    switch (colour_value & 0xFFu) {
      case 5: c = palette.color(QPalette::Active, QPalette::Base); break;        // COLOR_WINDOW
      case 8: c = palette.color(QPalette::Active, QPalette::Text); break;        // COLOR_WINDOWTEXT
      case 18: c = palette.color(QPalette::Active, QPalette::ButtonText); break; // COLOR_BTNTEXT
      default: c = palette.color(QPalette::Active, QPalette::Button); break;     // COLOR_BTNFACE
    }
    return {static_cast<uint8_t>(c.red()), static_cast<uint8_t>(c.green()),
            static_cast<uint8_t>(c.blue())};
  }
  return {static_cast<uint8_t>(colour_value & 0xFFu), static_cast<uint8_t>((colour_value >> 8) & 0xFFu),
          static_cast<uint8_t>((colour_value >> 16) & 0xFFu)};
}

int font_char_height(int points, int dpi) { return -((points * dpi + 36) / 72); }

namespace {

// "MS Sans Serif" is not on Linux desktops: take the first sans-serif face with Cyrillic.
QString find_family(const std::string& face) {
  const QStringList families = QFontDatabase::families();
  const QString wanted = QString::fromStdString(face);
  if (families.contains(wanted)) return wanted;
  for (const char* substitute : {"Liberation Sans", "DejaVu Sans", "Arial"}) {
    if (families.contains(QString::fromLatin1(substitute))) return QString::fromLatin1(substitute);
  }
  return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
}

// Every element asks for the same face: list the installed families once, not 31 times.
QString font_family(const std::string& face) {
  static std::string last_face;
  static QString last_family;
  if (!last_family.isEmpty() && face == last_face) return last_family;
  last_face = face;
  last_family = find_family(face);
  return last_family;
}

}  // namespace

Control::Control(QWidget* widget) : widget_(widget) {
  static qlonglong created = 0;
  widget_->setProperty(kCreationProperty, ++created);
  QObject::connect(widget_, &QObject::destroyed, [this] { widget_ = nullptr; });
}

Control::~Control() {
  // Disconnect first: deleting the widget must not call back into this half-destroyed object.
  if (widget_ != nullptr) {
    QObject::disconnect(widget_, &QObject::destroyed, nullptr, nullptr);
    delete widget_;
  }
}

void Control::set_colour(uint32_t colour_value) {
  colour_ = colour_value;
  if (widget_ != nullptr) apply_colour(resolve_colour(colour_value));
}

void Control::apply_colour(const RgbColour& colour) {
  QPalette palette = widget_->palette();
  const QColor c(colour.red, colour.green, colour.blue);
  palette.setColor(QPalette::Window, c);
  palette.setColor(QPalette::Base, c);
  palette.setColor(QPalette::Button, c);
  widget_->setPalette(palette);
  widget_->setAutoFillBackground(true);
}

void Control::set_font(const FontRecord& record) {
  if (widget_ == nullptr) return;
  QFont font(font_family(record.face));
  // Pixel height, as the character height of the record: 11 px for 8 points at 96 dpi.
  font.setPixelSize(-font_char_height(record.size, logical_dpi()));
  font.setBold((record.style & 1) != 0);
  font.setItalic((record.style & 2) != 0);
  font.setUnderline((record.style & 4) != 0);
  font.setStrikeOut((record.style & 8) != 0);
  // Every element has the same font: the first one makes it the application's font, so
  // controls made afterwards already have it and skip a font change of their own (each
  // change makes a combo box rebuild its list, about 0.7 M instructions a box).
  static bool application_font_set = false;
  if (!application_font_set) {
    QApplication::setFont(font);
    application_font_set = true;
  }
  if (widget_->font() != font) widget_->setFont(font);

  const RgbColour text = resolve_colour(record.colour);
  const QColor colour(text.red, text.green, text.blue);
  QPalette palette = widget_->palette();
  if (palette.color(QPalette::WindowText) == colour && palette.color(QPalette::Text) == colour &&
      palette.color(QPalette::ButtonText) == colour) {
    return;  // black text is the desktop's usual text colour: nothing to change
  }
  palette.setColor(QPalette::WindowText, colour);
  palette.setColor(QPalette::Text, colour);
  palette.setColor(QPalette::ButtonText, colour);
  widget_->setPalette(palette);
}

void Control::set_position(int left, int top) {
  if (widget_ != nullptr) widget_->move(left, top);
}

void Control::set_size(int width, int height) {
  if (widget_ == nullptr) return;
  // 0 keeps the current value.
  widget_->resize(width != 0 ? width : widget_->width(), height != 0 ? height : widget_->height());
}

int Control::left() const { return widget_ != nullptr ? widget_->x() : 0; }
int Control::top() const { return widget_ != nullptr ? widget_->y() : 0; }
int Control::width() const { return widget_ != nullptr ? widget_->width() : 0; }
int Control::height() const { return widget_ != nullptr ? widget_->height() : 0; }

void Control::set_visible(bool visible) {
  if (widget_ != nullptr) widget_->setVisible(visible);
}

bool Control::visible() const { return widget_ != nullptr && widget_->isVisible(); }

void Control::set_enabled(bool enabled) {
  if (widget_ != nullptr) widget_->setEnabled(enabled);
}

bool Control::enabled() const { return widget_ != nullptr && widget_->isEnabled(); }

void Control::set_tab_stop(bool tab_stop) {
  if (widget_ != nullptr) widget_->setFocusPolicy(tab_stop ? Qt::StrongFocus : Qt::NoFocus);
}

bool Control::tab_stop() const {
  return widget_ != nullptr && (widget_->focusPolicy() & Qt::TabFocus) != 0;
}

void Control::set_sunken_edge(bool sunken) {
  if (auto* frame = qobject_cast<QFrame*>(widget_)) {
    frame->setFrameStyle(sunken ? (QFrame::StyledPanel | QFrame::Sunken) : QFrame::NoFrame);
  }
}

void Control::raise() {
  if (widget_ != nullptr) widget_->raise();
}

void Control::set_accessible_name(std::string_view cp1251_name) {
  if (widget_ != nullptr) widget_->setAccessibleName(to_qstring(cp1251_name));
}

}  // namespace platform
