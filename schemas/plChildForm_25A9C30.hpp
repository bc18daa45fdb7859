#pragma once
// The information window: a pulse diagram above the protocol notes, in a window owned by
// the main window. Its only point is the container's `input 0`, which shows the window
// (any record but the integer 0) or hides it. It is built once, hidden, and closing it
// only hides it, so every opening shows the same content.

#include <memory>

#include "core/multi_element.hpp"
#include "schemas/schema_elements.hpp"
#include "ui/image.hpp"
#include "ui/label.hpp"
#include "ui/main_form.hpp"

class TClassChildForm_25A9C30 : public TClassMultiBase, private SchemaElements {
 public:
  // The window is owned by the container's parent window (the main window).
  explicit TClassChildForm_25A9C30(TPLMultiElement& container);
  ~TClassChildForm_25A9C30() override;

  static std::unique_ptr<TClassMultiBase> factory(TPLMultiElement& container);

  // Fields in the design's order; AboutWindow is created before AboutPort.
  std::unique_ptr<TPLEditMulti> AboutPort;
  std::unique_ptr<TPLMainForm> AboutWindow;
  std::unique_ptr<TPLImage> DiagramImage;
  std::unique_ptr<TPLLabel> ProtocolText;
};
