#include "schemas/plMainForm_2538370.hpp"

#include "codes/pins.hpp"
#include "core/cp1251.hpp"
#include "core/dataflow.hpp"
#include "platform/resources.hpp"
#include "platform/timer.hpp"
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

constexpr std::array<int, 12> kJumperLeft = {15,  55,  95,  135, 175, 215,
                                             255, 295, 346, 391, 436, 481};

constexpr std::array<SubSchemaFactory, 12> kJumperFactories = {
    &TClassMultiElement_25A8B00::factory, &TClassMultiElement_25A8D10::factory,
    &TClassMultiElement_25A8E70::factory, &TClassMultiElement_25A8FD0::factory,
    &TClassMultiElement_25A9130::factory, &TClassMultiElement_25A9290::factory,
    &TClassMultiElement_25A93F0::factory, &TClassMultiElement_25A9550::factory,
    &TClassMultiElement_25A96B0::factory, &TClassMultiElement_25A9810::factory,
    &TClassMultiElement_25A9970::factory, &TClassMultiElement_25A9AD0::factory,
};

// Where a window element goes and its background colour.
struct Placing {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  uint32_t colour = platform::kColorBtnFace;
};

void place(TPLWin& element, const Placing& at) {
  element.left = at.left;
  element.top = at.top;
  element.width = at.width;
  element.height = at.height;
  element.colour = at.colour;
}

struct LabelSetUp {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 17;  // every label of the main window
  uint32_t colour = platform::kColorBtnFace;
  std::string_view text;
  Alignment alignment = Alignment::kLeft;
};

void set_up_label(TPLLabel& label, const LabelSetUp& s) {
  place(label,
        {.left = s.left, .top = s.top, .width = s.width, .height = s.height, .colour = s.colour});
  label.text = std::string(s.text);
  label.alignment = s.alignment;
  label.create_window();
}

// The three code fields: 20 pixels high, centred text, sunken edge.
struct EditSetUp {
  int left = 0;
  int top = 0;
  int width = 0;
  bool read_only = false;
  int32_t max_length = 0;  // 0: no limit of ours
  TPLEdit::ValueKind value_kind = TPLEdit::ValueKind::kText;
  std::string_view caption;  // the label's text, spoken by screen readers for the field
};

void set_up_edit(TPLEdit& edit, const EditSetUp& s) {
  place(edit, {.left = s.left,
               .top = s.top,
               .width = s.width,
               .height = 20,
               .colour = platform::kColorWindow});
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
  // Exactly the reverse of creation: DataPinsLabel first, MainWindow last.
  for (auto it = destroy_in_reverse_.rbegin(); it != destroy_in_reverse_.rend(); ++it) (*it)();
}

