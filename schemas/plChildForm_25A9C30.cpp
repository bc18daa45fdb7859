#include "schemas/plChildForm_25A9C30.hpp"

#include <string>

#include "core/cp1251.hpp"
#include "platform/resources.hpp"

TClassChildForm_25A9C30::TClassChildForm_25A9C30(TPLMultiElement& container) {
  // The window comes first: the controls below need its native window as their parent.
  // Owned by the main window, the container's parent window.
  AboutWindow = std::make_unique<TPLMainForm>(container.parent_window());
  AboutWindow->set_name("AboutWindow");
  AboutWindow->width = 585;  // outer size, frame and caption included
  AboutWindow->height = 375;
  AboutWindow->border_style = TPLMainForm::BorderStyle::kFixedCloseOnly;
  AboutWindow->colour = platform::kColorBtnFace;
  AboutWindow->caption = std::string("О протоколах 2260/2262/2264/1527"_cp1251);
  AboutWindow->icon = platform::load_icon("ICON1");  // none: the parent's icon
  AboutWindow->window_state = TPLMainForm::WindowState::kNormal;
  AboutWindow->opacity = 255;
  AboutWindow->drag_by_client_area = false;
  AboutWindow->visible = false;  // built hidden; only `set visible` shows it
  AboutWindow->enabled = true;
  AboutWindow->placement_rule = &centre_on_screen;
  AboutWindow->create_window();

  AboutPort = std::make_unique<TPLEditMulti>(1, 0);
  AboutPort->set_name("AboutPort");

  platform::Control* window = AboutWindow->control();

  DiagramImage = std::make_unique<TPLImage>(window);
  DiagramImage->set_name("DiagramImage");
  DiagramImage->left = 10;
  DiagramImage->top = 10;
  DiagramImage->width = 555;  // 1115 x 231 at about half size: no band left uncovered
  DiagramImage->height = 115;
  DiagramImage->colour = platform::kColorBtnFace;
  DiagramImage->picture = platform::load_bitmap("BITMAP0");  // none: a plain panel
  DiagramImage->smooth_stretching = true;
  DiagramImage->autosize = false;
  DiagramImage->look_3d = Look3d::kNoEdge;
  // A picture has no text of its own; screen readers speak this in its place.
  DiagramImage->accessible_name = std::string(
      "Диаграмма импульсов: кадр SC1527 с преамбулой и кадр PT2262 с завершающим импульсом"_cp1251);
  DiagramImage->create_window();

  ProtocolText = std::make_unique<TPLLabel>(window);
  ProtocolText->set_name("ProtocolText");
  ProtocolText->left = 10;
  ProtocolText->top = 135;
  ProtocolText->width = 555;
  ProtocolText->height = 205;
  ProtocolText->colour = platform::kColorBtnFace;
  // Read once, here; the label keeps its own copy.
  ProtocolText->text = platform::load_text_resource("Str1").value_or(std::string());
  ProtocolText->autosize = false;
  ProtocolText->alignment = Alignment::kLeft;
  ProtocolText->look_3d = Look3d::kNoEdge;
  ProtocolText->create_window();

  inner_end = AboutPort.get();
  AboutPort->sub_schema = this;
  AboutPort->container = &container;

  // `set visible` ignores the index.
  AboutPort->to_inside[0] = link<&TPLMainForm::set_visible>(4, *AboutWindow);

  // Keyboard navigation as in the main window; the window has no control that takes the
  // focus, so Tab stays where it is.
  AboutWindow->enable_keyboard_navigation();
  own_window = AboutWindow.get();
}

TClassChildForm_25A9C30::~TClassChildForm_25A9C30() {
  ProtocolText.reset();
  DiagramImage.reset();
  AboutPort.reset();
  AboutWindow.reset();
}

std::unique_ptr<TClassMultiBase> TClassChildForm_25A9C30::factory(TPLMultiElement& container) {
  return std::make_unique<TClassChildForm_25A9C30>(container);
}
