#include "platform/form.hpp"

#include <QApplication>
#include <QCloseEvent>
#include <QIcon>
#include <QMouseEvent>
#include <QPixmap>
#include <QPointer>
#include <QShowEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>

#include "platform/loop.hpp"
#include "platform/picture.hpp"
#include "platform/qt/native.hpp"

namespace platform {

bool WindowRef::empty() const { return qt::widget(*this) == nullptr; }

bool operator==(const WindowRef& a, const WindowRef& b) { return qt::widget(a) == qt::widget(b); }

WindowRef WindowRef::of(const Control& control) { return qt::window_ref(qt::widget(control)); }

WindowRef qt::window_ref(QWidget* widget) {
  return widget != nullptr ? WindowRef(std::make_shared<WindowRef::Impl>(WindowRef::Impl{widget}))
                           : WindowRef();
}

void WindowRef::post_activate() const {
  if (!impl_) return;
  post([impl = impl_] {
    QWidget* w = impl->widget.data();
    if (w == nullptr || !w->window()->isVisible()) return;
    w->window()->activateWindow();
    w->setFocus(Qt::ActiveWindowFocusReason);
  });
}

namespace {

// The control (a widget with a creation number) that holds `w`, within w's own window.
QWidget* control_of(QWidget* w) {
  for (; w != nullptr && !w->isWindow(); w = w->parentWidget()) {
    if (w->property(qt::kCreationProperty).isValid()) return w;
  }
  return nullptr;
}

}  // namespace

// The widget's way into the form's private handlers.
struct FormEvents {
  static bool navigation(const Form& form) { return form.navigation_; }
  static bool drag_by_client_area(const Form& form) { return form.drag_by_client_area_; }
  static void navigate(Form& form, bool forward) { form.navigate(forward); }
  static void focus_arrived(Form& form) { form.focus_arrived(); }
  static void handle_show(Form& form) { form.handle_show(); }
  static void activated(Form& form, QWidget& window) {
    if (form.navigation_) form.restore_focus();
    // A window with no control to focus takes the focus itself, so that it counts as the
    // window that last received the focus.
    if (window.focusWidget() == nullptr && form.tab_stops().empty())
      window.setFocus(Qt::ActiveWindowFocusReason);
  }
  // The window manager's frame shows in the frame geometry once it has framed the window.
  static bool frame_seen(const Form& form) { return form.frame_known_; }
  // True the first time it is seen.
  static bool check_frame(Form& form, const QWidget& window) {
    if (form.frame_known_ || !window.isVisible() || window.windowHandle() == nullptr ||
        window.windowHandle()->frameMargins().isNull())
      return false;
    form.frame_known_ = true;
    return true;
  }
  static void focus_moved(QWidget* now, Form* form) {
    Form::focus_moved(qt::window_ref(now), form, qt::window_ref(control_of(now)));
  }
};

// The native window of a form; it hands every decision to its platform::Form.
class FormWidget : public QWidget {
 public:
  FormWidget(QWidget* owner, Form* form) : QWidget(owner, window_type(owner)), form_(form) {
    QObject::connect(&frame_timer_, &QTimer::timeout, this, [this] { look_for_frame(); });
  }

  // An owned form is a dialog to the desktop: on X11 only that type gets WM_TRANSIENT_FOR,
  // which keeps it above its owner, off the taskbar and hidden with the minimised owner.
  static Qt::WindowType window_type(const QWidget* owner) {
    return owner != nullptr ? Qt::Dialog : Qt::Window;
  }
  Form* form_;

 protected:
  bool focusNextPrevChild(bool next) override {
    if (form_ == nullptr || !FormEvents::navigation(*form_))
      return QWidget::focusNextPrevChild(next);
    FormEvents::navigate(*form_, next);
    return true;
  }

  void closeEvent(QCloseEvent* event) override {
    event->ignore();  // the form's holder hides it or ends the program
    if (form_ != nullptr) form_->close(false);
  }

  void showEvent(QShowEvent* event) override {
    QWidget::showEvent(event);
    // Spontaneous show events come from restoring a minimised window: no hidden -> visible.
    if (form_ != nullptr && !event->spontaneous()) FormEvents::handle_show(*form_);
    watch_for_frame();
  }

  void focusInEvent(QFocusEvent* event) override {
    QWidget::focusInEvent(event);
    if (form_ != nullptr) FormEvents::focus_arrived(*form_);
  }

  bool event(QEvent* event) override {
    const bool handled = QWidget::event(event);
    if (form_ == nullptr) return handled;
    if (event->type() == QEvent::WindowActivate) FormEvents::activated(*form_, *this);
    return handled;
  }

