#pragma once
// The Qt backend's side of the platform interface: what a control, a picture and a window
// reference are made of on Linux, and the helpers the backend shares (text conversion). Only
// the backend and the Qt-based tests include this.

#include <QImage>
#include <QMetaObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/control.hpp"
#include "platform/form.hpp"
#include "platform/picture.hpp"
#include "platform/text_align.hpp"

namespace platform {

// Windows-1251 bytes <-> Qt's Unicode strings, and where a control puts its text; only the
// platform layer sees QString.
QString to_qstring(std::string_view cp1251_bytes);
// Characters that Windows-1251 cannot hold become '?'.
std::string from_qstring(const QString& text);

// The horizontal part of Qt's alignment for an edit's or a label's text.
Qt::Alignment horizontal_alignment(TextAlign alignment);

// The control's widget and the one connection the control made to hear of its deletion;
// `widget` turns null once Qt has deleted it.
struct NativeWindow {
  QWidget* widget = nullptr;
  QMetaObject::Connection watch;
};

// A picture made from 32-bit bottom-up rows. Rows of the program's own resources are
// read on first use, so the diagram's 1 MB is made only when its window first paints.
struct NativeImage {
  int width = 0;
  int rows = 0;
  bool alpha = false;
  mutable std::span<const uint8_t> source;  // the rows, while they are still unread
  mutable QImage image;

  const QImage& get() const;
};

struct WindowRef::Impl {
  QPointer<QWidget> widget;
};

namespace qt {

// Widget property holding a control's creation number (1, 2, ...): Tab navigation follows
// the order in which the native controls were created.
inline constexpr char kCreationProperty[] = "rc_creation";

// A new control's record for `widget`, which the control then owns.
inline std::unique_ptr<NativeWindow> adopt(QWidget* widget) {
  auto native = std::make_unique<NativeWindow>();
  native->widget = widget;
  return native;
}

// The control's widget, or nullptr once Qt has deleted it.
inline QWidget* widget(const Control& control) { return control.native()->widget; }
inline QWidget* widget(const Control* control) {
  return control != nullptr ? widget(*control) : nullptr;
}
// The referenced widget, or nullptr when the reference is empty or the window is gone.
inline QWidget* widget(const WindowRef& ref) {
  return ref.impl() != nullptr ? ref.impl()->widget.data() : nullptr;
}
WindowRef window_ref(QWidget* widget);

inline const QImage* image(const Bitmap& bitmap) {
  return bitmap.native() != nullptr ? &bitmap.native()->get() : nullptr;
}
inline const QImage* image(const Icon& icon) {
  return icon.native() != nullptr ? &icon.native()->get() : nullptr;
}

}  // namespace qt
}  // namespace platform
