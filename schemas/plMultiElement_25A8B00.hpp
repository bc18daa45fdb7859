#pragma once
// The jumper sub-schema: turns the selected index of one jumper box (read from outside
// through `data input 0`) into its two code digits, "0" -> '00', "F" -> '01', "1" -> '11',
// keeps them in PairMemory (offered as `data output 0`) and passes them on through
// `output 0`. Every value it uses is pulled; the triggering record is ignored.
//
// Twelve containers hold one instance each. The twelve class names differ only in their
// identity, so they are one template over that identity.

#include <cstdint>
#include <memory>

#include "core/hub.hpp"
#include "core/multi_element.hpp"
#include "elements/convertor.hpp"
#include "elements/if_else.hpp"
#include "elements/math.hpp"
#include "elements/memory.hpp"
#include "schemas/schema_elements.hpp"

class TJumperSubSchema : public TClassMultiBase, private SchemaElements {
 public:
  explicit TJumperSubSchema(TPLMultiElement& container);
  ~TJumperSubSchema() override;

  // Fields in creation order.
  std::unique_ptr<TPLEditMulti> PairPort;
  std::unique_ptr<TPLConvertor> OneToBits;
  std::unique_ptr<TPLMemory> PairMemory;
  std::unique_ptr<TPLIf_else> IsOneTest;
  std::unique_ptr<TPLMath> OneAdder;
  std::unique_ptr<TPLConvertor> IndexToBits;
  std::unique_ptr<TPLHub> PairHub;
};

template <uint32_t Id>
class TClassMultiElement final : public TJumperSubSchema {
 public:
  using TJumperSubSchema::TJumperSubSchema;
  static constexpr uint32_t kId = Id;
  static std::unique_ptr<TClassMultiBase> factory(TPLMultiElement& container) {
    return std::make_unique<TClassMultiElement>(container);
  }
};

using TClassMultiElement_25A8B00 = TClassMultiElement<0x25A8B00>;
using TClassMultiElement_25A8D10 = TClassMultiElement<0x25A8D10>;
using TClassMultiElement_25A8E70 = TClassMultiElement<0x25A8E70>;
using TClassMultiElement_25A8FD0 = TClassMultiElement<0x25A8FD0>;
using TClassMultiElement_25A9130 = TClassMultiElement<0x25A9130>;
using TClassMultiElement_25A9290 = TClassMultiElement<0x25A9290>;
using TClassMultiElement_25A93F0 = TClassMultiElement<0x25A93F0>;
using TClassMultiElement_25A9550 = TClassMultiElement<0x25A9550>;
using TClassMultiElement_25A96B0 = TClassMultiElement<0x25A96B0>;
using TClassMultiElement_25A9810 = TClassMultiElement<0x25A9810>;
using TClassMultiElement_25A9970 = TClassMultiElement<0x25A9970>;
using TClassMultiElement_25A9AD0 = TClassMultiElement<0x25A9AD0>;
