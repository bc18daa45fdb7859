// The program's entry: the one command-line switch, then build the main schema, start it,
// run the loop and tear it down. The exit code is 0 whichever way the run ends.

#include <memory>

#include "core/cp1251.hpp"
#include "core/dataflow.hpp"
#include "platform/application.hpp"
#include "platform/command_line.hpp"
#include "platform/message_box.hpp"
#include "schemas/plMainForm_2538370.hpp"

int main(int argc, char** argv) {
  platform::start_up();
  // Byte for byte: /IH, -ih and /ih2 start the program normally.
  if (platform::first_argument(platform::program_command_line(argc, argv)) == "/ih") {
    platform::message_box("Сделано в Plumo."_cp1251, "Plumo Info"_cp1251);
    return 0;
  }
  auto schema = std::make_unique<TClassMainForm_2538370>();
  start_dataflow();
  platform::Application::instance()->run();
  schema.reset();
  return 0;
}
