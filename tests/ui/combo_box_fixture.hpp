#pragma once
// A jumper box as the main window has it ("0", "F", "1", item 0 selected), with sinks on
// its two events, in the control tests' window.
#include <memory>
#include <string>

#include "controls_fixture.hpp"
#include "platform/combo_box.hpp"
#include "ui/combo_box.hpp"

namespace controls_test {

class ComboBoxTest : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    jumper = std::make_unique<TPLComboBox>(&form);
    jumper->left = 15;
    jumper->top = 60;
    jumper->width = 35;
    jumper->height = 21;
    jumper->colour = platform::kColorWindow;
    // Built strings, not literals assigned: g++ 12 warns falsely there (-Wrestrict).
    jumper->items = std::string("0\r\nF\r\n1");
    jumper->text = std::string(1, '0');
    jumper->drop_down_count = 3;
    jumper->selection_changed = changed.link();
    jumper->after_select = after.link();
    jumper->create_window();
  }
  const platform::ComboBox& box() const { return *jumper->box(); }
  // The element's own answer.
  int selected() {
    TData answer;
    jumper->selected_index(answer, 0);
    EXPECT_EQ(answer.kind, TData::kInteger);
    return answer.integer;
  }

  Sink changed;
  Sink after;
  std::unique_ptr<TPLComboBox> jumper;
};

}  // namespace controls_test
