#include "schemas/plMainForm_2538370.hpp"

#include "core/cp1251.hpp"

TClassMainForm_2538370::TClassMainForm_2538370() {
  create_elements();
  connect_links();
  final_phase();
}

TClassMainForm_2538370::~TClassMainForm_2538370() {
  // Reverse order of creation: MainWindow, made first, goes last.
  MainWindow.reset();
}

void TClassMainForm_2538370::create_elements() {
  // Each window element gets its settings and its window-creation step before the next
  // element is created, so that later controls lie above earlier ones.
  MainWindow = std::make_unique<TPLMainForm>(nullptr);
  MainWindow->set_name("MainWindow");
  MainWindow->left = 0;
  MainWindow->top = 0;
  MainWindow->width = 545;
  MainWindow->height = 235;
  MainWindow->colour = platform::kColorBtnFace;
  MainWindow->caption = std::string("Коды протокола 2260/2262/2264/1527"_cp1251);
  MainWindow->border_style = 1;
  MainWindow->window_state = 0;
  MainWindow->opacity = 255;
  MainWindow->placement_rule = &centre_on_screen;
  MainWindow->look_3d = 1;
  MainWindow->visible = true;
  MainWindow->create_window();
}

void TClassMainForm_2538370::connect_links() {}

void TClassMainForm_2538370::final_phase() { MainWindow->enable_keyboard_navigation(); }
