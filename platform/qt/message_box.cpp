#include "platform/message_box.hpp"

#include <QApplication>
#include <QMessageBox>
#include <memory>

#include "platform/qt/text.hpp"

namespace platform {

namespace {
int g_argc = 1;
char g_arg0[] = "remote-codes";
char* g_argv[] = {g_arg0, nullptr};
}  // namespace

void message_box(std::string_view cp1251_text, std::string_view cp1251_caption) {
  // The box may come before any window of the program, so it makes its own application
  // object when there is none yet.
  std::unique_ptr<QApplication> own_app;
  if (QCoreApplication::instance() == nullptr)
    own_app = std::make_unique<QApplication>(g_argc, g_argv);
  QMessageBox box(QMessageBox::NoIcon, to_qstring(cp1251_caption), to_qstring(cp1251_text),
                  QMessageBox::Ok);
  box.setTextFormat(Qt::PlainText);
  box.setDefaultButton(QMessageBox::Ok);
  box.setEscapeButton(QMessageBox::Ok);
  box.exec();
}

}  // namespace platform
