// Start-up of the real Windows program, as its entry does it: build the main schema, start
// the dataflow and run the loop, here only until the start-up tick has settled the window
// on HexEdit "555500" and that state has been painted. Prints one line of figures.

#include <memory>

#include "bench/win32/startup_report.hpp"
#include "core/dataflow.hpp"
#include "platform/application.hpp"
#include "platform/edit.hpp"
#include "platform/win32/native.hpp"
#include "schemas/plMainForm_2538370.hpp"
#include "ui/edit.hpp"

int main() {
  const bench::StartMark at_main;
  platform::start_up();
  auto schema = std::make_unique<TClassMainForm_2538370>();
  start_dataflow();
  while (schema->HexEdit->edit()->text() != "555500") {
    if (bench::StartClock::now() - at_main.wall > std::chrono::seconds(20)) {
      std::fprintf(stderr, "the window did not settle on 555500\n");
      return 1;
    }
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    platform::win32::pump();
  }
  UpdateWindow(platform::win32::hwnd(*schema->MainWindow->control()));
  platform::win32::pump();  // paints the settled state
  bench::print_startup_report("real", at_main);
  schema.reset();
  return 0;
}
