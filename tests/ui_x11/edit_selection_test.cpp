// The edit's length limit against the X11 primary selection, pasted by the middle button:
// real press and release events on a real line edit, on a real X server (Xvfb), where the
// offscreen platform has no selection at all.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <string>
#include <vector>

#include "platform/edit.hpp"
#include "platform/qt/native.hpp"

namespace {

class Window : public platform::Control {
 public:
  Window() : Control(platform::qt::adopt(new QWidget)) {
    platform::qt::widget(*this)->resize(300, 60);
  }
};

struct Row {
  const char* name;
  std::string before;
  QString selection;
  std::string after;
};

TEST(EditOnX11, TheMiddleButtonPastesNoMoreThanTheLimit) {
  ASSERT_TRUE(QGuiApplication::clipboard()->supportsSelection()) << "needs an X server";
  const Row rows[] = {
      {"forty_ones_into_an_empty_field", "", QString(40, QChar('1')), std::string(24, '1')},
      {"cut_to_the_room_left", std::string(20, '0'), QStringLiteral("abcdefgh"),
       std::string(20, '0') + "abcd"},
      {"a_full_field_takes_nothing", std::string(24, '0'), QStringLiteral("1"),
       std::string(24, '0')},
      {"cut_at_the_first_line_break", "", QStringLiteral("101\n111"), "101"},
  };
  Window window;
  platform::Edit edit(&window);
  edit.set_max_length(24);
  std::vector<std::string> told;
  edit.text_changed = [&] { told.push_back(edit.text()); };
  auto* line = static_cast<QLineEdit*>(platform::qt::widget(edit));
  line->setGeometry(5, 5, 290, 24);
  platform::qt::widget(window)->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(platform::qt::widget(window)));

  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    edit.set_text(row.before);
    line->end(false);
    told.clear();
    QGuiApplication::clipboard()->setText(row.selection, QClipboard::Selection);
    QTest::mouseClick(line, Qt::MiddleButton, Qt::NoModifier, QPoint(280, 12));
    EXPECT_EQ(edit.text(), row.after);
    // One notice for the whole paste, with the text as cut: never the long one.
    if (row.after == row.before) {
      EXPECT_TRUE(told.empty());
    } else {
      EXPECT_EQ(told, std::vector<std::string>{row.after});
    }
  }
  // Text put in by the program is still never cut.
  edit.set_text(std::string(30, '1'));
  EXPECT_EQ(edit.text(), std::string(30, '1'));
}

}  // namespace
