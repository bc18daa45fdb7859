#include "platform/image.hpp"

#include <QFrame>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>

#include "platform/qt/native.hpp"

namespace platform {

namespace {

class ImageWidget : public QFrame {
 public:
  explicit ImageWidget(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::NoFrame);
    // Every pixel is painted here; Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
  }

  Bitmap picture;
  bool smooth = false;
  QColor colour;

  void forget_scaled() { scaled_ = QImage(); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    const QRect client = contentsRect();
    if (picture.empty()) {
      painter.fillRect(client, colour);
    } else {
      const PictureRect r =
          picture_rect(client.width(), client.height(), picture.width(), picture.height());
      const QRect target(client.left() + r.left, client.top() + r.top, r.right - r.left,
                         r.bottom - r.top);
      // The bands the picture leaves uncovered: top and bottom, or left and right.
      painter.fillRect(QRect(client.left(), client.top(), client.width(), r.top), colour);
      painter.fillRect(
          QRect(client.left(), client.top() + r.bottom, client.width(), client.height() - r.bottom),
          colour);
      painter.fillRect(QRect(client.left(), client.top(), r.left, client.height()), colour);
      painter.fillRect(
          QRect(client.left() + r.right, client.top(), client.width() - r.right, client.height()),
          colour);
      if (!target.isEmpty()) {
        // Stretching the 1115 x 231 diagram takes far longer than a paint: do it once per size.
        // Stretch to the pixels of the device painted on (1110 x 230 at ratio 2), or a
        // high-DPI screen blurs it; the widget's own ratio misses a render into an image.
        const qreal ratio = painter.paintEngine()->paintDevice()->devicePixelRatioF();
        const QSize device_size = (QSizeF(target.size()) * ratio).toSize();
        if (scaled_.size() != device_size || scaled_.devicePixelRatio() != ratio ||
            scaled_smooth_ != smooth) {
          scaled_ = qt::image(picture)->scaled(
              device_size, Qt::IgnoreAspectRatio,
              smooth ? Qt::SmoothTransformation : Qt::FastTransformation);
          scaled_.setDevicePixelRatio(ratio);
          scaled_smooth_ = smooth;
        }
        painter.drawImage(target.topLeft(), scaled_);
      }
    }
    drawFrame(&painter);
  }

 private:
  QImage scaled_;
  bool scaled_smooth_ = false;
};

ImageWidget* image_widget(const Control& control) {
  return static_cast<ImageWidget*>(qt::widget(control));
}

}  // namespace

Image::Image(Control* parent_window)
    : Control(qt::adopt(new ImageWidget(qt::widget(parent_window)))) {}

void Image::set_picture(const Bitmap& picture) {
  ImageWidget* image = image_widget(*this);
  if (image == nullptr) return;
  image->picture = picture;
  image->forget_scaled();
  image->update();
}

void Image::set_smooth_stretching(bool smooth) {
  ImageWidget* image = image_widget(*this);
  if (image == nullptr) return;
  image->smooth = smooth;
  image->update();
}

void Image::apply_colour(const RgbColour& colour) {
  ImageWidget* image = image_widget(*this);
  if (image == nullptr) return;
  image->colour = QColor(colour.red, colour.green, colour.blue);
  image->update();
}

}  // namespace platform
