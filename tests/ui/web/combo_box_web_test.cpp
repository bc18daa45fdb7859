// The page's loop runs between a person's keys: a box's notice, posted by one arrow, is
// delivered before the next arrow of the same press comes, while the last arrow's notice
// waits for the loop as on the desktop.
#include <gtest/gtest.h>

#include "combo_box_fixture.hpp"
#include "support/driver.hpp"

namespace {

using controls_test::ComboBoxTest;

TEST_F(ComboBoxTest, ANoticeOfOneArrowComesBeforeTheNextArrowOfThePress) {
  driver::focus(box());
  driver::press(driver::Key::kDown, driver::kNoModifier, 2);
  EXPECT_EQ(driver::selected(box()), 2);
  // Delivered between the keys, it read the item the first arrow reached.
  ASSERT_EQ(changed.got.size(), 1u);
  EXPECT_EQ(changed.got[0].value.integer, 1);
  run_loop();
  ASSERT_EQ(changed.got.size(), 2u);
  EXPECT_EQ(changed.got[1].value.integer, 2);
}

}  // namespace
