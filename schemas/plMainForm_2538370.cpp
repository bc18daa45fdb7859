#include "schemas/plMainForm_2538370.hpp"

#include "codes/pins.hpp"
#include "core/cp1251.hpp"
#include "core/dataflow.hpp"
#include "platform/resources.hpp"
#include "platform/timer.hpp"
#include "schemas/layout.hpp"
#include "schemas/plChildForm_25A9C30.hpp"
#include "schemas/plMultiElement_25A8B00.hpp"

namespace {

// Colours of the layout (0x00BBGGRR).
constexpr uint32_t kLightBlue = 15780518;   // red 166, green 202, blue 240: address side
constexpr uint32_t kLightGreen = 12639424;  // red 192, green 220, blue 192: data side

// Captions shared by a label and the control it names for screen readers.
constexpr std::string_view kBinCaption = "Передаваемый код BIN"_cp1251;
constexpr std::string_view kDecCaption = "Передаваемый код DEC"_cp1251;
constexpr std::string_view kHexCaption = "Передаваемый код HEX"_cp1251;
constexpr std::string_view kAddressPins =
    "А0          А1        А2         А3          А4        А5         А6         А7"_cp1251;
constexpr std::string_view kDataPins =
    "А8/D3    А9/D2    А10/D1   A11/D0"_cp1251;  // the last "A" is Latin

// The n-th blank-separated pin name of a pin caption: 0 in kDataPins is "А8/D3". Plain
// loops, not string_view::find: gcc refuses the latter in a constant expression once the
// sanitizers instrument it.
constexpr std::string_view pin_name(std::string_view pins, int n) {
  std::size_t start = 0;
  for (;; --n) {
    while (start < pins.size() && pins[start] == ' ') ++start;
    std::size_t end = start;
    while (end < pins.size() && pins[end] != ' ') ++end;
    if (n == 0) return pins.substr(start, end - start);
    start = end;
  }
}
static_assert(pin_name(kDataPins, 3) == "A11/D0");

constexpr std::array<SubSchemaFactory, 12> kJumperFactories = {
    &TClassMultiElement_25A8B00::factory, &TClassMultiElement_25A8D10::factory,
    &TClassMultiElement_25A8E70::factory, &TClassMultiElement_25A8FD0::factory,
    &TClassMultiElement_25A9130::factory, &TClassMultiElement_25A9290::factory,
    &TClassMultiElement_25A93F0::factory, &TClassMultiElement_25A9550::factory,
    &TClassMultiElement_25A96B0::factory, &TClassMultiElement_25A9810::factory,
    &TClassMultiElement_25A9970::factory, &TClassMultiElement_25A9AD0::factory,
};

constexpr uint32_t kFace = platform::kColorBtnFace;
constexpr uint32_t kField = platform::kColorWindow;

constexpr Place kLayout[] = {
    {"MainWindow", 0, 0, 545, 235, kFace},
    {"AddressPanel", 10, 35, 325, 70, kLightBlue},
    {"ButtonPanel", 340, 35, 185, 70, kLightGreen},
    {"BinEdit", 10, 145, 160, 20, kField},
    {"JumpersLabel", 10, 10, 177, 17, kFace},
    {"BinLabel", 30, 120, 124, 17, kFace},
    {"DecEdit", 210, 145, 140, 20, kField},
    {"DecLabel", 215, 120, 128, 17, kFace},
    {"HexEdit", 385, 145, 140, 20, kField},
    {"HexLabel", 390, 120, 128, 17, kFace},
    {"AddressLabel", 140, 85, 72, 17, kLightBlue},
    {"ButtonCodeLabel", 390, 85, 62, 17, kLightGreen},
    {"JumperBox1", 15, 60, 35, 21, kField},
    {"JumperBox2", 55, 60, 35, 21, kField},
    {"JumperBox3", 95, 60, 35, 21, kField},
    {"JumperBox4", 135, 60, 35, 21, kField},
    {"JumperBox5", 175, 60, 35, 21, kField},
    {"JumperBox6", 215, 60, 35, 21, kField},
    {"JumperBox7", 255, 60, 35, 21, kField},
    {"JumperBox8", 295, 60, 35, 21, kField},
    {"JumperBox9", 346, 60, 35, 21, kField},
    {"JumperBox10", 391, 60, 35, 21, kField},
    {"JumperBox11", 436, 60, 35, 21, kField},
    {"JumperBox12", 481, 60, 35, 21, kField},
    {"AboutButton", 445, 180, 80, 20, std::nullopt},
    {"RandomButton", 10, 180, 230, 20, std::nullopt},
    {"AddressPinsLabel", 25, 40, 297, 17, kLightBlue},
    {"DataPinsLabel", 346, 40, 177, 17, kLightGreen},
};

template <class Window>
Window& placed(Window& element) {
  return place(element, kLayout);
}

void set_up_label(TPLLabel& label, std::string_view text, Alignment alignment = Alignment::kLeft) {
  label.text = std::string(text);
  label.alignment = alignment;
  label.create_window();
}

// The three code fields: centred text, sunken edge.
struct EditSetUp {
  bool read_only = false;
  int32_t max_length = 0;  // 0: no limit of ours
  TPLEdit::ValueKind value_kind = TPLEdit::ValueKind::kText;
  std::string_view caption;  // the label's text, spoken by screen readers for the field
};

void set_up_edit(TPLEdit& edit, const EditSetUp& s) {
  edit.text = "Edit";
  edit.read_only = s.read_only;
  edit.max_length = s.max_length;
  edit.alignment = Alignment::kCentre;
  edit.value_kind = s.value_kind;
  edit.look_3d = Look3d::kSunkenEdge;
  edit.accessible_name = std::string(s.caption);
  edit.create_window();
}

void set_up_jumper_container(TPLMultiElement& container) {
  container.create_on_first_use = false;
  container.outputs.resize(1);
  container.data_inputs.resize(1);
}

}  // namespace

