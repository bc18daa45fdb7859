#include "schemas/plMultiElement_25A8B00.hpp"

TJumperSubSchema::TJumperSubSchema(TPLMultiElement& container) {
  // Creation: the inner end first, then the elements in field order.
  PairPort = std::make_unique<TPLEditMulti>(1, 1);
  PairPort->set_name("PairPort");

  OneToBits = std::make_unique<TPLConvertor>();
  OneToBits->set_name("OneToBits");
  OneToBits->mode = TPLConvertor::kBinaryDigits;
  OneToBits->digits = 2;

  PairMemory = std::make_unique<TPLMemory>();  // no initial value: starts empty
  PairMemory->set_name("PairMemory");

  IsOneTest = std::make_unique<TPLIf_else>();
  IsOneTest->set_name("IsOneTest");
  IsOneTest->compare_mode = TPLIf_else::kEqual;
  IsOneTest->second_default = TData::make_integer(2);  // index 2 is the item "1"

  OneAdder = std::make_unique<TPLMath>();
  OneAdder->set_name("OneAdder");
  OneAdder->operation = TPLMath::kSum;
  OneAdder->first_default = 0.0;
  OneAdder->second_default = 1.0;  // 2 + 1 = 3, which is '11'
  OneAdder->result_type = TPLMath::kIntegerResult;
  OneAdder->set_initial_result(0.0);
  OneAdder->angle_unit =
      TPLMath::AngleUnit::radians;  // every math element has one; a sum reads none

  IndexToBits = std::make_unique<TPLConvertor>();
  IndexToBits->set_name("IndexToBits");
  IndexToBits->mode = TPLConvertor::kBinaryDigits;
  IndexToBits->digits = 2;

  PairHub = std::make_unique<TPLHub>();
  PairHub->set_name("PairHub");
  PairHub->input_count = 2;
  PairHub->set_output_count(1);

  inner_end = PairPort.get();
  PairPort->sub_schema = this;
  PairPort->container = &container;

  // Links.
  PairPort->to_inside[0] = link<&TPLIf_else::compare>(0, *IsOneTest);
  PairPort->data_sources[0] = link<&TPLMemory::value>(0, *PairMemory);
  OneToBits->converted = link<&TPLHub::input>(0, *PairHub);
  OneToBits->source = link<&TPLMath::last_result>(0, *OneAdder);
  PairMemory->stored = link<&TPLEditMulti::output>(0, *PairPort);
  IsOneTest->when_true = link<&TPLMath::compute>(0, *OneAdder);
  IsOneTest->when_false = link<&TPLConvertor::convert>(0, *IndexToBits);
  IsOneTest->first_operand = link<&TPLEditMulti::data_input>(0, *PairPort);
  OneAdder->result = link<&TPLConvertor::convert>(0, *OneToBits);
  OneAdder->first_operand = link<&TPLEditMulti::data_input>(0, *PairPort);
  IndexToBits->converted = link<&TPLHub::input>(1, *PairHub);
  IndexToBits->source = link<&TPLEditMulti::data_input>(0, *PairPort);
  PairHub->outputs[0] = link<&TPLMemory::store>(0, *PairMemory);
}

TJumperSubSchema::~TJumperSubSchema() {
  PairHub.reset();
  IndexToBits.reset();
  OneAdder.reset();
  IsOneTest.reset();
  PairMemory.reset();
  OneToBits.reset();
  PairPort.reset();
}
