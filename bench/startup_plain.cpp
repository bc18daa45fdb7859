// The floor of start-up: a plain Qt program with the same number and kinds of widgets as
// the main window (1 top-level, 2 panels, 3 line edits, 11 labels, 12 combo boxes of 3
// items, 2 buttons, a status bar), shown and painted once. Prints one line of figures.
// With --set-font every widget also gets its own font after it is made, one setFont call
// each as the program's window elements do, to show what that step costs on its own.
// With --same-text the widgets show what the real window shows (its Russian captions, the
// settled code, "F" in the first eight boxes, the coloured panels) in its font, Liberation
// Sans at 11 px: what drawing those texts costs any Qt program.

#include <QApplication>
#include <QComboBox>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QStatusBar>
#include <QWidget>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "bench/startup_report.hpp"

int main(int argc, char** argv) {
  const bench::StartMark at_main;
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  const bench::StartClock::time_point app_made = bench::StartClock::now();
  const bool set_font = argc > 1 && std::strcmp(argv[1], "--set-font") == 0;
  const bool same_text = argc > 1 && std::strcmp(argv[1], "--same-text") == 0;
  if (same_text) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(11);
    QApplication::setFont(font);
  }

  QWidget window;
  window.setWindowTitle(QStringLiteral("Codes 2260/2262/2264/1527"));
  window.setFixedSize(539, 210);
  auto* address_panel = new QFrame(&window);
  address_panel->setGeometry(8, 8, 520, 70);
  auto* button_panel = new QFrame(&window);
  button_panel->setGeometry(8, 120, 520, 40);
  if (same_text) {
    for (auto [panel, colour] : {std::pair{address_panel, QColor(166, 202, 240)},
                                 std::pair{button_panel, QColor(192, 220, 192)}}) {
      QPalette palette = panel->palette();
      palette.setColor(QPalette::Window, colour);
      panel->setPalette(palette);
      panel->setAutoFillBackground(true);
    }
  }
  for (int i = 0; i < 12; ++i) {
    auto* box = new QComboBox(address_panel);
    box->addItems({QStringLiteral("0"), QStringLiteral("F"), QStringLiteral("1")});
    box->setGeometry(8 + 42 * i, 30, 38, 21);
    if (same_text && i < 8) box->setCurrentIndex(1);
  }
  const QString captions[] = {
      QStringLiteral("Перемычки на PT2260/2262/2264"),
      QStringLiteral("Передаваемый код BIN"),
      QStringLiteral("Передаваемый код DEC"),
      QStringLiteral("Передаваемый код HEX"),
      QStringLiteral("Адрес пульта"),
      QStringLiteral("Код кнопки"),
      QStringLiteral(
          "А0          А1        А2         А3          А4        А5         А6         А7"),
      QStringLiteral("А8/D3    А9/D2    А10/D1   A11/D0"),
      QString(),
      QString(),
      QString()};
  for (int i = 0; i < 11; ++i) {
    const QString text =
        same_text && !captions[i].isEmpty() ? captions[i] : QStringLiteral("A%1").arg(i);
    auto* label = new QLabel(text, i < 8 ? address_panel : &window);
    label->move(8 + 42 * i, i < 8 ? 10 : 90);
  }
  const char* initial[] = {"Bin", "Dec", "Hex"};
  const char* settled[] = {"010101010101010100000000", "5592320", "555500"};
  for (int i = 0; i < 3; ++i) {
    auto* edit = new QLineEdit(QString::fromLatin1(same_text ? settled[i] : initial[i]), &window);
    edit->setGeometry(40 + 170 * i, 90, 160, 21);
    edit->setReadOnly(i > 0);
    if (same_text) edit->setAlignment(Qt::AlignCenter);
  }
  (new QPushButton(same_text ? QStringLiteral("Сгенерировать случайный код SC1527")
                             : QStringLiteral("Random SC1527 code"),
                   button_panel))
      ->setGeometry(8, 8, 250, 25);
  (new QPushButton(same_text ? QStringLiteral("О протоколе") : QStringLiteral("About"),
                   button_panel))
      ->setGeometry(270, 8, 100, 25);
  auto* bar = new QStatusBar(&window);
  bar->setGeometry(0, 190, 539, 20);
  if (same_text) bar->showMessage(QStringLiteral("remote-codes project"));

  if (set_font) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(11);
    window.setFont(font);
    for (QWidget* child : window.findChildren<QWidget*>()) child->setFont(font);
  }
  window.show();
  QCoreApplication::processEvents();  // paints the shown window
  bench::print_startup_report(set_font    ? "plain_set_font"
                              : same_text ? "plain_same_text"
                                          : "plain",
                              at_main, app_made);
  if (bench::hold_asked()) QCoreApplication::exec();  // ended by SIGTERM
  return 0;
}
