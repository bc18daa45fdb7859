#pragma once
// TPLMemory: keeps the last record it was given and offers it as a data output. `store`
// takes the value from `value to store` when connected, else from the event itself.

#include <cstdint>

#include "core/data.hpp"
#include "core/element.hpp"
#include "core/link.hpp"

class TPLMemory : public TPLElement {
 public:
  TData current_value;  // empty until stored or given an initial value
  Link stored;
  Link value_to_store;  // data input

  // Also sets the current value to a copy of it.
  void set_initial_value(const TData& value);
  const TData& initial_value() const { return initial_value_; }

  // Input point `store`; the index is ignored.
  void store(TData& record, uint16_t index);
  // Data output `value`: a copy of the current value.
  void value(TData& record, uint16_t index);

 private:
  TData initial_value_;
};
