// Test entry for the layers that need real widgets: one QApplication on the offscreen
// platform unless a display was asked for explicitly.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

namespace {

// The offscreen platform notes each popup's keyboard grab and each raise it cannot do;
// thousands of those lines (the long random run opens lists all the time) would bury the
// tests' own output.
QtMessageHandler g_previous_handler = nullptr;
void drop_offscreen_notes(QtMsgType type, const QMessageLogContext& context,
                          const QString& message) {
  if (message.startsWith(QStringLiteral("This plugin does not support"))) return;
  if (g_previous_handler != nullptr) g_previous_handler(type, context, message);
}

}  // namespace

int main(int argc, char** argv) {
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  g_previous_handler = qInstallMessageHandler(drop_offscreen_notes);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
