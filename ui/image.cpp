/*
 * Configures a native image control, hands it to the element and, with autosize on, fits it to its
 * picture.
 */
#include "ui/image.hpp"

#include <memory>

#include "platform/image.hpp"

TPLImage::TPLImage(platform::Control* parent_window) : TPLWin(parent_window) {}

TPLImage::~TPLImage() = default;

platform::Image* TPLImage::image() const { return static_cast<platform::Image*>(control()); }

void TPLImage::create_window() {
  auto i = std::make_unique<platform::Image>(parent_window());
  i->set_picture(picture);
  i->set_smooth_stretching(smooth_stretching);
  set_control(std::move(i));
  TPLWin::create_window();
  // A 32 x 20 picture gives a 32 x 20 control.
  if (autosize && !picture.empty()) image()->set_size(picture.width(), picture.height());
}
