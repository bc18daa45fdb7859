// Test entry for the window-level tests on the Windows backend: the backend's start-up,
// then every test in this one process.
#include <gtest/gtest.h>

#include "support/driver.hpp"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  driver::start();
  return RUN_ALL_TESTS();
}