void TClassMainForm_2538370::create_elements() {
  // Each window element gets its settings and its window-creation step before the next
  // element is created, so that later controls lie above earlier ones and the Tab order
  // follows the order of creation.
  TPLMainForm& main = add(MainWindow, "MainWindow", nullptr);
  place(main,
        {.left = 0, .top = 0, .width = 545, .height = 235, .colour = platform::kColorBtnFace});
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

  TPLImage& address_panel = add(AddressPanel, "AddressPanel", parent);
  place(address_panel, {.left = 10, .top = 35, .width = 325, .height = 70, .colour = kLightBlue});
  address_panel.create_window();
  TPLImage& button_panel = add(ButtonPanel, "ButtonPanel", parent);
  place(button_panel, {.left = 340, .top = 35, .width = 185, .height = 70, .colour = kLightGreen});
  button_panel.create_window();

  set_up_edit(add(BinEdit, "BinEdit", parent),
              {.left = 10, .top = 145, .width = 160, .max_length = 24, .caption = kBinCaption});
  set_up_label(
      add(JumpersLabel, "JumpersLabel", parent),
      {.left = 10, .top = 10, .width = 177, .text = "Перемычки на PT2260/2262/2264"_cp1251});
  set_up_label(
      add(BinLabel, "BinLabel", parent),
      {.left = 30, .top = 120, .width = 124, .text = kBinCaption, .alignment = Alignment::kCentre});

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

  set_up_edit(add(DecEdit, "DecEdit", parent),
              {.left = 210, .top = 145, .width = 140, .read_only = true, .caption = kDecCaption});
  set_up_label(add(DecLabel, "DecLabel", parent), {.left = 215,
                                                   .top = 120,
                                                   .width = 128,
                                                   .text = kDecCaption,
                                                   .alignment = Alignment::kCentre});
  set_up_edit(add(HexEdit, "HexEdit", parent), {.left = 385,
                                                .top = 145,
                                                .width = 140,
                                                .read_only = true,
                                                .value_kind = TPLEdit::ValueKind::kHexNumber,
                                                .caption = kHexCaption});
  set_up_label(add(HexLabel, "HexLabel", parent), {.left = 390,
                                                   .top = 120,
                                                   .width = 128,
                                                   .text = kHexCaption,
                                                   .alignment = Alignment::kCentre});

  TplConvertorEx& bin_to_dec = add(BinToDec, "BinToDec");
  bin_to_dec.mode = TplConvertorEx::kBinaryValue;
  bin_to_dec.digits = 2;
  TplConvertorEx& dec_to_hex = add(DecToHex, "DecToHex");
  dec_to_hex.mode = TplConvertorEx::kHexDigits;
  dec_to_hex.digits = 6;

  set_up_label(
      add(AddressLabel, "AddressLabel", parent),
      {.left = 140, .top = 85, .width = 72, .colour = kLightBlue, .text = "Адрес пульта"_cp1251});
  set_up_label(
      add(ButtonCodeLabel, "ButtonCodeLabel", parent),
      {.left = 390, .top = 85, .width = 62, .colour = kLightGreen, .text = "Код кнопки"_cp1251});

  for (int k = 1; k <= 12; ++k) {
    TPLComboBox& box = add(JumperBox[k - 1], "JumperBox" + std::to_string(k), parent);
    place(box, {.left = kJumperLeft[k - 1],
                .top = 60,
                .width = 35,
                .height = 21,
                .colour = platform::kColorWindow});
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
  TPLButton& about = add(AboutButton, "AboutButton", parent);
  // The colour stays the parent's.
  place(about, {.left = 445, .top = 180, .width = 80, .height = 20, .colour = about.colour});
  about.caption = std::string("О протоколе"_cp1251);
  about.create_window();
  TPLHub& code_hub = add(CodeHub, "CodeHub");
  code_hub.input_count = 2;
  code_hub.set_output_count(1);
  TPLRandom& random = add(RandomGen, "RandomGen");
  // The scaled value only sets RandomMath off, which pulls the generator's state instead: the
  // range is the element's setting and changes no code.
  random.minimum = 0.0;
  random.maximum = 16777215.0;
  random.generator = &standard_generator;
  TPLButton& random_button = add(RandomButton, "RandomButton", parent);
  place(random_button,
        {.left = 10, .top = 180, .width = 230, .height = 20, .colour = random_button.colour});
  random_button.caption = std::string("Сгенерировать случайный код SC1527"_cp1251);
  random_button.create_window();
  TPLMath& random_math = add(RandomMath, "RandomMath");
  random_math.operation = TPLMath::kBitwiseAnd;
  random_math.first_default = 0.0;
  random_math.second_default = 0.0;
  random_math.result_type = TPLMath::kIntegerResult;
  random_math.set_initial_result(0.0);
  random_math.angle_unit =
      TPLMath::AngleUnit::radians;  // every math element has one; "and" reads none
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

  set_up_label(add(AddressPinsLabel, "AddressPinsLabel", parent),
               {.left = 25, .top = 40, .width = 297, .colour = kLightBlue, .text = kAddressPins});
  set_up_label(add(DataPinsLabel, "DataPinsLabel", parent),
               {.left = 346, .top = 40, .width = 177, .colour = kLightGreen, .text = kDataPins});
}

void TClassMainForm_2538370::connect_links() {
  // Jumper boxes -> JumperHub -> the twelve encoders in pin order -> the concatenators.
  for (uint16_t k = 1; k <= 12; ++k) {
    JumperBox[k - 1]->selection_changed = link<&TPLHub::input>(k, *JumperHub);
    // Link index 2, as generated; the box ignores it.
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
