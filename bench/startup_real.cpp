// Start-up of the real program, as its entry does it: build the main schema, start the
// dataflow and run the loop, here only until the start-up tick has settled the window on
// HexEdit "555500" and that state has been painted. Prints one line of figures.

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "bench/startup_report.hpp"
#include "core/dataflow.hpp"
#include "platform/application.hpp"
#include "platform/edit.hpp"
#include "schemas/plMainForm_2538370.hpp"
#include "ui/edit.hpp"

int main(int argc, char** argv) {
  const bench::StartMark at_main;
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  platform::start_up();
  // Made here rather than by the first main form, so that both start-up programs make it
  // at the same point; the platform layer takes it over.
  QApplication app(argc, argv);
  const bench::StartClock::time_point app_made = bench::StartClock::now();

  auto schema = std::make_unique<TClassMainForm_2538370>();
  start_dataflow();
  while (schema->HexEdit->edit()->text() != "555500") {
    if (bench::StartClock::now() - at_main.wall > std::chrono::seconds(10)) {
      std::fprintf(stderr, "the window did not settle on 555500\n");
      return 1;
    }
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
  QCoreApplication::processEvents();  // paints the settled state
  bench::print_startup_report("real", at_main, app_made);
  if (bench::hold_asked()) QCoreApplication::exec();  // ended by SIGTERM
  schema.reset();
  return 0;
}