  void mousePressEvent(QMouseEvent* event) override {
    if (form_ != nullptr && FormEvents::drag_by_client_area(*form_) &&
        event->button() == Qt::LeftButton) {
      drag_offset_ = event->globalPosition().toPoint() - frameGeometry().topLeft();
      dragging_ = true;
    }
    QWidget::mousePressEvent(event);
  }
  void mouseMoveEvent(QMouseEvent* event) override {
    if (dragging_ && (event->buttons() & Qt::LeftButton))
      move(event->globalPosition().toPoint() - drag_offset_);
    QWidget::mouseMoveEvent(event);
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    dragging_ = false;
    QWidget::mouseReleaseEvent(event);
  }

 private:
  // The window manager frames a shown window in its own time and Qt raises no event when
  // the frame's size arrives, so look after a showing: every 20 ms for the first 2 s, when
  // it nearly always comes, then every 250 ms up to 30 s for a desktop under heavy load.
  // Without a window manager nothing ever comes and the looking stops after those 30 s.
  static constexpr int kQuickTicks = 100;
  static constexpr int kAllTicks = kQuickTicks + 112;
  void watch_for_frame() {
    if (form_ == nullptr || FormEvents::frame_seen(*form_) || frame_timer_.isActive()) return;
    frame_ticks_ = 0;
    frame_timer_.setInterval(20);
    frame_timer_.start();
  }
  void look_for_frame() {
    if (form_ != nullptr && FormEvents::check_frame(*form_, *this)) {
      frame_timer_.stop();
      if (form_->frame_known) form_->frame_known();
      return;
    }
    ++frame_ticks_;
    if (frame_ticks_ == kQuickTicks) frame_timer_.setInterval(250);
    if (frame_ticks_ >= kAllTicks) frame_timer_.stop();
  }