TClassMainForm_2538370::TClassMainForm_2538370() {
  create_elements();
  connect_links();
  final_phase();
}

TClassMainForm_2538370::~TClassMainForm_2538370() {
  // DataPinsLabel first, MainWindow last.
  free_in_reverse();
}

void TClassMainForm_2538370::create_elements() {
  // The elements are made in this order, each window with its settings and its
  // window-creation step before the next element is made: that order is the windows' Tab
  // order, and a later window lies above an earlier one.
  TPLMainForm& main = placed(add(MainWindow, "MainWindow", nullptr));
  main.caption = std::string("Коды протокола 2260/2262/2264/1527"_cp1251);
  main.border_style = TPLMainForm::BorderStyle::kFixedMinimiseClose;
  main.icon = platform::load_icon("ICON0");
  main.window_state = TPLMainForm::WindowState::kNormal;
  main.opacity = 255;
  main.placement_rule = &centre_on_screen;
  main.position_key.clear();
  main.client_size = false;
  main.drag_by_client_area = false;
  main.look_3d = Look3d::kNoEdge;
  main.visible = true;
  main.create_window();
  platform::Control* const parent = main.control();

  placed(add(AddressPanel, "AddressPanel", parent)).create_window();
  placed(add(ButtonPanel, "ButtonPanel", parent)).create_window();
  set_up_edit(placed(add(BinEdit, "BinEdit", parent)), {.max_length = 24, .caption = kBinCaption});
  set_up_label(placed(add(JumpersLabel, "JumpersLabel", parent)),
               "Перемычки на PT2260/2262/2264"_cp1251);
  set_up_label(placed(add(BinLabel, "BinLabel", parent)), kBinCaption, Alignment::kCentre);

  TPLHub& jumper_hub = add(JumperHub, "JumperHub");
  jumper_hub.input_count = 13;
  jumper_hub.set_output_count(1);
  add(Cat[0], "Cat1");
  set_up_jumper_container(add(PairEncoder[0], "PairEncoder1", parent));
  for (int k = 2; k <= 11; ++k) add(Cat[k - 1], "Cat" + std::to_string(k));
  // The start-up timer runs from here on; its ticks wait for the message loop.
  TPLTimer& timer = add(StartTimer, "StartTimer", platform::make_timer());
  timer.set_interval(10);
  timer.set_enabled(true);
  timer.set_tick_limit(1);
  timer.queue_overlapping_ticks = false;
  for (int k = 2; k <= 12; ++k) {
    set_up_jumper_container(add(PairEncoder[k - 1], "PairEncoder" + std::to_string(k), parent));
  }

  set_up_edit(placed(add(DecEdit, "DecEdit", parent)), {.read_only = true, .caption = kDecCaption});
  set_up_label(placed(add(DecLabel, "DecLabel", parent)), kDecCaption, Alignment::kCentre);
  set_up_edit(
      placed(add(HexEdit, "HexEdit", parent)),
      {.read_only = true, .value_kind = TPLEdit::ValueKind::kHexNumber, .caption = kHexCaption});
  set_up_label(placed(add(HexLabel, "HexLabel", parent)), kHexCaption, Alignment::kCentre);

  TplConvertorEx& bin_to_dec = add(BinToDec, "BinToDec");
  bin_to_dec.mode = TplConvertorEx::kBinaryValue;
  bin_to_dec.digits = 2;
  TplConvertorEx& dec_to_hex = add(DecToHex, "DecToHex");
  dec_to_hex.mode = TplConvertorEx::kHexDigits;
  dec_to_hex.digits = 6;

  set_up_label(placed(add(AddressLabel, "AddressLabel", parent)), "Адрес пульта"_cp1251);
  set_up_label(placed(add(ButtonCodeLabel, "ButtonCodeLabel", parent)), "Код кнопки"_cp1251);

  for (int k = 1; k <= 12; ++k) {
    TPLComboBox& box = placed(add(JumperBox[k - 1], "JumperBox" + std::to_string(k), parent));
    box.items = std::string(codes::kJumperItems);
    box.text = std::string(1, codes::kJumperLetter[0]);
    box.editable = false;
    box.sorted = false;
    box.drop_down_count = 3;
    box.selection_value = TPLWinList::SelectionValue::kIndex;
    box.accessible_name =
        std::string(k <= 8 ? pin_name(kAddressPins, k - 1) : pin_name(kDataPins, k - 9));
    box.create_window();
  }

  TPLStatusBar& status = add(StatusBar, "StatusBar");
  status.parent_window = parent;
  status.size_grip = false;
  status.text = "remote-codes project";
  status.leading_tabs = 1;  // centred
  status.visible = true;
  status.build();  // makes MainWindow taller by the bar's height

  add(AboutContainer, "AboutContainer", parent);
  TPLButton& about = placed(add(AboutButton, "AboutButton", parent));
  about.caption = std::string("О протоколе"_cp1251);
  about.create_window();
  TPLHub& code_hub = add(CodeHub, "CodeHub");
  code_hub.input_count = 2;
  code_hub.set_output_count(1);
  TPLRandom& random = add(RandomGen, "RandomGen");
  // The design's range; unread, as RandomMath pulls the generator's raw state, not the value.
  random.minimum = 0.0;
  random.maximum = 16777215.0;
  random.generator = &standard_generator;
  TPLButton& random_button = placed(add(RandomButton, "RandomButton", parent));
  random_button.caption = std::string("Сгенерировать случайный код SC1527"_cp1251);
  random_button.create_window();
  TPLMath& random_math = add(RandomMath, "RandomMath");
  random_math.operation = TPLMath::kBitwiseAnd;
  random_math.first_default = 0.0;
  random_math.second_default = 0.0;
  random_math.result_type = TPLMath::kIntegerResult;
  random_math.set_initial_result(0.0);
  // Every math element carries an angle unit; "and" reads none.
  random_math.angle_unit = TPLMath::AngleUnit::radians;
  // Bits 4 ... 23: twenty random address bits, then four zero bits of button code.
  add(MaskMemory, "MaskMemory")
      .set_initial_value(TData::make_integer(static_cast<int32_t>(codes::kSc1527AddressMask)));
  TplConvertorEx& num_to_bin = add(NumToBin, "NumToBin");
  num_to_bin.mode = TplConvertorEx::kBinaryDigits;
  num_to_bin.digits = 24;
  add(CodeMemory, "CodeMemory");  // empty until the first code arrives
  add(StartData, "StartData").value_to_emit = TData::make_integer(1);  // item 1 is "F"
  TPLHub& start_hub = add(StartHub, "StartHub");
  start_hub.input_count = 1;
  start_hub.set_output_count(9);

  set_up_label(placed(add(AddressPinsLabel, "AddressPinsLabel", parent)), kAddressPins);
  set_up_label(placed(add(DataPinsLabel, "DataPinsLabel", parent)), kDataPins);
}

