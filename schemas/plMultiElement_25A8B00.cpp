/*
 * Each run goes from the inner end to a comparison, then down one of two conversion branches that
 * meet in a hub, and the joined result is stored and sent out. The index is pulled again by
 * whichever step needs it, so nothing is carried in the record itself.
 */
#include "schemas/plMultiElement_25A8B00.hpp"

TJumperSubSchema::TJumperSubSchema(TPLMultiElement& container) {
  // Elements: the inner end first, then the others in field order.
  add(PairPort, "PairPort", 1, 1);

  TPLConvertor& one_to_bits = add(OneToBits, "OneToBits");
  one_to_bits.mode = TPLConvertor::kBinaryDigits;
  one_to_bits.digits = 2;

  add(PairMemory, "PairMemory");  // no initial value: starts empty

  TPLIf_else& is_one = add(IsOneTest, "IsOneTest");
  is_one.compare_mode = TPLIf_else::kEqual;
  is_one.second_default = TData::make_integer(2);  // index 2 is the item "1"

  TPLMath& one_adder = add(OneAdder, "OneAdder");
  one_adder.operation = TPLMath::kSum;
  one_adder.first_default = 0.0;
  // Plain binary would turn index 2 into '10', a pair no jumper setting has.
  one_adder.second_default = 1.0;  // 2 + 1 = 3, which is '11'
  one_adder.result_type = TPLMath::kIntegerResult;
  one_adder.set_initial_result(0.0);
  // Every math element carries an angle unit; a sum reads none.
  one_adder.angle_unit = TPLMath::AngleUnit::radians;

  TPLConvertor& index_to_bits = add(IndexToBits, "IndexToBits");
  index_to_bits.mode = TPLConvertor::kBinaryDigits;
  // Reached only for an index other than 2; two digits keep the leading zero, so 0 gives '00' and
  // 1 gives '01'.
  index_to_bits.digits = 2;

  TPLHub& pair_hub = add(PairHub, "PairHub");
  pair_hub.input_count = 2;
  pair_hub.set_output_count(1);

  inner_end = PairPort.get();
  PairPort->sub_schema = this;
  PairPort->container = &container;

  // Links.
  PairPort->to_inside[0] = link<&TPLIf_else::compare>(0, *IsOneTest);
  PairPort->data_sources[0] = link<&TPLMemory::value>(0, *PairMemory);
  OneToBits->converted = link<&TPLHub::input>(0, *PairHub);
  OneToBits->source = link<&TPLMath::last_result>(0, *OneAdder);
  // Output 0 hangs on the memory, not the hub, because the main schema's concatenators, started by
  // the last encoder's output, pull the stored pairs.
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

// Must run in the destructor body, while the slots that the noted resets refer to still exist.
TJumperSubSchema::~TJumperSubSchema() { free_in_reverse(); }
