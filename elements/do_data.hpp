#pragma once
// TPLDoData: emits a fixed record, whatever it is triggered with. A connected
// `value source` supplies the record instead.

#include <cstdint>

#include "core/data.hpp"
#include "core/element.hpp"
#include "core/link.hpp"

class TPLDoData : public TPLElement {
 public:
  TData value_to_emit;
  Link value_source;  // data input
  Link emitted;

  // Input point `emit`; the index is ignored.
  void emit(TData& record, uint16_t index);
};
