// Test entry for the window-level tests on the web backend: every test in the one page,
// and the result handed to the runner (tests/web/tables.mjs), which ends the browser.
#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>
#include <gtest/gtest.h>

#include "support/driver.hpp"

EM_JS(void, rc_tables_done, (int code), { globalThis.rcTablesDone(code); });

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  driver::start();
  const int code = RUN_ALL_TESTS();
  rc_tables_done(code);
  return code;
}
