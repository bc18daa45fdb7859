#pragma once
// Windows-1251 bytes <-> Qt's Unicode strings; only the platform layer sees QString.

#include <QString>
#include <string>
#include <string_view>

namespace platform {

QString to_qstring(std::string_view cp1251_bytes);
// Characters that Windows-1251 cannot hold become '?'.
std::string from_qstring(const QString& text);

}  // namespace platform
