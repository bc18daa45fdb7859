#include "platform/qt/native.hpp"

#include "core/cp1251.hpp"

namespace platform {

QString to_qstring(std::string_view bytes) {
  QString out;
  out.reserve(static_cast<qsizetype>(bytes.size()));
  for (const char c : bytes)
    out.append(QChar(static_cast<char16_t>(cp1251::to_unicode(static_cast<unsigned char>(c)))));
  return out;
}

// Straight from UTF-16, with no UTF-32 copy in between: a jumper change reads three edits,
// and such a copy would be one heap block each.
std::string from_qstring(const QString& text) {
  std::string out;
  out.reserve(static_cast<std::size_t>(text.size()));
  const qsizetype n = text.size();
  for (qsizetype i = 0; i < n; ++i) {
    char32_t cp = text[i].unicode();
    if (QChar::isHighSurrogate(cp) && i + 1 < n && text[i + 1].isLowSurrogate()) {
      cp = QChar::surrogateToUcs4(static_cast<char16_t>(cp), text[i + 1].unicode());
      ++i;
    }
    const int b = cp1251::from_unicode(cp);
    out.push_back(b < 0 ? '?' : static_cast<char>(b));
  }
  return out;
}

Qt::Alignment horizontal_alignment(TextAlign alignment) {
  switch (alignment) {
    case TextAlign::kRight:
      return Qt::AlignRight;
    case TextAlign::kCentre:
      return Qt::AlignHCenter;
    case TextAlign::kLeft:
      break;
  }
  return Qt::AlignLeft;
}

}  // namespace platform
