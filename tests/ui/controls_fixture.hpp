#pragma once
// Shared by the control tests on every backend: a shown top-level window to put controls
// in, a sink that keeps what an event delivered, a fixture with event delivery on, and the
// elements as the tests make them.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/data.hpp"
#include "core/dataflow.hpp"
#include "core/link.hpp"
#include "platform/form.hpp"
#include "support/driver.hpp"
#include "ui/image.hpp"
#include "ui/label.hpp"

namespace controls_test {

constexpr uint32_t kLightBlue = 15780518;

// A shown top-level window with the main window's client area, 545 x 235, and its fixed
// frame, measured by the outer size of a classic frame (6 x 25 more), so that code mixing
// outer and client sizes shows.
class TestForm : public platform::Form {
 public:
  static constexpr int kClientWidth = 545;
  static constexpr int kClientHeight = 235;

  TestForm() : Form(nullptr) {
    set_border_style(BorderStyle::kFixedMinimiseClose);
    set_client_size(kClientWidth, kClientHeight);
    set_visible(true);
  }
};

struct Received {
  TData value;  // its `next` cleared
  bool has_next = false;
  TData next;
};

struct Sink {
  std::vector<Received> got;

  void take(TData& record, uint16_t) {
    Received r;
    r.value = record;
    r.value.next = nullptr;
    r.has_next = record.next != nullptr;
    if (r.has_next) r.next = *record.next;
    got.push_back(r);
  }
  Link link() { return ::link<&Sink::take>(0, *this); }
};

class ControlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dataflow().reset();
    start_dataflow();
  }
  void TearDown() override {
    dataflow().reset();
    driver::pump();
  }

  static void run_loop() { driver::pump(); }

  std::unique_ptr<TPLLabel> make_label(std::string text, int width, int height,
                                       bool autosize = true) {
    auto l = std::make_unique<TPLLabel>(&form);
    l->left = 30;
    l->top = 120;
    l->width = width;
    l->height = height;
    l->colour = kLightBlue;
    l->text = std::move(text);
    l->autosize = autosize;
    l->create_window();
    return l;
  }

  std::unique_ptr<TPLImage> make_image(int width, int height, uint32_t colour,
                                       platform::Bitmap picture) {
    auto i = std::make_unique<TPLImage>(&form);
    i->left = 10;
    i->top = 35;
    i->width = width;
    i->height = height;
    i->colour = colour;
    i->look_3d = Look3d::kNoEdge;
    i->picture = std::move(picture);
    i->smooth_stretching = true;
    i->create_window();
    return i;
  }

  TestForm form;
};

}  // namespace controls_test