void TClassMainForm_2538370::connect_links() {
  // Jumper boxes -> JumperHub -> the twelve encoders in pin order -> the concatenators.
  for (uint16_t k = 1; k <= 12; ++k) {
    JumperBox[k - 1]->selection_changed = link<&TPLHub::input>(k, *JumperHub);
    // Index 2 as the design has it: `selected index` reads no index.
    PairEncoder[k - 1]->data_inputs[0] = link<&TPLWinList::selected_index>(2, *JumperBox[k - 1]);
  }
  JumperHub->outputs[0] = link<&TPLMultiElement::input>(0, *PairEncoder[0]);
  for (int k = 1; k <= 11; ++k) {
    PairEncoder[k - 1]->outputs[0] = link<&TPLMultiElement::input>(0, *PairEncoder[k]);
  }
  PairEncoder[11]->outputs[0] = link<&TPLStrCat::concatenate>(0, *Cat[0]);

  Cat[0]->first_text = link<&TPLMultiElement::data_output>(0, *PairEncoder[0]);
  Cat[0]->second_text = link<&TPLMultiElement::data_output>(0, *PairEncoder[1]);
  for (int k = 2; k <= 11; ++k) {
    Cat[k - 1]->first_text = link<&TPLStrCat::last_result>(0, *Cat[k - 2]);
    Cat[k - 1]->second_text = link<&TPLMultiElement::data_output>(0, *PairEncoder[k]);
    Cat[k - 2]->result = link<&TPLStrCat::concatenate>(0, *Cat[k - 1]);
  }
  Cat[10]->result = link<&TPLHub::input>(0, *CodeHub);

  // The code: CodeHub -> CodeMemory -> BinEdit -> BinToDec -> DecEdit -> DecToHex -> HexEdit.
  CodeHub->outputs[0] = link<&TPLMemory::store>(0, *CodeMemory);
  CodeMemory->stored = link<&TPLEdit::set_text>(0, *BinEdit);
  BinEdit->text_source = link<&TPLMemory::value>(0, *CodeMemory);
  BinEdit->text_changed = BinToDec->convert_link();
  BinToDec->converted = link<&TPLEdit::set_text>(0, *DecEdit);
  DecEdit->text_changed = DecToHex->convert_link();
  DecToHex->converted = link<&TPLEdit::set_text>(0, *HexEdit);

  // The random SC1527 code.
  RandomButton->click = link<&TPLRandom::generate>(0, *RandomGen);
  RandomGen->random_value = link<&TPLMath::compute>(0, *RandomMath);
  RandomMath->first_operand = link<&TPLRandom::generator_state>(0, *RandomGen);
  RandomMath->second_operand = link<&TPLMemory::value>(0, *MaskMemory);
  RandomMath->result = NumToBin->convert_link();
  NumToBin->source = link<&TPLMath::last_result>(0, *RandomMath);
  NumToBin->converted = link<&TPLHub::input>(1, *CodeHub);

  // Start-up: one tick selects "F" in JumperBox8 ... JumperBox1, then runs the encoders.
  StartTimer->stopped = link<&TPLDoData::emit>(0, *StartData);
  StartData->emitted = link<&TPLHub::input>(0, *StartHub);
  for (int j = 0; j < 8; ++j) {
    StartHub->outputs[j] = link<&TPLWinList::select_index>(0, *JumperBox[7 - j]);
  }
  StartHub->outputs[8] = link<&TPLHub::input>(0, *JumperHub);

  AboutButton->click = link<&TPLMultiElement::input>(0, *AboutContainer);
}

void TClassMainForm_2538370::final_phase() {
  for (std::size_t k = 0; k < PairEncoder.size(); ++k)
    PairEncoder[k]->set_factory(kJumperFactories[k]);
  // The information window, built hidden now; its start action runs after MainWindow's.
  AboutContainer->set_factory(&TClassChildForm_25A9C30::factory);
  MainWindow->enable_keyboard_navigation();
}