  bool dragging_ = false;
  QPoint drag_offset_;
  QTimer frame_timer_;
  int frame_ticks_ = 0;
};

namespace {

FormWidget* form_widget_of(QWidget* w) {
  return w != nullptr ? dynamic_cast<FormWidget*>(w->window()) : nullptr;
}

// Follows the keyboard focus application-wide: the last focused program window, and the
// control each form gives the focus back to.
void ensure_focus_tracking() {
  static QPointer<QObject> tracker;
  if (tracker && tracker->parent() == qApp) return;
  tracker = new QObject(qApp);
  QObject::connect(qApp, &QApplication::focusChanged, tracker, [](QWidget*, QWidget* now) {
    if (now == nullptr) return;
    FormWidget* fw = form_widget_of(now);
    FormEvents::focus_moved(now, fw != nullptr ? fw->form_ : nullptr);
  });
}

int size_limit(int outer, int frame) { return std::max(0, outer - frame); }

}  // namespace

Form::Form(Form* owner)
    : Control(qt::adopt(new FormWidget(qt::widget(owner), this))), owner_(owner) {
  join_forms();
  ensure_focus_tracking();
}

Form::~Form() {
  if (auto* fw = dynamic_cast<FormWidget*>(qt::widget(*this))) fw->form_ = nullptr;
  leave_forms();
}

void Form::set_border_style(BorderStyle style) {
  border_style_ = style;
  QWidget* w = qt::widget(*this);
  if (w == nullptr) return;
  Qt::WindowFlags flags = FormWidget::window_type(w->parentWidget()) | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  switch (style) {
    case BorderStyle::kFixedMinimiseClose:
      flags |= Qt::CustomizeWindowHint | Qt::WindowMinimizeButtonHint;
      break;
    case BorderStyle::kFixedCloseOnly:
      flags |= Qt::CustomizeWindowHint;
      break;
    case BorderStyle::kSizeable:
      flags |= Qt::WindowMinMaxButtonsHint;
      break;
  }
  const bool was_visible = w->isVisible();
  w->setWindowFlags(flags);  // hides the window
  if (fixed_size()) {
    w->setFixedSize(w->size());
  } else {
    w->setMinimumSize(0, 0);
    w->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  }
  if (was_visible) w->show();
}

void Form::set_caption(std::string_view cp1251_text) {
  if (qt::widget(*this) != nullptr) qt::widget(*this)->setWindowTitle(to_qstring(cp1251_text));
}

std::string Form::caption() const {
  return qt::widget(*this) != nullptr ? from_qstring(qt::widget(*this)->windowTitle())
                                      : std::string();
}

void Form::set_icon(const Icon& icon) {
  QWidget* w = qt::widget(*this);
  if (w == nullptr) return;
  if (!icon.empty()) {
    w->setWindowIcon(QIcon(QPixmap::fromImage(*qt::image(icon))));
  } else {
    w->setWindowIcon(QIcon());  // falls back to the owner's icon, then the program's
  }
}

void Form::set_opacity(uint8_t alpha) {
  if (qt::widget(*this) != nullptr) qt::widget(*this)->setWindowOpacity(alpha / 255.0);
}

void Form::set_window_state(WindowState state) {
  if (qt::widget(*this) == nullptr) return;
  qt::widget(*this)->setWindowState(state == WindowState::kMinimised   ? Qt::WindowMinimized
                                    : state == WindowState::kMaximised ? Qt::WindowMaximized
                                                                       : Qt::WindowNoState);
}

void Form::set_position(int left, int top) {
  // A window's position is that of its frame. Once the window manager's frame is known the
  // window manager is asked to put that frame's corner there itself.
  QWidget* w = qt::widget(*this);
  if (w == nullptr) return;
  if (frame_known_ && w->windowHandle() != nullptr) {
    w->windowHandle()->setFramePosition(QPoint(left, top));
  } else {
    w->move(left, top);
  }
}

void Form::set_size(int width, int height) {
  QWidget* w = qt::widget(*this);
  if (w == nullptr) return;
  // 0 keeps the current value.
  set_client_size(width != 0 ? size_limit(width, kFrameWidth) : w->width(),
                  height != 0 ? size_limit(height, kFrameHeight) : w->height());
}

void Form::set_client_size(int width, int height) {
  QWidget* w = qt::widget(*this);
  if (w == nullptr) return;
  if (fixed_size()) {
    w->setFixedSize(width, height);
  } else {
    w->resize(width, height);
  }
}

int Form::left() const { return qt::widget(*this) != nullptr ? qt::widget(*this)->x() : 0; }
int Form::top() const { return qt::widget(*this) != nullptr ? qt::widget(*this)->y() : 0; }
int Form::width() const { return client_width() + kFrameWidth; }
int Form::height() const { return client_height() + kFrameHeight; }
Form::FrameExtents Form::frame_extents() const {
  const QWidget* w = qt::widget(*this);
  if (!frame_known_ || w == nullptr || w->windowHandle() == nullptr) return {3, 22, 3, 3};
  // The window manager's own figures (_NET_FRAME_EXTENTS on X11): the widget's geometries
  // lag behind the window manager's moves for a while after mapping.
  const QMargins m = w->windowHandle()->frameMargins();
  return {m.left(), m.top(), m.right(), m.bottom()};
}

int Form::client_width() const {
  return qt::widget(*this) != nullptr ? qt::widget(*this)->width() : 0;
}
int Form::client_height() const {
  return qt::widget(*this) != nullptr ? qt::widget(*this)->height() : 0;
}

void Form::bring_to_front() {
  if (qt::widget(*this) == nullptr) return;
  qt::widget(*this)->raise();
  qt::widget(*this)->activateWindow();
}

void Form::set_focus() {
  if (qt::widget(*this) != nullptr) qt::widget(*this)->setFocus(Qt::OtherFocusReason);
}

// Controls (widgets with a creation number) of this window only, visible and enabled
// within it, that Tab reaches.
std::vector<WindowRef> Form::tab_stops() const {
  QWidget* window = qt::widget(*this);
  if (window == nullptr) return {};
  std::vector<std::pair<qlonglong, QWidget*>> found;
  for (QWidget* w : window->findChildren<QWidget*>()) {
    const QVariant number = w->property(qt::kCreationProperty);
    if (!number.isValid() || w->window() != window) continue;
    if ((w->focusPolicy() & Qt::TabFocus) == 0 || !w->isVisibleTo(window) ||
        !w->isEnabledTo(window))
      continue;
    found.emplace_back(number.toLongLong(), w);
  }
  std::sort(found.begin(), found.end());
  std::vector<WindowRef> order;
  for (const auto& entry : found) order.push_back(qt::window_ref(entry.second));
  return order;
}

WindowRef Form::focused_control() {
  return qt::window_ref(control_of(QApplication::focusWidget()));
}

void Form::focus_control(const WindowRef& control, FocusReason reason) {
  QWidget* w = qt::widget(control);
  if (w == nullptr) return;
  w->setFocus(reason == FocusReason::kTab       ? Qt::TabFocusReason
              : reason == FocusReason::kBacktab ? Qt::BacktabFocusReason
                                                : Qt::ActiveWindowFocusReason);
}

}  // namespace platform
