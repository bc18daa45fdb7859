#pragma once
// The whole main window, built as the program builds it, on real widgets, with helpers to
// act on it as a person would (keys on the boxes, typing, button presses) and to read it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>
#include <memory>
#include <string>

#include "core/dataflow.hpp"
#include "elements/random.hpp"
#include "platform/button.hpp"
#include "platform/combo_box.hpp"
#include "platform/edit.hpp"
#include "platform/qt/native.hpp"
#include "schemas/plMainForm_2538370.hpp"

class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dataflow().reset();
    random_state().reset();
    schema = std::make_unique<TClassMainForm_2538370>();
  }
  void TearDown() override {
    schema.reset();
    dataflow().reset();
  }

  // The program's start step, then the loop until the start-up code is shown.
  void start_and_settle() {
    start_dataflow();
    pump_until([&] { return text(*schema->HexEdit) == "555500"; });
  }

  template <class Done>
  static bool pump_until(Done done, int milliseconds = 3000) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
      if (clock.elapsed() > milliseconds) return false;
      QApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
  }
  static void pump() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
  }

  static std::string text(TPLEdit& edit) { return edit.edit()->text(); }
  static QLineEdit* line_edit(TPLEdit& edit) {
    return qobject_cast<QLineEdit*>(platform::qt::widget(*edit.control()));
  }
  QComboBox* combo(int k) const {
    return qobject_cast<QComboBox*>(platform::qt::widget(*schema->JumperBox[k - 1]->control()));
  }
  int selected(int k) const { return combo(k)->currentIndex(); }

  // Moves JumperBox k to `index` with the arrow keys, as a person would, and lets the loop
  // deliver the box's selection notice.
  void pick(int k, int index) {
    QComboBox* box = combo(k);
    while (box->currentIndex() < index) QTest::keyClick(box, Qt::Key_Down);
    while (box->currentIndex() > index) QTest::keyClick(box, Qt::Key_Up);
    pump();
  }

  // Sets all twelve boxes (indexes "0" = 0, "F" = 1, "1" = 2), A0 first.
  void set_boxes(const std::string& items) {
    for (int k = 1; k <= 12; ++k) pick(k, items[k - 1] == '0' ? 0 : items[k - 1] == 'F' ? 1 : 2);
  }

  void type_into_bin(const char* typed) {
    QLineEdit* edit = line_edit(*schema->BinEdit);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, typed);
    pump();
  }

  std::unique_ptr<TClassMainForm_2538370> schema;
};
