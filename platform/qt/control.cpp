#include "platform/control.hpp"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QFrame>
#include <QPalette>
#include <QWidget>

#include "platform/qt/native.hpp"
#include "platform/screen.hpp"

namespace platform {

RgbColour resolve_colour(uint32_t colour_value) {
  if (is_system_colour(colour_value)) {
    const QPalette palette = QApplication::palette();
    QColor c;
    switch (system_colour_index(colour_value)) {
      case 5:
        c = palette.color(QPalette::Active, QPalette::Base);
        break;  // COLOR_WINDOW
      case 8:
        c = palette.color(QPalette::Active, QPalette::Text);
        break;  // COLOR_WINDOWTEXT
      case 18:
        c = palette.color(QPalette::Active, QPalette::ButtonText);
        break;  // COLOR_BTNTEXT
      default:
        c = palette.color(QPalette::Active, QPalette::Button);
        break;  // COLOR_BTNFACE
    }
    return {static_cast<uint8_t>(c.red()), static_cast<uint8_t>(c.green()),
            static_cast<uint8_t>(c.blue())};
  }
  return rgb_of(colour_value);
}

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

Control::Control(std::unique_ptr<NativeWindow> native) : native_(std::move(native)) {
  static qlonglong created = 0;
  QWidget* widget = native_->widget;
  widget->setProperty(qt::kCreationProperty, ++created);
  NativeWindow* record = native_.get();
  record->watch =
      QObject::connect(widget, &QObject::destroyed, [record] { record->widget = nullptr; });
}

Control::~Control() {
  // Only our own connection goes: others listening for the deletion (Qt's accessibility
  // cache among them) must still hear of it.
  if (native_->widget != nullptr) {
    QObject::disconnect(native_->watch);
    delete native_->widget;
  }
}

void Control::set_colour(uint32_t colour_value) {
  colour_ = colour_value;
  if (native_->widget != nullptr) apply_colour(resolve_colour(colour_value));
}

void Control::apply_colour(const RgbColour& colour) {
  QPalette palette = native_->widget->palette();
  const QColor c(colour.red, colour.green, colour.blue);
  palette.setColor(QPalette::Window, c);
  palette.setColor(QPalette::Base, c);
  palette.setColor(QPalette::Button, c);
  native_->widget->setPalette(palette);
  native_->widget->setAutoFillBackground(true);
}

void Control::set_font(const FontRecord& record) {
  if (native_->widget == nullptr) return;
  QFont font(font_family(record.face));
  // Pixel height, as the character height of the record: 11 px for 8 points at 96 dpi.
  font.setPixelSize(-font_char_height(record.size, logical_dpi()));
  font.setBold((record.style & 1) != 0);
  font.setItalic((record.style & 2) != 0);
  font.setUnderline((record.style & 4) != 0);
  font.setStrikeOut((record.style & 8) != 0);
  // Every element has the same font: the first one makes it the application's font, so
  // controls made afterwards already have it and skip a font change of their own (each
  // change makes a combo box rebuild its list).
  static bool application_font_set = false;
  if (!application_font_set) {
    QApplication::setFont(font);
    application_font_set = true;
  }
  if (native_->widget->font() != font) native_->widget->setFont(font);

  const RgbColour text = resolve_colour(record.colour);
  const QColor colour(text.red, text.green, text.blue);
  QPalette palette = native_->widget->palette();
  if (palette.color(QPalette::WindowText) == colour && palette.color(QPalette::Text) == colour &&
      palette.color(QPalette::ButtonText) == colour) {
    return;  // black text is the desktop's usual text colour: nothing to change
  }
  palette.setColor(QPalette::WindowText, colour);
  palette.setColor(QPalette::Text, colour);
  palette.setColor(QPalette::ButtonText, colour);
  native_->widget->setPalette(palette);
}

void Control::set_position(int left, int top) {
  if (native_->widget != nullptr) native_->widget->move(left, top);
}

void Control::set_size(int width, int height) {
  if (native_->widget == nullptr) return;
  // 0 keeps the current value.
  native_->widget->resize(width != 0 ? width : native_->widget->width(),
                          height != 0 ? height : native_->widget->height());
}

int Control::left() const { return native_->widget != nullptr ? native_->widget->x() : 0; }
int Control::top() const { return native_->widget != nullptr ? native_->widget->y() : 0; }
int Control::width() const { return native_->widget != nullptr ? native_->widget->width() : 0; }
int Control::height() const { return native_->widget != nullptr ? native_->widget->height() : 0; }

void Control::set_visible(bool visible) {
  if (native_->widget != nullptr) native_->widget->setVisible(visible);
}

bool Control::visible() const { return native_->widget != nullptr && native_->widget->isVisible(); }

void Control::set_enabled(bool enabled) {
  if (native_->widget != nullptr) native_->widget->setEnabled(enabled);
}

bool Control::enabled() const { return native_->widget != nullptr && native_->widget->isEnabled(); }

void Control::set_tab_stop(bool tab_stop) {
  if (native_->widget != nullptr)
    native_->widget->setFocusPolicy(tab_stop ? Qt::StrongFocus : Qt::NoFocus);
}

bool Control::tab_stop() const {
  return native_->widget != nullptr && (native_->widget->focusPolicy() & Qt::TabFocus) != 0;
}

void Control::set_sunken_edge(bool sunken) {
  if (auto* frame = qobject_cast<QFrame*>(native_->widget)) {
    frame->setFrameStyle(sunken ? (QFrame::StyledPanel | QFrame::Sunken) : QFrame::NoFrame);
  }
}

// The native widget is made with the control.
void Control::create() {}

void Control::raise() {
  if (native_->widget != nullptr) native_->widget->raise();
}

void Control::set_accessible_name(std::string_view cp1251_name) {
  if (native_->widget != nullptr) native_->widget->setAccessibleName(to_qstring(cp1251_name));
}

}  // namespace platform
