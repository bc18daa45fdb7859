/*
 * Drives a system push button whose window may not have been made yet. While the unmade record
 * exists, the setters change the text and style kept there; later they act on the window itself.
 */
#include "platform/button.hpp"

#include "platform/win32/native.hpp"

namespace platform {

Button::Button(Control* parent_window)
    : Control(win32::unmade_child(L"BUTTON", BS_PUSHBUTTON | BS_MULTILINE | WS_TABSTOP, 0,
                                  parent_window, true)) {
  // BN_CLICKED: a mouse click, or Space pressed and released while the button has the focus.
  native()->command = [this](WORD code) {
    if (code == BN_CLICKED && clicked) clicked();
  };
}

void Button::set_caption(std::string_view cp1251_text) {
  if (native()->unmade) {
    native()->unmade->text = win32::widen(cp1251_text);
    return;
  }
  if (HWND w = win32::hwnd(*this)) SetWindowTextW(w, win32::widen(cp1251_text).c_str());
}

std::string Button::caption() const { return win32::window_text(win32::hwnd(*this)); }

void Button::set_default(bool is_default) {
  if (UnmadeWindow* u = native()->unmade.get()) {
    // The button type is a number in the low bits, not a flag: the old one is masked out first,
    // and BS_MULTILINE and the rest stay.
    u->style = (u->style & ~BS_TYPEMASK) | (is_default ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
    return;
  }
  if (HWND w = win32::hwnd(*this))
    SendMessageW(w, BM_SETSTYLE, is_default ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
}

void Button::set_flat(bool flat) {
  if (UnmadeWindow* u = native()->unmade.get()) {
    u->style = flat ? u->style | BS_FLAT : u->style & ~BS_FLAT;
    return;
  }
  HWND w = win32::hwnd(*this);
  if (w == nullptr) return;
  const auto style = static_cast<DWORD>(GetWindowLongPtrW(w, GWL_STYLE));
  SetWindowLongPtrW(w, GWL_STYLE, static_cast<LONG_PTR>(flat ? style | BS_FLAT : style & ~BS_FLAT));
  // Writing the style bits repaints nothing by itself, so the new look needs this.
  InvalidateRect(w, nullptr, TRUE);
}

}  // namespace platform
