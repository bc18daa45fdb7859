// The floor of start-up: a plain Qt program with the same number and kinds of widgets as
// the main window (1 top-level, 2 panels, 3 line edits, 11 labels, 12 combo boxes of 3
// items, 2 buttons, a status bar), shown and painted once. Prints one line of figures.
// With --set-font every widget also gets its own font after it is made, one setFont call
// each as the program's window elements do, to show what that step costs on its own.

#include <QApplication>
#include <QComboBox>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QWidget>
#include <cstdlib>
#include <cstring>

#include "bench/startup_report.hpp"

int main(int argc, char** argv) {
  const bench::StartMark at_main;
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  const bench::StartClock::time_point app_made = bench::StartClock::now();

  QWidget window;
  window.setWindowTitle(QStringLiteral("Codes 2260/2262/2264/1527"));
  window.setFixedSize(539, 210);
  auto* address_panel = new QFrame(&window);
  address_panel->setGeometry(8, 8, 520, 70);
  auto* button_panel = new QFrame(&window);
  button_panel->setGeometry(8, 120, 520, 40);
  for (int i = 0; i < 12; ++i) {
    auto* box = new QComboBox(address_panel);
    box->addItems({QStringLiteral("0"), QStringLiteral("F"), QStringLiteral("1")});
    box->setGeometry(8 + 42 * i, 30, 38, 21);
  }
  for (int i = 0; i < 11; ++i) {
    auto* label = new QLabel(QStringLiteral("A%1").arg(i), i < 8 ? address_panel : &window);
    label->move(8 + 42 * i, i < 8 ? 10 : 90);
  }
  const char* initial[] = {"Bin", "Dec", "Hex"};
  for (int i = 0; i < 3; ++i) {
    auto* edit = new QLineEdit(QString::fromLatin1(initial[i]), &window);
    edit->setGeometry(40 + 170 * i, 90, 160, 21);
    edit->setReadOnly(i > 0);
  }
  (new QPushButton(QStringLiteral("Random SC1527 code"), button_panel))->setGeometry(8, 8, 250, 25);
  (new QPushButton(QStringLiteral("About"), button_panel))->setGeometry(270, 8, 100, 25);
  (new QStatusBar(&window))->setGeometry(0, 190, 539, 20);

  if (argc > 1 && std::strcmp(argv[1], "--set-font") == 0) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(11);
    window.setFont(font);
    for (QWidget* child : window.findChildren<QWidget*>()) child->setFont(font);
  }
  window.show();
  QCoreApplication::processEvents();  // paints the shown window
  bench::print_startup_report(argc > 1 ? "plain_set_font" : "plain", at_main, app_made);
  if (bench::hold_asked()) QCoreApplication::exec();  // ended by SIGTERM
  return 0;
}
