#pragma once
// Windows-1251 bytes <-> Qt's Unicode strings, and where a control puts its text; only the
// platform layer sees QString.

#include <QString>
#include <string>
#include <string_view>

#include "platform/text_align.hpp"

namespace platform {

QString to_qstring(std::string_view cp1251_bytes);
// Characters that Windows-1251 cannot hold become '?'.
std::string from_qstring(const QString& text);

// The horizontal part of Qt's alignment for an edit's or a label's text.
Qt::Alignment horizontal_alignment(TextAlign alignment);

}  // namespace platform
