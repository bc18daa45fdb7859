// Start-up of the real Windows program, as its entry does it: build the main schema, start
// the dataflow and run the loop, here only until the start-up tick has settled the window
// on HexEdit "555500" and that state has been painted. Prints one line of figures. Then
// times jumper changes as the user makes them: the box's selection moves and it tells its
// window (CBN_SELCHANGE), which posts the box's notice; timed from that notice to HexEdit's
// new text.

#include <memory>

#include "bench/floors.hpp"
#include "bench/win32/startup_report.hpp"
#include "core/dataflow.hpp"
#include "platform/application.hpp"
#include "platform/edit.hpp"
#include "platform/win32/native.hpp"
#include "schemas/plMainForm_2538370.hpp"
#include "ui/combo_box.hpp"
#include "ui/edit.hpp"

int main() {
  const bench::StartMark at_main;
  bench::Phases phases(at_main);
  platform::start_up();
  phases.mark("start_up");
  auto schema = std::make_unique<TClassMainForm_2538370>();
  phases.mark("schema");
  start_dataflow();
  phases.mark("start_dataflow");
  while (schema->HexEdit->edit()->text() != "555500") {
    if (bench::StartClock::now() - at_main.wall > std::chrono::seconds(20)) {
      std::fprintf(stderr, "the window did not settle on 555500\n");
      return 1;
    }
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    platform::win32::pump();
  }
  phases.mark("to_the_tick");
  UpdateWindow(platform::win32::hwnd(*schema->MainWindow->control()));
  platform::win32::pump();  // paints the settled state
  phases.mark("paint");
  bench::print_startup_report("real", at_main);
  phases.print("real");

  bench::JumperCycle cycle;
  const double jumper_us = bench::posted_message_us(
      72,
      [&](int) {
        const int k = cycle.next_box();
        HWND box =
            platform::win32::hwnd(*schema->JumperBox[static_cast<std::size_t>(k)]->control());
        // A pick with the mouse or the keys leaves the focus in the box, before the clock.
        if (GetFocus() != box) SetFocus(box);
        SendMessageW(box, CB_SETCURSEL, cycle.boxes[k], 0);
        SendMessageW(GetParent(box), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(box), CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(box));
      },
      [&](int) {
        bench::CodeTexts t;
        bench::texts_of(bench::code_of(cycle.boxes), t);
        return schema->HexEdit->edit()->text() == t.hex;
      });
  bench::print_jumper_report("real", jumper_us);
  schema.reset();
  return jumper_us < 0 ? 1 : 0;
}
