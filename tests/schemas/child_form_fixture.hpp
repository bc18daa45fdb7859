#pragma once
// The information window sub-schema in its container, on real windows of the backend the
// test program runs on, owned by a main window with two edits.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/dataflow.hpp"
#include "core/link.hpp"
#include "platform/form.hpp"
#include "schemas/plChildForm_25A9C30.hpp"
#include "support/driver.hpp"
#include "ui/edit.hpp"

// Notes which window's creation event fired, in order.
struct StartProbe {
  std::vector<std::string> fired;
  void main_created(TData&, uint16_t) { fired.push_back("MainWindow"); }
  void about_created(TData&, uint16_t) { fired.push_back("AboutWindow"); }
};

class ChildFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dataflow().reset();
    main = std::make_unique<TPLMainForm>(nullptr);
    main->width = 545;
    main->height = 235;
    main->border_style = TPLMainForm::BorderStyle::kFixedMinimiseClose;
    main->placement_rule = &centre_on_screen;
    main->create_window();
    first_edit = make_edit(10, 10);
    second_edit = make_edit(10, 40);
    main->creation_event = link<&StartProbe::main_created>(0, start_probe);

    about = std::make_unique<TPLMultiElement>(main->control());
    about->set_factory(&TClassChildForm_25A9C30::factory);
    schema()->AboutWindow->creation_event = link<&StartProbe::about_created>(0, start_probe);

    main->enable_keyboard_navigation();
  }

  void TearDown() override {
    TPLElement::destroy_observer = nullptr;
    about.reset();
    second_edit.reset();
    first_edit.reset();
    main.reset();
    dataflow().reset();
    driver::pump();
    driver::quit_taken();
  }

  std::unique_ptr<TPLEdit> make_edit(int left, int top) {
    auto edit = std::make_unique<TPLEdit>(main->control());
    edit->left = left;
    edit->top = top;
    edit->width = 100;
    edit->height = 21;
    edit->create_window();
    return edit;
  }

  void start_and_activate_main() {
    start_dataflow();
    driver::activate(*main->form());
    ASSERT_TRUE(wait_active(*main->form()));
  }

  TClassChildForm_25A9C30* schema() const {
    return static_cast<TClassChildForm_25A9C30*>(about->inner_end()->sub_schema);
  }
  const platform::Form& window() const { return *schema()->AboutWindow->form(); }
  // A toolkit may count an owned window as active while its owner is, so wait for the
  // activation itself.
  static bool wait_active(const platform::Form& form) {
    return driver::pump_until([&form] { return driver::active(form); });
  }

  // What AboutButton's click does: an empty record into the container's `input 0`.
  void send(TData record) { about->input(record, 0); }
  void show() { send(TData{}); }
  void close_box() { driver::close(window()); }

  std::unique_ptr<TPLMainForm> main;
  std::unique_ptr<TPLEdit> first_edit, second_edit;
  std::unique_ptr<TPLMultiElement> about;
  StartProbe start_probe;
};
