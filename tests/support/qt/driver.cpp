// The test driver on the Qt backend: QTest's key and mouse events on the real widgets,
// on whatever platform the test program runs (offscreen unless a display was asked for).
#include "support/driver.hpp"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>
#include <QWheelEvent>
#include <QWindow>

#include "platform/combo_box.hpp"
#include "platform/form.hpp"
#include "platform/qt/native.hpp"

namespace driver {

namespace {

using platform::qt::widget;

// Where a key goes: the widget with the keyboard focus, else the active window, else
// nowhere, as on a desktop where no window of the program is active.
QWidget* key_target() {
  if (QWidget* w = QApplication::focusWidget()) return w;
  return QApplication::activeWindow();
}

Qt::Key qt_key(Key key) {
  switch (key) {
    case Key::kTab:
      return Qt::Key_Tab;
    case Key::kEnter:
      return Qt::Key_Return;
    case Key::kSpace:
      return Qt::Key_Space;
    case Key::kEscape:
      return Qt::Key_Escape;
    case Key::kBackspace:
      return Qt::Key_Backspace;
    case Key::kDelete:
      return Qt::Key_Delete;
    case Key::kInsert:
      return Qt::Key_Insert;
    case Key::kLeft:
      return Qt::Key_Left;
    case Key::kRight:
      return Qt::Key_Right;
    case Key::kUp:
      return Qt::Key_Up;
    case Key::kDown:
      return Qt::Key_Down;
    case Key::kHome:
      return Qt::Key_Home;
    case Key::kEnd:
      return Qt::Key_End;
    case Key::kPageUp:
      return Qt::Key_PageUp;
    case Key::kPageDown:
      return Qt::Key_PageDown;
  }
  return Qt::Key_unknown;
}

Qt::KeyboardModifiers qt_modifiers(unsigned modifiers) {
  Qt::KeyboardModifiers m = Qt::NoModifier;
  if ((modifiers & kShift) != 0) m |= Qt::ShiftModifier;
  if ((modifiers & kControl) != 0) m |= Qt::ControlModifier;
  if ((modifiers & kAlt) != 0) m |= Qt::AltModifier;
  return m;
}

QComboBox* combo(const platform::ComboBox& box) { return qobject_cast<QComboBox*>(widget(box)); }

// A press of the mouse into a window that is not the active one makes it active first, as
// the window manager does (the offscreen platform only when asked).
void press_into(QWidget* w) {
  QWidget* window = w->window();
  if (window->isVisible() && QApplication::activeWindow() != window) {
    window->activateWindow();
    QApplication::setActiveWindow(window);
  }
}

// The box's window stays the active one when its list closes, as under a window manager;
// the offscreen platform hands the activation on to whichever window it last activated,
// once the loop runs: the next pump gives it back.
QPointer<QWidget> g_list_closed_in;

void list_closed(QWidget* box) { g_list_closed_in = box; }

// A left click at the widget's centre, into its window.
void click_widget(QWidget* w) {
  press_into(w);
  QTest::mouseClick(w, Qt::LeftButton);
}

}  // namespace

void start() {}

void pump() {
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
  if (QWidget* box = g_list_closed_in.data()) {
    g_list_closed_in = nullptr;
    press_into(box);
    QApplication::processEvents();
  }
}

bool pump_until(const std::function<bool()>& done, int milliseconds) {
  QElapsedTimer clock;
  clock.start();
  while (!done()) {
    if (clock.elapsed() > milliseconds) return false;
    QApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  return true;
}

void press(Key key, unsigned modifiers, int count) {
  // Shift+Tab reaches a widget as Backtab, as the keyboard layer delivers it.
  const Qt::Key k = key == Key::kTab && (modifiers & kShift) != 0 ? Qt::Key_Backtab : qt_key(key);
  for (int i = 0; i < count; ++i) {
    if (QWidget* target = key_target()) QTest::keyClick(target, k, qt_modifiers(modifiers));
  }
}

void press_letter(char letter, unsigned modifiers) {
  if (QWidget* target = key_target()) QTest::keyClick(target, letter, qt_modifiers(modifiers));
}

void type(std::u32string_view characters) {
  for (const char32_t cp : characters) {
    QWidget* target = key_target();
    if (target == nullptr) return;
    const QString text = QString::fromStdU32String(std::u32string(1, cp));
    const Qt::Key key =
        cp >= U'0' && cp <= U'9' ? static_cast<Qt::Key>(Qt::Key_0 + (cp - U'0')) : Qt::Key_unknown;
    QTest::sendKeyEvent(QTest::Press, target, key, text, Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Release, target, key, text, Qt::NoModifier);
  }
}

void paste(std::u32string_view text, bool shift_insert) {
  QApplication::clipboard()->setText(QString::fromStdU32String(std::u32string(text)));
  QWidget* target = key_target();
  if (target == nullptr) return;
  if (shift_insert) {
    QTest::keyClick(target, Qt::Key_Insert, Qt::ShiftModifier);
  } else {
    QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
  }
}

void click(const platform::Control& control) { click_widget(widget(control)); }

void focus(const platform::Control& control) {
  QWidget* w = widget(control);
  // As a click into it would, the control's window becomes the active one first.
  QWidget* window = w->window();
  if (window->isVisible() && QApplication::activeWindow() != window)
    QApplication::setActiveWindow(window);
  w->setFocus();
}

void pick_by_mouse(const platform::ComboBox& box, int index) {
  QComboBox* c = combo(box);
  click_widget(c);  // opens the list
  QAbstractItemView* view = c->view();
  const QRect item = view->visualRect(view->model()->index(index, 0));
  // The pointer comes over the item from the list's far corner, presses and releases it: the
  // list takes the item on the release. (Within the double-click time of the opening click
  // the list takes no release unless the pointer has moved off the place of that click.)
  QWidget* port = view->viewport();
  const auto send = [port](QEvent::Type type, QPoint at, Qt::MouseButton button,
                           Qt::MouseButtons buttons) {
    QMouseEvent event(type, at, port->mapToGlobal(at), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(port, &event);
  };
  const QPoint at = item.intersected(port->rect()).center();
  const QPoint corner(at.x() < port->width() / 2 ? port->width() - 1 : 0,
                      at.y() < port->height() / 2 ? port->height() - 1 : 0);
  send(QEvent::MouseMove, corner, Qt::NoButton, Qt::NoButton);
  send(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
  send(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
  send(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
  list_closed(c);
}

void pick_by_keys(const platform::ComboBox& box, int index) {
  QComboBox* c = combo(box);
  focus(box);
  while (c->currentIndex() < index) QTest::keyClick(c, Qt::Key_Down);
  while (c->currentIndex() > index) QTest::keyClick(c, Qt::Key_Up);
}

void pick_in_opened_list(const platform::ComboBox& box, int steps, bool take) {
  QComboBox* c = combo(box);
  // A mouse press opens the list; the arrow keys and Enter or Escape work it from there.
  click_widget(c);
  QAbstractItemView* view = c->view();
  for (int i = 0; i < (steps < 0 ? -steps : steps); ++i)
    QTest::keyClick(view, steps < 0 ? Qt::Key_Up : Qt::Key_Down);
  QTest::keyClick(view, take ? Qt::Key_Return : Qt::Key_Escape);
  list_closed(c);
}

void hover_in_opened_list(const platform::ComboBox& box, int index) {
  QComboBox* c = combo(box);
  if (!c->view()->isVisible()) click_widget(c);
  QAbstractItemView* view = c->view();
  // A plain move with no button down, as the pointer makes: the list follows it.
  const QPoint at = view->visualRect(view->model()->index(index, 0)).center();
  QMouseEvent move(QEvent::MouseMove, at, view->viewport()->mapToGlobal(at), Qt::NoButton,
                   Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(view->viewport(), &move);
}

void wheel(const platform::ComboBox& box, bool up) {
  QComboBox* c = combo(box);
  const QPointF at(c->width() / 2.0, c->height() / 2.0);
  QWheelEvent event(at, c->mapToGlobal(at), QPoint(), QPoint(0, up ? 120 : -120), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(c, &event);
}

bool wheel_steps_closed_box() { return true; }

int selected(const platform::ComboBox& box) { return combo(box)->currentIndex(); }

std::u16string text(const platform::Control& control) {
  QWidget* w = widget(control);
  if (auto* edit = qobject_cast<QLineEdit*>(w)) return edit->text().toStdU16String();
  if (auto* label = qobject_cast<QLabel*>(w)) return label->text().toStdU16String();
  if (auto* button = qobject_cast<QAbstractButton*>(w)) return button->text().toStdU16String();
  if (auto* box = qobject_cast<QComboBox*>(w)) return box->currentText().toStdU16String();
  return w != nullptr ? w->windowTitle().toStdU16String() : std::u16string();
}

namespace {

std::u16string accessible_text(const platform::Control& control, QAccessible::Text kind) {
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget(control));
  return accessible != nullptr ? accessible->text(kind).toStdU16String() : u"<no object>";
}

}  // namespace

std::u16string accessible_name(const platform::Control& control) {
  return accessible_text(control, QAccessible::Name);
}

std::u16string accessible_value(const platform::Control& control) {
  return accessible_text(control, QAccessible::Value);
}

Selection selection(const platform::Control& edit) {
  auto* line = qobject_cast<QLineEdit*>(widget(edit));
  if (line == nullptr) return {0, 0};
  if (!line->hasSelectedText()) return {line->cursorPosition(), line->cursorPosition()};
  return {static_cast<int>(line->selectionStart()), static_cast<int>(line->selectionEnd())};
}

bool has_focus(const platform::Control& control) {
  return QApplication::focusWidget() != nullptr && QApplication::focusWidget() == widget(control);
}

bool focus_in(const platform::Form& form) {
  QWidget* focused = QApplication::focusWidget();
  return focused != nullptr && focused->window() == widget(form);
}

bool shown(const platform::Control& control) {
  QWidget* w = widget(control);
  if (w == nullptr || !w->isVisible()) return false;
  // A window the window manager took off the screen (an owned window with its minimised
  // owner) stays visible to Qt; it is no longer exposed. Offscreen no manager takes a
  // window away, and the exposure only trails the show.
  if (QGuiApplication::platformName() == QLatin1String("offscreen")) return true;
  const QWindow* handle = w->isWindow() ? w->windowHandle() : nullptr;
  return handle == nullptr || handle->isExposed();
}

Rect rect(const platform::Control& control) {
  QWidget* w = widget(control);
  if (w->isWindow()) {
    const QRect r = w->frameGeometry();
    return {r.x(), r.y(), r.width(), r.height()};
  }
  const QPoint at = w->mapTo(w->window(), QPoint(0, 0));
  return {at.x(), at.y(), w->width(), w->height()};
}

Size text_extent(const platform::Control& control) {
  QWidget* w = widget(control);
  const QFontMetrics metrics(w->font());
  return {metrics.horizontalAdvance(QString::fromStdU16String(text(control))), metrics.height()};
}

void close(const platform::Form& form) { widget(form)->close(); }
void minimise(const platform::Form& form) { widget(form)->showMinimized(); }
void restore(const platform::Form& form) { widget(form)->showNormal(); }
void activate(const platform::Form& form) { widget(form)->activateWindow(); }
bool minimised(const platform::Form& form) { return widget(form)->isMinimized(); }
void drag(const platform::Form& form, int dx, int dy) {
  // The caption bar is the window manager's: a drag ends in the manager moving the window,
  // which the window learns as a move event. (Offscreen there is no manager to drag.)
  QWidget* w = widget(form);
  w->move(w->pos() + QPoint(dx, dy));
}
bool active(const platform::Form& form) { return QApplication::activeWindow() == widget(form); }

namespace {

Role role_of(const QAccessibleInterface* accessible) {
  if (accessible == nullptr) return Role::kNone;
  switch (accessible->role()) {
    case QAccessible::EditableText:
      return Role::kEdit;
    case QAccessible::ComboBox:
      return Role::kComboBox;
    case QAccessible::Button:
      return Role::kButton;
    default:
      return Role::kOther;
  }
}

}  // namespace

Role accessible_role(const platform::Control& control) {
  return role_of(QAccessible::queryAccessibleInterface(widget(control)));
}

Spoken spoken_focus() {
  QWidget* focused = QApplication::focusWidget();
  QAccessibleInterface* accessible =
      focused != nullptr ? QAccessible::queryAccessibleInterface(focused) : nullptr;
  if (accessible == nullptr) return {{}, {}, Role::kNone};
  return {accessible->text(QAccessible::Name).toStdU16String(),
          accessible->text(QAccessible::Value).toStdU16String(), role_of(accessible)};
}

void commit_text(std::u32string_view text) {
  // An input method sends its text only to a focus that says it takes input-method text
  // (Qt::ImEnabled; a read-only line edit says no).
  QWidget* target = key_target();
  if (target == nullptr) return;
  QInputMethodQueryEvent query(Qt::ImEnabled);
  QApplication::sendEvent(target, &query);
  if (!query.value(Qt::ImEnabled).toBool()) return;
  QInputMethodEvent event;
  event.setCommitString(QString::fromUcs4(text.data(), static_cast<qsizetype>(text.size())));
  QApplication::sendEvent(target, &event);
}

bool drops_text() { return true; }

void drop_text(const platform::Control& control, std::u32string_view text) {
  // As Qt's drag manager delivers a drop from outside: only to a widget that accepts drops,
  // and the drop only where it accepted the enter and the move.
  QWidget* target = widget(control);
  if (target == nullptr || !target->acceptDrops()) return;
  QMimeData data;
  data.setText(QString::fromUcs4(text.data(), static_cast<qsizetype>(text.size())));
  const QPoint at = target->rect().center();
  const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
  QDragEnterEvent enter(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &enter);
  if (!enter.isAccepted()) return;
  QDragMoveEvent move(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &move);
  if (!move.isAccepted()) {
    QDragLeaveEvent leave;
    QApplication::sendEvent(target, &leave);
    return;
  }
  QDropEvent drop(QPointF(at), actions, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &drop);
}

}  // namespace driver
