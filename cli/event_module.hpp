#pragma once
// The quick reader of rtl_433's events lives in a module of its own, with simdjson, so that
// the program's other commands start without loading either (codes/event_fields.hpp).

namespace cli {

// Opens the module installed with the program, in its library folder or beside it (the
// build tree), and hands its reader to the codes library. Without the module the full
// reader reads every event: the same codes, more slowly.
void load_event_module();

}  // namespace cli
