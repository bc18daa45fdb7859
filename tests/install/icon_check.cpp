// Reads the installed theme icon as a desktop would and checks that it is the program's
// picture the right way up, in its own colours, with its transparency kept: a flipped
// row order, swapped red and blue or a dropped alpha channel each fail a check here.
//   test_install_icon <icon.png>

#include <QImage>
#include <cstdio>

namespace {

int failures = 0;

void expect(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "icon check failed: %s\n", what);
    ++failures;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: test_install_icon <icon.png>\n");
    return 2;
  }
  QImage icon;
  if (!icon.load(QString::fromLocal8Bit(argv[1]), "PNG")) {
    std::fprintf(stderr, "icon check failed: %s is not a readable PNG\n", argv[1]);
    return 1;
  }
  if (icon.width() != 64 || icon.height() != 64) {
    std::fprintf(stderr, "icon check failed: size is %d x %d, not 64 x 64\n", icon.width(),
                 icon.height());
    return 1;
  }
  expect(icon.hasAlphaChannel(), "has an alpha channel");

  // Top corners are empty; the waves rise above the box, so nothing is drawn there.
  expect(qAlpha(icon.pixel(0, 0)) == 0 && qAlpha(icon.pixel(63, 0)) == 0,
         "top corners are transparent");
  // The box body is translucent glass, neither empty nor opaque.
  const QRgb glass = icon.pixel(16, 44);
  expect(qAlpha(glass) > 40 && qAlpha(glass) < 220, "box body is translucent");
  // Antenna tip near the top: an opaque blue dot.
  const QRgb tip = icon.pixel(32, 18);
  expect(qAlpha(tip) == 255 && qBlue(tip) > 200 && qRed(tip) < 100,
         "antenna tip is opaque blue, near the top");
  // Green light on the dark base, low on the right.
  const QRgb light = icon.pixel(49, 53);
  expect(qAlpha(light) == 255 && qGreen(light) > 200 && qBlue(light) < qGreen(light),
         "light is green, low right");
  const QRgb base = icon.pixel(8, 58);
  expect(qAlpha(base) == 255 && qRed(base) < 90 && qGreen(base) < 90 && qBlue(base) < 110,
         "base is dark, at the bottom");
  return failures == 0 ? 0 : 1;
}
