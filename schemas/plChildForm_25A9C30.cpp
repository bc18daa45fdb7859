#include "schemas/plChildForm_25A9C30.hpp"

#include <string>

#include "core/cp1251.hpp"
#include "platform/resources.hpp"
#include "schemas/layout.hpp"

namespace {

constexpr Place kLayout[] = {
    {"AboutWindow", 0, 0, 585, 375, platform::kColorBtnFace},  // outer size, frame included
    {"DiagramImage", 10, 10, 555, 115, platform::kColorBtnFace},
    {"ProtocolText", 10, 135, 555, 205, platform::kColorBtnFace},
};

}  // namespace

TClassChildForm_25A9C30::TClassChildForm_25A9C30(TPLMultiElement& container) {
  // Elements. The window comes first: the controls below need its native window as their
  // parent. Owned by the main window, the container's parent window.
  TPLMainForm& window = place(add(AboutWindow, "AboutWindow", container.parent_window()), kLayout);
  window.border_style = TPLMainForm::BorderStyle::kFixedCloseOnly;
  window.caption = std::string("О протоколах 2260/2262/2264/1527"_cp1251);
  window.icon = platform::load_icon("ICON1");  // none: the parent's icon
  window.window_state = TPLMainForm::WindowState::kNormal;
  window.opacity = 255;
  window.drag_by_client_area = false;
  window.visible = false;  // built hidden; only `set visible` shows it
  window.enabled = true;
  window.placement_rule = &centre_on_screen;
  window.create_window();
  platform::Control* const parent = window.control();

  add(AboutPort, "AboutPort", 1, 0);

  // 555 x 115: the 1115 x 231 picture at about half size, no band left uncovered.
  TPLImage& diagram = place(add(DiagramImage, "DiagramImage", parent), kLayout);
  diagram.picture = platform::load_bitmap("BITMAP0");  // none: a plain panel
  diagram.smooth_stretching = true;
  diagram.autosize = false;
  diagram.look_3d = Look3d::kNoEdge;
  // A picture has no text of its own; screen readers speak this in its place.
  diagram.accessible_name = std::string(
      "Диаграмма импульсов: кадр SC1527 с преамбулой и кадр PT2262 с завершающим импульсом"_cp1251);
  diagram.create_window();

  TPLLabel& text = place(add(ProtocolText, "ProtocolText", parent), kLayout);
  // Read once, here; the label keeps its own copy.
  text.text = platform::load_text_resource("Str1").value_or(std::string());
  text.autosize = false;
  text.alignment = Alignment::kLeft;
  text.look_3d = Look3d::kNoEdge;
  text.create_window();

  inner_end = AboutPort.get();
  AboutPort->sub_schema = this;
  AboutPort->container = &container;

  // Links. `set visible` ignores the index.
  AboutPort->to_inside[0] = link<&TPLMainForm::set_visible>(4, *AboutWindow);

  // Keyboard navigation as in the main window; the window has no control that takes the
  // focus, so Tab stays where it is.
  AboutWindow->enable_keyboard_navigation();
  own_window = AboutWindow.get();
}

TClassChildForm_25A9C30::~TClassChildForm_25A9C30() { free_in_reverse(); }

std::unique_ptr<TClassMultiBase> TClassChildForm_25A9C30::factory(TPLMultiElement& container) {
  return std::make_unique<TClassChildForm_25A9C30>(container);
}
