// What only the Qt backend's information window shows: its widget's frame and icon, and
// the text's wrapping in the label.
#include <QLabel>
#include <QWidget>

#include "child_form_fixture.hpp"
#include "platform/qt/native.hpp"

namespace {

class ChildFormQtTest : public ChildFormTest {
 protected:
  QWidget* window_widget() const { return platform::qt::widget(window()); }
};

TEST_F(ChildFormQtTest, AnOwnedWindowOfFixedSizeWithoutMinimiseOrMaximiseAndWithTheIcon) {
  QWidget* w = window_widget();
  EXPECT_TRUE(w->isWindow());
  EXPECT_EQ(w->parentWidget(), platform::qt::widget(*main->control()));
  EXPECT_EQ(w->minimumSize(), w->maximumSize());
  EXPECT_FALSE(w->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
  EXPECT_FALSE(w->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
  EXPECT_FALSE(w->windowIcon().isNull());
}

TEST_F(ChildFormQtTest, TextWrapsInTheLabelWithItsBlankLinesAndRunsOfSpaces) {
  start_and_activate_main();
  show();
  auto* label = static_cast<QLabel*>(platform::qt::widget(*schema()->ProtocolText->control()));
  const QStringList lines = label->text().split(u'\n');
  ASSERT_EQ(lines.size(), 15);
  EXPECT_TRUE(lines[1].isEmpty());
  EXPECT_TRUE(lines[6].isEmpty());
  EXPECT_TRUE(lines[11].isEmpty());
  EXPECT_TRUE(lines[3].startsWith(QStringLiteral("-  1 ")));
  EXPECT_TRUE(lines[13].contains(QStringLiteral("Единица      - ")));
  EXPECT_TRUE(lines[14].contains(QStringLiteral("Ноль           - ")));
  EXPECT_TRUE(label->wordWrap());
  EXPECT_EQ(label->size(), QSize(555, 205));
  // Wrapped in the substitute font, nothing falls below the label's bottom edge.
  EXPECT_LE(label->heightForWidth(555), 205);
}

}  // namespace
