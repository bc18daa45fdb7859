#include "elements/memory.hpp"

#include "core/dataflow.hpp"

void TPLMemory::set_initial_value(const TData& value) {
  initial_value_ = value;
  initial_value_.next = nullptr;  // a next value lives only as long as its firing
  current_value = initial_value_;
}

void TPLMemory::store(TData& record, uint16_t) {
  current_value = pull_value(record, value_to_store, nullptr);
  continue_with(record, current_value, stored);
}

void TPLMemory::value(TData& record, uint16_t) { record = current_value; }
