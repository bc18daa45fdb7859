/*
 * Converts text between Windows-1251 bytes and QString, character by character.
 */
#include "platform/qt/text.hpp"

#include "core/cp1251.hpp"

namespace platform {

QString to_qstring(std::string_view bytes) {
  QString out;
  out.reserve(static_cast<qsizetype>(bytes.size()));
  // A plain char may be negative from 0x80 up, hence the unsigned cast first.
  for (const char c : bytes) out.append(QChar(static_cast<char16_t>(cp1251::to_unicode(static_cast<unsigned char>(c)))));
  return out;
}

std::string from_qstring(const QString& text) {
  std::string out;
  out.reserve(static_cast<std::size_t>(text.size()));
  // Whole code points make a surrogate pair one '?', not two.
  const std::u32string code_points = text.toStdU32String();
  for (const char32_t cp : code_points) {
    const int b = cp1251::from_unicode(cp);
    out.push_back(b < 0 ? '?' : static_cast<char>(b));
  }
  return out;
}

}  // namespace platform
