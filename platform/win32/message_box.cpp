/*
 * Converts both texts from Windows-1251 to UTF-16 and shows them in an ownerless box, blocking
 * until dismissed.
 */
#include "platform/message_box.hpp"

#include "platform/win32/native.hpp"

namespace platform {

void message_box(std::string_view cp1251_text, std::string_view cp1251_caption) {
  const std::wstring text = win32::widen(cp1251_text);
  const std::wstring caption = win32::widen(cp1251_caption);
  MessageBoxW(nullptr, text.c_str(), caption.c_str(), MB_OK);
}

}  // namespace platform
