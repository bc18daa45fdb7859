#include "platform/status_bar.hpp"

#include <QEvent>
#include <QPainter>
#include <QStatusBar>

#include "platform/qt/native.hpp"

namespace platform {

namespace {

// A status bar in simple mode: one line whose tab-separated parts go left, centre and right.
// It follows its window's client area as that changes size, always on the bottom edge.
class SimpleBar : public QStatusBar {
 public:
  explicit SimpleBar(QWidget* parent) : QStatusBar(parent) { setSizeGripEnabled(false); }

  QString line;

  int bar_height() const {
    // The line plus 4 px above and below for the edge and some air: 22 px for a 14 px line,
    // about what the classic bar takes at 96 dpi.
    return fontMetrics().height() + 8;
  }

  void dock() {
    const QWidget* client = parentWidget();
    if (client == nullptr) return;
    setGeometry(0, client->height() - bar_height(), client->width(), bar_height());
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == parentWidget() && event->type() == QEvent::Resize) dock();
    return QStatusBar::eventFilter(watched, event);
  }

  void paintEvent(QPaintEvent* event) override {
    QStatusBar::paintEvent(event);
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    const QRect area = rect().adjusted(4, 0, -4, 0);
    const QStringList parts = line.split(QLatin1Char('\t'));
    const Qt::Alignment places[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    for (qsizetype i = 0; i < parts.size() && i < 3; ++i) {
      painter.drawText(area, static_cast<int>(places[i] | Qt::AlignVCenter), parts[i]);
    }
  }
};

SimpleBar* bar_widget(const Control& control) {
  return static_cast<SimpleBar*>(qt::widget(control));
}

}  // namespace

StatusBar::StatusBar(Control* parent_window)
    : Control(qt::adopt(new SimpleBar(qt::widget(parent_window)))), parent_(parent_window) {}

void StatusBar::set_size_grip(bool size_grip) {
  if (SimpleBar* bar = bar_widget(*this)) bar->setSizeGripEnabled(size_grip);
}

void StatusBar::set_text(std::string_view cp1251_text) {
  SimpleBar* bar = bar_widget(*this);
  if (bar == nullptr) return;
  bar->line = to_qstring(cp1251_text);
  bar->update();
}

std::string StatusBar::text() const {
  const SimpleBar* bar = bar_widget(*this);
  return bar != nullptr ? from_qstring(bar->line) : std::string();
}

int StatusBar::bar_height() const {
  const SimpleBar* bar = bar_widget(*this);
  return bar != nullptr ? bar->bar_height() : 0;
}

void StatusBar::dock_to_bottom() {
  SimpleBar* bar = bar_widget(*this);
  if (bar == nullptr || parent_ == nullptr || qt::widget(parent_) == nullptr) return;
  QWidget* client = qt::widget(parent_);
  client->installEventFilter(bar);
  // The window's own size operations work on its outer size; growing that by the bar's
  // height grows the client area by the same amount.
  parent_->set_size(parent_->width(), parent_->height() + bar->bar_height());
  bar->dock();
  bar->raise();
}

}  // namespace platform
