#pragma once
// The main schema: every element of the main window, created in a fixed order, wired once
// and freed in exactly the reverse order. It holds the elements; what they compute is
// theirs and the links'. The entry builds one instance and destroys it after the loop.

#include <memory>

#include "ui/main_form.hpp"

class TClassMainForm_2538370 {
 public:
  TClassMainForm_2538370();
  TClassMainForm_2538370(const TClassMainForm_2538370&) = delete;
  TClassMainForm_2538370& operator=(const TClassMainForm_2538370&) = delete;
  ~TClassMainForm_2538370();

  // Elements, in creation order; the destructor resets them from the last to the first.
  std::unique_ptr<TPLMainForm> MainWindow;

 private:
  void create_elements();
  void connect_links();
  void final_phase();
};
