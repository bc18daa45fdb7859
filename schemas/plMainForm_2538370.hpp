#pragma once
// The main schema: every element of the main window, created in a fixed order, wired once
// and freed in exactly the reverse order. It holds the elements; what they compute is
// theirs and the links'. The entry builds one instance and destroys it after the loop.
//
// Numbered instances live in arrays: JumperBox[0] is JumperBox1 (pin A0), Cat[10] is Cat11.

#include <array>
#include <memory>

#include "core/hub.hpp"
#include "core/multi_element.hpp"
#include "elements/convertor_ex.hpp"
#include "elements/do_data.hpp"
#include "elements/math.hpp"
#include "elements/memory.hpp"
#include "elements/random.hpp"
#include "elements/str_cat.hpp"
#include "elements/timer.hpp"
#include "schemas/schema_elements.hpp"
#include "ui/button.hpp"
#include "ui/combo_box.hpp"
#include "ui/edit.hpp"
#include "ui/image.hpp"
#include "ui/label.hpp"
#include "ui/main_form.hpp"
#include "ui/status_bar.hpp"

class TClassMainForm_2538370 : private SchemaElements {
 public:
  TClassMainForm_2538370();
  TClassMainForm_2538370(const TClassMainForm_2538370&) = delete;
  TClassMainForm_2538370& operator=(const TClassMainForm_2538370&) = delete;
  ~TClassMainForm_2538370();

  // Elements, in creation order; the destructor resets them from the last to the first.
  std::unique_ptr<TPLMainForm> MainWindow;
  std::unique_ptr<TPLImage> AddressPanel;
  std::unique_ptr<TPLImage> ButtonPanel;
  std::unique_ptr<TPLEdit> BinEdit;
  std::unique_ptr<TPLLabel> JumpersLabel;
  std::unique_ptr<TPLLabel> BinLabel;
  std::unique_ptr<TPLHub> JumperHub;
  std::array<std::unique_ptr<TPLStrCat>, 11> Cat;  // Cat1 is made before PairEncoder1
  std::array<std::unique_ptr<TPLMultiElement>, 12> PairEncoder;
  std::unique_ptr<TPLTimer> StartTimer;  // made between Cat11 and PairEncoder2
  std::unique_ptr<TPLEdit> DecEdit;
  std::unique_ptr<TPLLabel> DecLabel;
  std::unique_ptr<TPLEdit> HexEdit;
  std::unique_ptr<TPLLabel> HexLabel;
  std::unique_ptr<TplConvertorEx> BinToDec;
  std::unique_ptr<TplConvertorEx> DecToHex;
  std::unique_ptr<TPLLabel> AddressLabel;
  std::unique_ptr<TPLLabel> ButtonCodeLabel;
  std::array<std::unique_ptr<TPLComboBox>, 12> JumperBox;
  std::unique_ptr<TPLStatusBar> StatusBar;
  std::unique_ptr<TPLMultiElement> AboutContainer;
  std::unique_ptr<TPLButton> AboutButton;
  std::unique_ptr<TPLHub> CodeHub;
  std::unique_ptr<TPLRandom> RandomGen;
  std::unique_ptr<TPLButton> RandomButton;
  std::unique_ptr<TPLMath> RandomMath;
  std::unique_ptr<TPLMemory> MaskMemory;
  std::unique_ptr<TplConvertorEx> NumToBin;
  std::unique_ptr<TPLMemory> CodeMemory;
  std::unique_ptr<TPLDoData> StartData;
  std::unique_ptr<TPLHub> StartHub;
  std::unique_ptr<TPLLabel> AddressPinsLabel;
  std::unique_ptr<TPLLabel> DataPinsLabel;

 private:
  void create_elements();
  void connect_links();
  void final_phase();
};
