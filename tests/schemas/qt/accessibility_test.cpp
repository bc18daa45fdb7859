// What a screen reader hears on Linux beyond the shared table (schemas/accessibility_test.cpp):
// a box's role, and a name for every control Tab reaches, read through Qt's accessibility
// interface of the real widgets.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QWidget>

#include "main_window_fixture.hpp"
#include "platform/qt/native.hpp"
#include "schemas/plChildForm_25A9C30.hpp"

namespace {

QString spoken(QWidget* widget, QAccessible::Text kind) {
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
  return accessible != nullptr ? accessible->text(kind) : QStringLiteral("<none>");
}
QString spoken_name(QWidget* widget) { return spoken(widget, QAccessible::Name); }

using AccessibilityTest = MainWindowTest;

// A box is announced as a combo box; its item is its value (in the shared table).
TEST_F(AccessibilityTest, ABoxHasTheComboBoxRole) {
  start_and_settle();
  EXPECT_EQ(
      QAccessible::queryAccessibleInterface(platform::qt::widget(*schema->JumperBox[0]->control()))
          ->role(),
      QAccessible::ComboBox);
}

// Every control Tab reaches, in both windows, has a name of its own, not just what it holds
// ("0" in a box, the code in an edit): a control added later without a name fails here
// even if nobody adds it to the shared table.
TEST_F(AccessibilityTest, NoFocusableControlIsNameless) {
  start_and_settle();
  int focusable = 0;
  for (QWidget* window : {platform::qt::widget(*schema->MainWindow->control()),
                          platform::qt::widget(*about().AboutWindow->control())}) {
    for (QWidget* child : window->findChildren<QWidget*>()) {
      if ((child->focusPolicy() & Qt::TabFocus) == 0 || child->isWindow()) continue;
      if (child->parentWidget() != window) continue;  // a box's inner list view
      ++focusable;
      SCOPED_TRACE(child->metaObject()->className());
      EXPECT_FALSE(spoken_name(child).trimmed().isEmpty());
      EXPECT_NE(spoken_name(child), spoken(child, QAccessible::Value));
    }
  }
  EXPECT_EQ(focusable, 17);  // three edits, twelve boxes, two buttons
}

}  // namespace
