#include "platform/edit.hpp"

#include <algorithm>
#include <string>
#include <unordered_map>

#include "platform/win32/native.hpp"

namespace platform {

namespace {

// Single line, scrolling sideways, with a border and a tab stop. EM_SETLIMITTEXT holds back
// typing and pasting only; WM_SETTEXT from the program is never cut, as the element wants.
constexpr DWORD kEditStyle = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;

bool high_half(WPARAM unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool low_half(WPARAM unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// Room the length limit leaves for typing or pasting over the selection, in UTF-16 units.
int room(HWND w) {
  DWORD start = 0, end = 0;
  SendMessageW(w, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  const auto limit = static_cast<int>(SendMessageW(w, EM_GETLIMITTEXT, 0, 0));
  return limit - (GetWindowTextLengthW(w) - static_cast<int>(end - start));
}

// A paste of the clipboard's text, cut by kept_insertion to the room the limit leaves.
void paste_whole_characters(HWND w) {
  if ((GetWindowLongPtrW(w, GWL_STYLE) & ES_READONLY) != 0) return;
  if (!IsClipboardFormatAvailable(CF_UNICODETEXT) || !OpenClipboard(w)) return;
  std::wstring text;
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* units = static_cast<const wchar_t*>(GlobalLock(data))) {
      text = units;
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  // wchar_t is a UTF-16 unit on Windows.
  text.resize(kept_insertion({reinterpret_cast<const char16_t*>(text.data()), text.size()},
                             static_cast<std::size_t>(std::max(room(w), 0))));
  // What does not fit still replaces the selection: a paste into a full field over "0"
  // selected, of a text that starts with a character outside the BMP, deletes the "0".
  DWORD start = 0, end = 0;
  SendMessageW(w, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  if (text.empty() && start == end) return;
  SendMessageW(w, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
}

// Whether `at` falls between the two halves of a character outside the BMP.
bool splits_pair(const std::wstring& text, DWORD at) {
  return at > 0 && at < text.size() && high_half(text[at - 1]) && low_half(text[at]);
}

// Wine's edit control moves, selects and deletes by UTF-16 unit: Left from after "\U0001F600"
// put the caret between its halves, and Backspace there left the high half alone. Before
// Backspace or Delete with no selection, the whole character beside the caret is selected,
// so the control deletes both halves.
void select_pair_beside_caret(HWND w, bool before) {
  if ((GetWindowLongPtrW(w, GWL_STYLE) & ES_READONLY) != 0) return;
  DWORD start = 0, end = 0;
  SendMessageW(w, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  if (start != end) return;
  const std::wstring text = win32::window_wide_text(w);
  if (before && start >= 2 && splits_pair(text, start - 1))
    SendMessageW(w, EM_SETSEL, start - 2, start);
  else if (!before && splits_pair(text, start + 1))
    SendMessageW(w, EM_SETSEL, start, start + 2);
}

// After Left or Right (with Shift or not) moved an end of the selection between two halves,
// that end goes on one unit the same way. `start` is where the selection began before the key.
void step_off_half(HWND w, DWORD start, bool left) {
  DWORD now_start = 0, now_end = 0;
  SendMessageW(w, EM_GETSEL, reinterpret_cast<WPARAM>(&now_start),
               reinterpret_cast<LPARAM>(&now_end));
  // The end that moved is the caret; the other one stays the anchor.
  const bool caret_first = now_start != start;
  const DWORD caret = caret_first ? now_start : now_end;
  const DWORD anchor = caret_first ? now_end : now_start;
  if (!splits_pair(win32::window_wide_text(w), caret)) return;
  const DWORD to = left ? caret - 1 : caret + 1;
  SendMessageW(w, EM_SETSEL, now_start == now_end ? to : anchor, to);
}

// The control's own limit counts UTF-16 units one WM_CHAR at a time: with one unit of
// room, a character outside the BMP (two WM_CHARs) would leave its high half alone, and a
// paste could be cut between the halves. Such a character is refused whole instead.
struct WholeCharacters {
  WNDPROC inner;
  bool refusing_low_half;
};
std::unordered_map<HWND, WholeCharacters>& whole_characters() {
  static std::unordered_map<HWND, WholeCharacters> by_window;
  return by_window;
}

LRESULT CALLBACK whole_characters_proc(HWND w, UINT message, WPARAM wparam, LPARAM lparam) {
  const auto found = whole_characters().find(w);
  if (found == whole_characters().end()) return DefWindowProcW(w, message, wparam, lparam);
  WholeCharacters& state = found->second;
  const WNDPROC inner = state.inner;
  switch (message) {
    case WM_CHAR:
      if (high_half(wparam)) {
        state.refusing_low_half = room(w) < 2;
        if (state.refusing_low_half) return 0;
      } else if (low_half(wparam) && state.refusing_low_half) {
        state.refusing_low_half = false;
        return 0;
      } else if (wparam == 0x16) {  // Ctrl+V
        paste_whole_characters(w);
        return 0;
      } else if (wparam == VK_BACK) {
        select_pair_beside_caret(w, true);
      }
      break;
    case WM_KEYDOWN:
      if (wparam == VK_INSERT && GetKeyState(VK_SHIFT) < 0 && GetKeyState(VK_CONTROL) >= 0) {
        paste_whole_characters(w);
        return 0;
      }
      if (wparam == VK_DELETE && GetKeyState(VK_CONTROL) >= 0) {
        // With nothing selected, Shift+Delete deletes the character before the caret, as
        // Backspace does; Ctrl+Delete deletes to the end, so it needs no help.
        select_pair_beside_caret(w, GetKeyState(VK_SHIFT) < 0);
      } else if (wparam == VK_LEFT || wparam == VK_RIGHT) {
        DWORD start = 0;
        SendMessageW(w, EM_GETSEL, reinterpret_cast<WPARAM>(&start), 0);
        const LRESULT done = CallWindowProcW(inner, w, message, wparam, lparam);
        step_off_half(w, start, wparam == VK_LEFT);
        return done;
      }
      break;
    case WM_PASTE:
      paste_whole_characters(w);
      return 0;
    case WM_NCDESTROY:
      SetWindowLongPtrW(w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(inner));
      whole_characters().erase(found);
      break;
    default:
      break;
  }
  return CallWindowProcW(inner, w, message, wparam, lparam);
}

// Put around the control's procedure (and the backend's own subclass of it), so it sees
// the characters first.
void keep_whole_characters(HWND w) {
  if (w == nullptr) return;
  whole_characters()[w] = {
      reinterpret_cast<WNDPROC>(
          SetWindowLongPtrW(w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&whole_characters_proc))),
      false};
}

}  // namespace

Edit::Edit(Control* parent_window)
    : Control(win32::unmade_child(L"EDIT", kEditStyle, 0, parent_window, true)) {
  native()->unmade->made = [](HWND w) { keep_whole_characters(w); };
  // EN_CHANGE comes for every change, typed or put in by WM_SETTEXT, before it returns.
  native()->command = [this](WORD code) {
    if (code == EN_CHANGE && text_changed) text_changed();
  };
}

void Edit::set_text(std::string_view cp1251_text, TextNotice notice) {
  if (native()->unmade) {
    // The text the window is made with: no change of a text yet, so no notice.
    native()->unmade->text = win32::widen(cp1251_text);
    return;
  }
  HWND w = win32::hwnd(*this);
  if (w == nullptr) return;
  if (notice == TextNotice::kRaise) {
    SetWindowTextW(w, win32::widen(cp1251_text).c_str());
    return;
  }
  // The EN_CHANGE of this change finds no handler.
  auto command = std::move(native()->command);
  native()->command = nullptr;
  SetWindowTextW(w, win32::widen(cp1251_text).c_str());
  native()->command = std::move(command);
}

std::string Edit::text() const {
  if (native()->unmade) return win32::narrow(native()->unmade->text);
  return win32::window_text(win32::hwnd(*this));
}

int Edit::caret() const {
  DWORD start = 0;
  if (HWND w = win32::hwnd(*this)) SendMessageW(w, EM_GETSEL, reinterpret_cast<WPARAM>(&start), 0);
  return static_cast<int>(start);
}

void Edit::set_caret(int position) {
  HWND w = win32::hwnd(*this);
  if (w == nullptr) return;
  // Where WM_SETTEXT has left the caret already (at 0, say), EM_SETSEL would still place a
  // focused edit's caret again: one request to Wine's server for no change.
  DWORD start = 0, end = 0;
  SendMessageW(w, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  if (static_cast<int>(start) == position && static_cast<int>(end) == position) return;
  SendMessageW(w, EM_SETSEL, position, position);
}

void Edit::set_read_only(bool read_only) {
  if (UnmadeWindow* u = native()->unmade.get()) {
    u->style = read_only ? u->style | ES_READONLY : u->style & ~ES_READONLY;
    return;
  }
  if (HWND w = win32::hwnd(*this)) SendMessageW(w, EM_SETREADONLY, read_only, 0);
}

void Edit::set_max_length(int max_length) {
  // 0 lifts the limit to the control's maximum.
  if (UnmadeWindow* u = native()->unmade.get()) {
    u->made = [max_length](HWND w) {
      keep_whole_characters(w);
      SendMessageW(w, EM_SETLIMITTEXT, max_length > 0 ? max_length : 0, 0);
    };
    return;
  }
  if (HWND w = win32::hwnd(*this))
    SendMessageW(w, EM_SETLIMITTEXT, max_length > 0 ? max_length : 0, 0);
}

void Edit::set_alignment(TextAlign alignment) {
  const DWORD wanted = alignment == TextAlign::kRight    ? ES_RIGHT
                       : alignment == TextAlign::kCentre ? ES_CENTER
                                                         : ES_LEFT;
  if (UnmadeWindow* u = native()->unmade.get()) {
    u->style = (u->style & ~(ES_CENTER | ES_RIGHT)) | wanted;
    return;
  }
  HWND w = win32::hwnd(*this);
  if (w == nullptr) return;
  const auto style = static_cast<DWORD>(GetWindowLongPtrW(w, GWL_STYLE));
  if ((style & (ES_CENTER | ES_RIGHT)) == wanted) return;
  win32::flush_geometry(*native());
  // An edit reads its alignment once, when it is made: a new one takes the old one's place,
  // with its text, limit, read-only state, font, place and size.
  const auto ex = static_cast<DWORD>(GetWindowLongPtrW(w, GWL_EXSTYLE));
  HWND fresh = CreateWindowExW(ex, L"EDIT", L"", (style & ~(ES_CENTER | ES_RIGHT)) | wanted, 0, 0,
                               0, 0, GetParent(w), nullptr, win32::instance(), nullptr);
  if (fresh == nullptr) return;
  RECT r{};
  GetWindowRect(w, &r);
  MapWindowPoints(HWND_DESKTOP, GetParent(w), reinterpret_cast<POINT*>(&r), 2);
  SetWindowPos(fresh, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
  SendMessageW(fresh, EM_SETLIMITTEXT, SendMessageW(w, EM_GETLIMITTEXT, 0, 0), 0);
  SendMessageW(fresh, WM_SETFONT, SendMessageW(w, WM_GETFONT, 0, 0), FALSE);
  const int length = GetWindowTextLengthW(w);
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  GetWindowTextW(w, text.data(), length + 1);
  // The copied text is no change of the element's text: the old control says nothing more.
  // A moved-from std::function need not be empty: the handler is swapped with an empty one.
  std::function<void(WORD)> command;
  command.swap(native()->command);
  win32::replace_window(*native(), fresh);
  keep_whole_characters(fresh);
  SetWindowTextW(fresh, text.c_str());
  native()->command = std::move(command);
}

void Edit::set_password(bool password) {
  if (!password && native()->unmade) return;  // none is what the window is made with
  HWND w = win32::hwnd(*this);
  if (w == nullptr) return;
  SendMessageW(w, EM_SETPASSWORDCHAR, password ? L'*' : 0, 0);
  InvalidateRect(w, nullptr, TRUE);
}

}  // namespace platform
