#pragma once
// Shared by the control tests: a top-level window to put controls in, a sink that keeps
// what an event delivered, and a fixture with event delivery on.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QWidget>
#include <cstdint>
#include <vector>

#include "core/data.hpp"
#include "core/dataflow.hpp"
#include "core/link.hpp"
#include "platform/control.hpp"
#include "platform/qt/native.hpp"

namespace controls_test {

// A top-level window whose widget is its client area. It measures itself by an outer size
// 6 x 25 larger than the client area, as a form with a classic frame does, so that code
// mixing outer and client sizes shows.
class TestForm : public platform::Control {
 public:
  static constexpr int kFrameWidth = 6;
  static constexpr int kFrameHeight = 25;

  TestForm(int client_width = 545, int client_height = 235)
      : Control(platform::qt::adopt(new QWidget)) {
    platform::qt::widget(*this)->resize(client_width, client_height);
  }
  void set_size(int width, int height) override {
    platform::qt::widget(*this)->resize(width - kFrameWidth, height - kFrameHeight);
  }
  int width() const override { return platform::qt::widget(*this)->width() + kFrameWidth; }
  int height() const override { return platform::qt::widget(*this)->height() + kFrameHeight; }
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
  void TearDown() override { dataflow().reset(); }

  static void run_loop() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  }

  TestForm form;
};

// True when some pixel of the row range differs from `background`.
inline bool has_ink(const QImage& image, int top, int bottom, QRgb background) {
  for (int y = top; y < bottom && y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixel(x, y) != background) return true;
    }
  }
  return false;
}

}  // namespace controls_test
