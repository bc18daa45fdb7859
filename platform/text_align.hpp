#pragma once
// Horizontal placement of a control's text, shared by edits and labels.

namespace platform {

enum class TextAlign { kLeft, kRight, kCentre };

}  // namespace platform
